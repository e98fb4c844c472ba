#pragma once

#include "Launch/LaunchIcon.h"

/// The launch icon for export and sync.
class LaunchShare : public LaunchIcon {
public:
    explicit LaunchShare(LaunchScreen& screen) : LaunchIcon(screen, "LaunchShare", "Share / Sync") {}

    void Action() override;
    /// Fills a box with the menu and builds it.
    void ImplementShareMenu(DialogBox& box);

private:
    void ExportOptions();
    void StartExport();

    void AddSyncRows(DialogBox& box);
    void SyncSetup();
    void MenuSyncNow();
    /// Folders are shared on the web site, which should first have the latest scenes.
    void MenuShareFolder();
    void UnsyncedOK(int button);
    void MenuShareFolderRedirectAsk();
    void MenuShareFolderCancel();
};
