#pragma once

#include "Platform/Host.h"
#include "Platform/PermissionService.h"

#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>

class FakeCamera;
class FakeCameraRoll;
class FakeCameraScreen;
class FakeFileDialog;
class FakeNativeEncoder;
class FakeOrientationSensor;
class FakePermissions;
class FakePhotoLibrary;
class FakeShareSheet;
class FakeSoundPlayer;

class FakeMailComposer;

/// The machine that a `TestHost` pretends to be.
struct Device {
    static Device Desktop(QSize stageSize = {1280, 800});
    /// 264 DPI, 2048 x 1536.
    static Device Tablet(const QString& platform = "IOS");
    /// 326 DPI, 1136 x 640. The platform is "IOS", "AND" or "QNX".
    static Device Phone(const QString& platform = "IOS");

    Device WithCamera() const;

    SystemDescription system;
    QSize stageSize;
    /// The room that the screen leaves for the window, title bar and panels taken off; none is plenty.
    QSize workArea;
    /// Null for a machine without a camera and a camera screen.
    std::shared_ptr<FakeCamera> camera;
    /// What the user of a phone or tablet refuses; the rest is granted already.
    PermissionList refusedPermissions;
    /// What the start found of other copies of the program.
    SettingsClaim settingsClaim;
};

/// A host with a hand-stepped clock, temporary folders and a window that is never shown.
class TestHost : public Host {
public:
    /// Hosts that are given the same `home` are successive starts on one machine.
    explicit TestHost(const Device& device = Device::Desktop(), std::shared_ptr<QTemporaryDir> home = {});
    ~TestHost() override;

    Clock& GetClock() override;
    const SystemDescription& System() const override { return system; }
    const Folders& GetFolders() const override { return folders; }
    double Random() override { return random.generateDouble(); }
    bool OpenUrl(const QUrl& url) override {
        openedUrls << url;
        return opensUrls;
    }
    void Quit() override { hasQuit = true; }

    /// Runs frames, a sixtieth of a second apart.
    void StepFrames(int count = 1);
    /// Runs frames until exactly that much time has passed.
    void Wait(qint64 milliseconds);
    /// Lets time pass without any frame.
    void SkipTime(qint64 milliseconds);
    /// Serves the network and worker threads, with frames but without time passing, until `done` holds.
    /// False after twenty real seconds.
    bool WaitUntil(const std::function<bool()>& done);

    /// From now on every frame paints its damage onto `screen`, as the window would.
    void PaintFrames(double pixelRatio = 1);

    const std::shared_ptr<QTemporaryDir> home;
    QList<QUrl> openedUrls;
    /// False makes `OpenUrl` fail, as on a system with no program for the address.
    bool opensUrls = true;
    bool hasQuit = false;
    /// Null on a desktop.
    std::shared_ptr<FakeMailComposer> mail;
    /// Work that is given to a worker reports in the very next frame, unless this holds it back.
    bool holdWorkers = false;
    QImage screen;
    /// What the last frame painted onto `screen`.
    QRegion lastDamage;

    std::shared_ptr<FakeSoundPlayer> sound;
    std::shared_ptr<FakeShareSheet> share;
    // On a device with a camera:
    std::shared_ptr<FakeCamera> camera;
    std::shared_ptr<FakeCameraScreen> cameraScreen;
    // On a desktop:
    std::shared_ptr<FakeFileDialog> fileDialog;
    // On a phone or tablet:
    std::shared_ptr<FakePhotoLibrary> photoLibrary;
    std::shared_ptr<FakePermissions> permissions;
    std::shared_ptr<FakeCameraRoll> cameraRoll;
    std::shared_ptr<FakeOrientationSensor> orientation;
    std::shared_ptr<FakeNativeEncoder> encoder;

protected:
    void CollectWork() override;
    void Present() override;

private:
    class SteppedClock;

    void AddCaptureDevices(const Device& device);

    std::unique_ptr<SteppedClock> clock;
    SystemDescription system;
    Folders folders;
    QRandomGenerator random;
    qint64 frameCount = 0;
};
