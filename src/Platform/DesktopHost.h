#pragma once

#include "Platform/Host.h"

/// The real machine. Needs a `GuiApplication`.
class DesktopHost : public Host {
public:
    explicit DesktopHost(SettingsClaim settingsClaim);
    ~DesktopHost() override;

    static Folders StandardFolders();

    /// Shows the window, calls `start` once it has its size, and runs frames until `Quit`.
    int Run(Callback<> start);

    Clock& GetClock() override { return *clock; }
    const SystemDescription& System() const override { return system; }
    const Folders& GetFolders() const override { return folders; }
    double Random() override;
    bool OpenUrl(const QUrl& url) override;
    void Quit() override;

private:
    /// Lets the program save, then ends it whatever it asks.
    void Terminate();

    std::unique_ptr<Clock> clock;
    SystemDescription system;
    Folders folders;
};
