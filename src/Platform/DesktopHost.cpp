/*
 * Sets up the desktop's services and drives the program. `Run` shows the window, calls the
 * program's start and then enters Qt's event loop, where a timer runs the frames. Termination
 * signals only set a flag, which the next frame turns into an orderly exit: listeners of `exiting`
 * are told first, and `Quit` follows after a short grace.
 */
#include "Platform/DesktopHost.h"

#include "Platform/CameraDialog.h"
#include "Platform/Clock.h"
#include "Platform/DesktopFileDialog.h"
#include "Platform/DesktopShareSheet.h"
#include "Platform/FrameTimer.h"
#include "Platform/Loudspeaker.h"
#include "Platform/Webcam.h"
#include "Platform/Window.h"

#include <QDesktopServices>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QScreen>
#include <QSessionManager>
#include <QStandardPaths>
#include <QTimer>

#include <csignal>
#include <unistd.h>

namespace {

// Some screens report no physical size, or a nonsensical one.
constexpr double lowestDPI = 72;
// A screen that reports 96 keeps it, while 30 becomes 72 and 200 becomes 144.
constexpr double highestDPI = 144;

constexpr int exitGraceMilliseconds = 500;
// Counted from the latest signal, as each new alarm replaces the one before. It covers the orderly
// exit too, so saving has to fit within it.
constexpr unsigned stuckExitSeconds = 20;

// A signal handler may interrupt the program anywhere, so it just writes this flag and leaves the
// work to the next frame.
volatile std::sig_atomic_t askedToTerminate = 0;

/// A shutdown, a closed terminal and Ctrl+C arrive as signals, which would end the program unsaved.
void CatchTerminationSignals() {
    for (const int number : {SIGTERM, SIGINT, SIGHUP}) {
        const auto before = std::signal(number, [](int) {
            askedToTerminate = 1;
            alarm(stuckExitSeconds); // Ends a program that never reaches its next frame.
        });
        // A signal that was ignored when the program started, as SIGHUP is under nohup, stays
        // ignored.
        if (before == SIG_IGN)
            std::signal(number, SIG_IGN);
    }
}

class SystemClock : public Clock {
public:
    explicit SystemClock(EventGuard& guard) : Clock(guard) { elapsed.start(); }

    qint64 Now() const override { return elapsed.elapsed(); }
    QDateTime CurrentDateTime() const override { return QDateTime::currentDateTime(); }

private:
    QElapsedTimer elapsed;
};

QSize FirstWindowSize() {
    // An available area of 1920 by 1040 gives a window of 1632 by 884.
    return QGuiApplication::primaryScreen()->availableSize() * 0.85;
}

SystemDescription DescribeSystem() {
    const QScreen& screen = *QGuiApplication::primaryScreen();
    return {.osName =
                QString("%1 (%2 %3)")
                    .arg(QSysInfo::prettyProductName(), QSysInfo::kernelType(), QSysInfo::kernelVersion()),
            .runtimeVersion = QString("LNX ") + qVersion(),
            .manufacturer = QSysInfo::productType(),
            .nativeWindows = true,
            .screenDPI = std::clamp(screen.logicalDotsPerInch(), lowestDPI, highestDPI),
            .screenSize = screen.size()};
}

QDir InstallationFolder() {
    const QDir installed(QCoreApplication::applicationDirPath() + "/../share/plotvane");
    // The settings file marks a real installation. Without it the assets folder compiled into the
    // program is used.
    return installed.exists("settings.ini") ? QDir(installed.canonicalPath()) : QDir(PLOTVANE_SOURCE_ASSETS);
}

} // namespace

DesktopHost::DesktopHost(SettingsClaim settingsClaim)
    : Host(FirstWindowSize(), std::move(settingsClaim)),
      clock(std::make_unique<SystemClock>(guard)),
      system(DescribeSystem()),
      folders(StandardFolders()) {
    devices.fileDialog = std::make_shared<DesktopFileDialog>(*this);
    devices.camera = std::make_shared<Webcam>(guard);
    // Takes the camera service made just above, so the order of these two matters.
    devices.cameraScreen = std::make_shared<CameraDialog>(GetWindow(), devices.camera);
    devices.sound = std::make_shared<Loudspeaker>();
    devices.share = std::make_shared<DesktopShareSheet>(*this);
}

DesktopHost::~DesktopHost() = default;

Folders DesktopHost::StandardFolders() {
    using Paths = QStandardPaths;
    return {.documents = Paths::writableLocation(Paths::DocumentsLocation),
            .settings = Paths::writableLocation(Paths::GenericDataLocation) + "/Plotvane",
            .installation = InstallationFolder(),
            .cache = Paths::writableLocation(Paths::GenericCacheLocation) + "/Plotvane"};
}

int DesktopHost::Run(Callback<> start) {
    CatchTerminationSignals();
    GetWindow().Show();
    guard.Run([&] { start(); });

    FrameTimer frames([this] {
        // Reads and clears the flag in one go, so that one request starts one exit.
        if (std::exchange(askedToTerminate, 0))
            Terminate();
        RunFrame();
    });
    // The session manager asks for unsaved data here. The program is told to save but is not
    // ended, as the session may yet go on.
    QObject::connect(qGuiApp, &QGuiApplication::commitDataRequest, &frames,
                     [this] { guard.Run([this] { exiting.Emit(); }); });
    return QCoreApplication::exec();
}

void DesktopHost::Terminate() {
    guard.Run([this] { exiting.Emit(); });
    // Nobody is there to answer a question.
    clock->After(exitGraceMilliseconds, Bind([this] { Quit(); }));
}

double DesktopHost::Random() {
    return QRandomGenerator::system()->generateDouble();
}

bool DesktopHost::OpenUrl(const QUrl& url) {
    return QDesktopServices::openUrl(url);
}

// Qt ignores an exit while no event loop runs. The zero timer fires inside the loop, so quitting
// also works from `start`, which runs before it.
void DesktopHost::Quit() {
    // quit() would ask the window, which never agrees to close by itself.
    QTimer::singleShot(0, qGuiApp, [] { QCoreApplication::exit(0); });
}
