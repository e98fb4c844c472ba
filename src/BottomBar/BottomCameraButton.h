#pragma once

#include "BottomBar/BottomButton.h"

/// Adds a storyboard frame and opens the viewfinder for it.
class BottomCameraButton : public BottomButton {
public:
    explicit BottomCameraButton(BottomBar& theBar);

    void Action(bool force = false) override;
};
