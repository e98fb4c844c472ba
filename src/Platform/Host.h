#pragma once

#include "Platform/DeviceServices.h"
#include "Platform/EventGuard.h"

#include <QDir>
#include <QSize>
#include <QStringList>
#include <QUrl>

class Clock;
class HttpClient;
class Stage;
class Window;
class Workers;

struct SystemDescription {
    /// Such as "Debian GNU/Linux 12 (Linux 6.1)".
    QString osName;
    /// A platform code and a version: "LNX 6.4.2", "IOS 6.4.2", "AND 6.4.2", "QNX 6.4.2".
    QString runtimeVersion;
    QString manufacturer;
    bool nativeWindows = true;
    double screenDPI = 96;
    QSize screenSize;
};

struct Folders {
    QDir documents;
    /// The program's private storage.
    QDir settings;
    /// Read-only: HTML/, Templates/, sounds/ and settings.ini.
    QDir installation;
    QDir cache;
};

/// What the start found out about other copies of the program that use the same settings folder.
struct SettingsClaim {
    /// Another copy of the program may be using the settings folder: the one that holds it could not be
    /// asked to take over, being on another machine or not answering.
    bool shared = false;
    /// What was wrong with the folder's lock, for the log; empty when nothing was.
    QString lockTrouble;
};

/// Everything the program takes from the machine it runs on; the one seam for tests.
class Host : public Owner {
public:
    ~Host() override;

    static QString ProgramVersion();

    virtual Clock& GetClock() = 0;
    virtual const SystemDescription& System() const = 0;
    virtual const Folders& GetFolders() const = 0;

    /// Uniform in [0, 1).
    virtual double Random() = 0;
    QByteArray RandomBytes(int count);

    /// Shows a web page, a mail link or a local folder in the system's own program. False when the
    /// system has none for it.
    virtual bool OpenUrl(const QUrl& url) = 0;
    /// Ends the program without asking anybody.
    virtual void Quit() = 0;

    /// Settled before the program is made.
    const SettingsClaim& GetSettingsClaim() const { return settingsClaim; }
    Window& GetWindow() { return *window; }
    Stage& GetStage();
    HttpClient& Http();
    Workers& GetWorkers() { return *workers; }

    /// One frame: due timers, the workers' results, the stage's enter-frame event, painting, the exit-frame
    /// event.
    void RunFrame();

    /// A request of the operating system to open files. It waits until a handler is installed.
    void RequestOpen(const QStringList& paths);
    void SetOpenRequestHandler(Callback<void(const QStringList&)> handler);

    EventGuard guard;
    DeviceServices devices;
    /// The system asks the program to end; a listener calls `Quit` when it is ready.
    Signal<> exiting;

protected:
    Host(QSize stageSize, SettingsClaim settingsClaim);

    /// The step of a frame in which finished workers report.
    virtual void CollectWork();
    /// The painting step of a frame.
    virtual void Present();

private:
    const SettingsClaim settingsClaim;
    std::unique_ptr<Window> window;
    std::unique_ptr<HttpClient> http;
    std::unique_ptr<Workers> workers;
    Callback<void(const QStringList&)> openRequestHandler;
    std::vector<QStringList> heldOpenRequests;
};
