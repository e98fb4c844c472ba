#pragma once

#include "BottomBar/BottomButton.h"

/// Opens the "Scene Freeze" menu, which recalls and deletes the scene's named copies.
class BottomSnapshotsButton : public BottomButton {
public:
    explicit BottomSnapshotsButton(BottomBar& theBar);

    void Action(bool force = false) override;
};
