#pragma once

#include "BottomBar/BottomButton.h"

/// Opens the "Layers" menu, which locks kinds of objects and sets three opacities.
class BottomLayerButton : public BottomButton {
public:
    explicit BottomLayerButton(BottomBar& theBar);

    void Action(bool force = false) override;
};
