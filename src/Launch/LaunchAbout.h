#pragma once

#include "Launch/LaunchIcon.h"
#include "Launch/SupportReports.h"
#include "Launch/UpdateCheck.h"

/// The launch icon for the about page, the change log, the update check and the ways to reach support.
class LaunchAbout : public LaunchIcon {
public:
    explicit LaunchAbout(LaunchScreen& screen);

    void Action() override;

    // Asked for once a second; they act only when they would interrupt nothing.

    /// Shows the change log once after an update has changed its size, but not on the first start.
    void AutoShowChangeLog();
    void AutoCheckForUpdate() { updateCheck.AutoCheckForUpdate(); }
    bool ShowingUpdateCheck() const { return updateCheck.Showing(); }

    void ShowChangeLog();
    /// The text without blank lines and those that are not for this system.
    QString CleanPlatformInfo(const QString& text) const;

private:
    void MenuShowAbout();
    int GetChangeLogSize() const;
    void ShowPage(const QString& title, const QString& html);
    void MenuSupportForum();
    void MenuEmailSupport();
    void EmailSupportDialog(int button);

    UpdateCheck updateCheck;
    SupportReports reports;
};
