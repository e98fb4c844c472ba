#pragma once

#include "Launch/LaunchIcon.h"

/// The launch icon whose menu tidies the scenes folder, saves a copy of the scene and empties the trash.
class LaunchOrganizeScenes : public LaunchIcon {
public:
    explicit LaunchOrganizeScenes(LaunchScreen& screen)
        : LaunchIcon(screen, "LaunchOrganizeScenes", "Organize Scenes") {}

    void Action() override;

private:
    void MenuOrganize();
    void CloseSceneAndOrganize();
    void MenuSaveAs();
    void MenuEmptyTrash();
    void EmptyTrash();
};
