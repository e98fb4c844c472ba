#pragma once

#include "BottomBar/BottomButton.h"

/// Opens the "Add New" menu.
class BottomAddButton : public BottomButton {
public:
    explicit BottomAddButton(BottomBar& theBar);

    void Action(bool force = false) override;
};
