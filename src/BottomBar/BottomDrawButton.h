#pragma once

#include "BottomBar/BottomButton.h"

/// Switches the highlighter on and off.
class BottomDrawButton : public BottomButton {
public:
    explicit BottomDrawButton(BottomBar& theBar);

    void Action(bool force = false) override;
    void Reset() override;
    /// Switches the highlighter off, which erases its strokes.
    void DisableDrawingMode();
};
