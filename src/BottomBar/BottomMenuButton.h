#pragma once

#include "BottomBar/BottomButton.h"

/// Leads to the launch screen.
class BottomMenuButton : public BottomButton {
public:
    explicit BottomMenuButton(BottomBar& theBar);

    void Action(bool force = false) override;
    /// The alternate icon, a floppy disk, stands for a scene that has never been saved.
    void UseAlternateIcon(bool use);
};
