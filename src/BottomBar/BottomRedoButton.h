/*
 * Before a click, `ClosePromptInstead` is asked, and its answer is passed on as this button's own.
 */
#pragma once

#include "BottomBar/BottomButton.h"

/// Makes an undone edit again.
class BottomRedoButton : public BottomButton {
public:
    explicit BottomRedoButton(BottomBar& theBar);

    void Action(bool force = false) override;

protected:
    bool PreClickIntercept() override { return ClosePromptInstead(); }
};
