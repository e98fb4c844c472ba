#pragma once

#include "BottomBar/BottomButton.h"

class Layer;

/// Opens the "Layers" menu, which locks kinds of objects and sets three opacities.
class BottomLayerButton : public BottomButton {
public:
    explicit BottomLayerButton(BottomBar& theBar);

    void Action(bool force = false) override;

private:
    void AddLockRow(DialogBox& menu, const QString& title, Layer& layer, Layer* linkedLayer = nullptr);
    void AddLevelRow(DialogBox& menu, const QString& title, double& level);
    void LayerToggle(Layer& layer, bool locked);
};
