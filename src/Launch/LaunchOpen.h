#pragma once

#include "Core/Realm.h"
#include "Launch/LaunchIcon.h"

/// The launch icon that opens a scene for editing, or starts a new one from a template.
class LaunchOpen : public LaunchIcon {
public:
    explicit LaunchOpen(LaunchScreen& screen) : LaunchIcon(screen, "LaunchOpen", "Open Scene") {}

    void Action() override;
    /// Opens a file that the system's own file dialog returned, in its place.
    void SystemBrowseCallback(const QString& absolutePath);

private:
    enum class Purpose { NewFromTemplate, EditFile };

    void OpenCallback(const QString& path, Realm realm);
    void AskAboutTemplate(const QString& path);
    void Open(const QString& path, Realm realm, Purpose purpose);
};
