#pragma once

#include "Launch/LaunchIcon.h"

/// The launch icon that gives the unsaved scene a name.
class LaunchSave : public LaunchIcon {
public:
    explicit LaunchSave(LaunchScreen& screen) : LaunchIcon(screen, "LaunchSave", "Save Scene") {}

    void Action() override;

private:
    void SceneSaved();
    QString BackupAdvice() const;
};
