/*
 * Before a click, `ClosePromptInstead` is asked, and its answer is passed on as this button's own.
 */
#pragma once

#include "BottomBar/BottomButton.h"

/// Takes the last edit back.
class BottomUndoButton : public BottomButton {
public:
    explicit BottomUndoButton(BottomBar& theBar);

    void Action(bool force = false) override;

protected:
    bool PreClickIntercept() override { return ClosePromptInstead(); }
};
