/*
 * Builds a host out of fakes, temporary folders and a clock that moves only when a test steps it.
 * The constructor picks the fakes from the device description, and stores each both in `devices`
 * and in a typed member for the test. The stepping methods advance the clock and run frames, in
 * which `CollectWork` waits for the workers and `Present` paints the damage onto `screen` once
 * `PaintFrames` has asked for it.
 */
#include "support/TestHost.h"

#include "Platform/Clock.h"
#include "Platform/Display/Stage.h"
#include "Platform/Window.h"
#include "Platform/Workers.h"
#include "support/FakeCamera.h"
#include "support/FakeExportServices.h"
#include "support/FakeMailComposer.h"
#include "support/FakePermissions.h"
#include "support/FakePickers.h"
#include "support/Paths.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QPainter>
#include <QTimer>

namespace {

Device Mobile(const QString& platform, double dpi, QSize size) {
    return {{.osName = platform == "IOS" ? "iPhone OS 17" : "Linux 5.10",
             .runtimeVersion = platform + " 1.0",
             .manufacturer = "Test",
             .nativeWindows = false,
             .screenDPI = dpi,
             .screenSize = size},
            size};
}

// `mkpath` also succeeds for a folder that exists, so a second host on the same home finds the
// first one's files.
QDir MadeFolder(const QTemporaryDir& home, const QString& name) {
    QDir(home.path()).mkpath(name);
    return home.filePath(name);
}

/// Repeatable within a test, yet different for each host in it, so that their ids differ.
quint32 NextSeed() {
    static quint32 seed = 0;
    return ++seed;
}

/// The shipped files, unless the test has put its own into "Installation".
QString InstallationFolder(const QTemporaryDir& home) {
    const QString own = home.filePath("Installation");
    return QFileInfo::exists(own) ? own : SourcePath("assets");
}

} // namespace

Device Device::Desktop(QSize stageSize) {
    return {{.osName = "Linux 6.1",
             .runtimeVersion = "LNX 1.0",
             .manufacturer = "Test",
             .screenSize = {1920, 1080}},
            stageSize};
}

Device Device::Tablet(const QString& platform) {
    return Mobile(platform, 264, {2048, 1536});
}

Device Device::Phone(const QString& platform) {
    return Mobile(platform, 326, {1136, 640});
}

// Copies of the result share one camera, and so do the hosts started from them.
Device Device::WithCamera() const {
    Device device = *this;
    device.camera = std::make_shared<FakeCamera>();
    return device;
}

class TestHost::SteppedClock : public Clock {
public:
    using Clock::Clock;

    qint64 Now() const override { return now; }
    // From the real date, which the files that a test writes carry too.
    QDateTime CurrentDateTime() const override { return start.addMSecs(now); }

    qint64 now = 0;

private:
    QDateTime start = QDateTime::currentDateTime();
};

// `home` and `clock` are declared before what is built from them, and must stay so. The
// installation folder is chosen here, so a test has to fill its own before it makes the host.
TestHost::TestHost(const Device& device, std::shared_ptr<QTemporaryDir> sharedHome)
    : Host(device.stageSize, device.settingsClaim),
      home(sharedHome ? std::move(sharedHome) : std::make_shared<QTemporaryDir>()),
      clock(std::make_unique<SteppedClock>(guard)),
      system(device.system),
      folders{.documents = MadeFolder(*home, "Documents"),
              .settings = MadeFolder(*home, "Settings"),
              .installation = InstallationFolder(*home),
              .cache = MadeFolder(*home, "Cache")},
      random(NextSeed()) {
    GetWindow().KeepOffScreen();
    if (device.workArea.isValid())
        GetWindow().FitLeastSize(device.workArea);
    devices.share = share = std::make_shared<FakeShareSheet>(*clock);
    if (!system.nativeWindows) {
        devices.mail = mail = std::make_shared<FakeMailComposer>(*clock);
        devices.encoder = encoder = std::make_shared<FakeNativeEncoder>(*clock);
    }
    AddCaptureDevices(device);
}

// Defined here because `unique_ptr` needs the complete `SteppedClock` to delete it.
TestHost::~TestHost() = default;

void TestHost::AddCaptureDevices(const Device& device) {
    devices.sound = sound = std::make_shared<FakeSoundPlayer>();
    if (device.camera) {
        devices.camera = camera = device.camera;
        devices.cameraScreen = cameraScreen = std::make_shared<FakeCameraScreen>(*clock);
    }
    if (!system.nativeWindows) {
        devices.permissions = permissions =
            std::make_shared<FakePermissions>(*clock, device.refusedPermissions);
        devices.cameraRoll = cameraRoll = std::make_shared<FakeCameraRoll>();
        devices.orientation = orientation = std::make_shared<FakeOrientationSensor>();
        devices.photoLibrary = photoLibrary = std::make_shared<FakePhotoLibrary>(*clock);
    } else {
        devices.fileDialog = fileDialog = std::make_shared<FakeFileDialog>(*clock);
    }
}

Clock& TestHost::GetClock() {
    return *clock;
}

void TestHost::StepFrames(int count) {
    for (int i = 0; i < count; ++i) {
        // Steps of 17, 17 and 16 ms make 50 ms for three frames, exactly sixty a second. The
        // counter runs on between calls, so single steps keep the rhythm too.
        clock->now += ++frameCount % 3 == 0 ? 16 : 17;
        RunFrame();
    }
}

void TestHost::Wait(qint64 milliseconds) {
    const qint64 end = clock->now + milliseconds;
    // The last step is 1 to 17 ms long for a positive wait: on a new host, `Wait(40)` runs frames
    // at 17, 34 and 40 ms. `Wait(0)` still runs one frame.
    while (end - clock->now > 17)
        StepFrames();
    clock->now = end;
    RunFrame();
}

void TestHost::SkipTime(qint64 milliseconds) {
    clock->now += milliseconds;
}

bool TestHost::WaitUntil(const std::function<bool()>& done) {
    const QDeadlineTimer deadline(20000);
    QTimer heartbeat;
    // Wakes the event loop every millisecond. Without it `WaitForMoreEvents` could block while
    // nothing arrives, and neither `done` nor the deadline would be checked.
    heartbeat.start(1);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        // `processEvents` does not delete `deleteLater` objects when no event loop is running, so
        // their events are sent by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        RunFrame();
    }
    return true;
}

void TestHost::PaintFrames(double pixelRatio) {
    Stage& stage = GetStage();
    stage.Resize(stage.Size().toSize(), pixelRatio);
    // Any image that is not null turns painting on. Its size of one pixel makes `Present` replace
    // it and paint the whole stage.
    screen = QImage(1, 1, QImage::Format_RGB32);
    Present();
}

void TestHost::CollectWork() {
    if (holdWorkers)
        return;
    // Waiting before collecting is what makes results arrive in a fixed frame, however fast the
    // threads are.
    GetWorkers().WaitForAll();
    Host::CollectWork();
}

void TestHost::Present() {
    Stage& stage = GetStage();
    lastDamage = stage.TakeDamage();
    if (screen.isNull())
        return;
    // A stage of 1280 x 800 at ratio 2 needs 2560 x 1600 pixels. A new image starts with undefined
    // pixels, so the damage grows to the whole stage.
    if (const QSize size = (stage.Size() * stage.PixelRatio()).toSize(); size != screen.size()) {
        screen = QImage(size, QImage::Format_RGB32);
        screen.setDevicePixelRatio(stage.PixelRatio());
        lastDamage = stage.Rect().toRect();
    }
    QPainter painter(&screen);
    stage.PaintRegion(painter, lastDamage);
}
