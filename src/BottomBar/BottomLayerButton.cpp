/*
 * Builds a menu whose rows write straight into the canvas's layers and opacity levels. A lock row
 * goes through `LayerToggle` for its layer and any linked one, while a level row sets a number and
 * refreshes all layers. Both mark the document as edited.
 */
#include "BottomBar/BottomLayerButton.h"

#include "Canvas/Canvas.h"
#include "Core/Document.h"
#include "Dialog/DialogBox.h"

namespace {

constexpr double menuWidth = 250;
// A double on purpose: dividing the whole-number step by an integer would give 0 for every step
// below the highest.
constexpr double meterSteps = NormalMenuItem::maxCycleValue;

} // namespace

BottomLayerButton::BottomLayerButton(BottomBar& theBar)
    : BottomButton(theBar, {.icon = "ToolbarLayers", .iconScale = 0.65}) {}

void BottomLayerButton::Action(bool /*force*/) {
    theDoc.Trace();
    DialogBox* menu = OpenMenu("Layers", menuWidth);
    if (!menu)
        return;
    Canvas& canvas = *theDoc.canvas;

    menu->AddSection("Layers");
    // The lines follow the characters' lock, as the tracks follow the cameras'. The tick shows the
    // state of the main layer alone.
    AddLockRow(*menu, "Characters", canvas.characterLayer, &canvas.linesLayer);
    AddLockRow(*menu, "Arrows", canvas.walkLayer);
    AddLockRow(*menu, "Cameras", canvas.cameraLayer, &canvas.trackLayer);
    AddLockRow(*menu, "Storyboards", canvas.storyboardLayer);
    AddLockRow(*menu, "Props", canvas.propLayer);
    AddLockRow(*menu, "Set", canvas.setLayer);
    AddLockRow(*menu, "Lighting", canvas.lightingLayer);
    AddLockRow(*menu, "Labels", canvas.captionLayer);

    menu->AddSection("Visibility");
    AddLevelRow(*menu, "Locked Visibility", canvas.disabledLayerTransparency);
    AddLevelRow(*menu, "Shot Descriptions", canvas.shotDescriptionsTransparency);
    AddLevelRow(*menu, "Background Image", canvas.backgroundLayerTransparency);
    menu->Build();
}

void BottomLayerButton::AddLockRow(DialogBox& menu, const QString& title, Layer& layer, Layer* linkedLayer) {
    const auto lock = theDoc.canvas->Bind([this, &layer, linkedLayer](bool locked) {
        LayerToggle(layer, locked);
        if (linkedLayer)
            LayerToggle(*linkedLayer, locked);
    });
    // The setting is the reverse of the tick: a locked layer has `visibilitySetting` false. The
    // callback outlives this call, so it holds the layers themselves, not copies.
    menu.AddCheck(title, !layer.visibilitySetting, lock).visualStyle = MarkStyle::Lock;
}

void BottomLayerButton::LayerToggle(Layer& layer, bool locked) {
    theDoc.Trace();
    layer.visibilitySetting = !locked;
    theDoc.canvas->ApplyLayerVisibility(layer);
    // Layer states are in the file but not in the undo history.
    theDoc.SetEdited();
}

void BottomLayerButton::AddLevelRow(DialogBox& menu, const QString& title, double& level) {
    // The level is taken from the meter, not counted down beside it, so no rounding error builds up.
    const auto setLevel = theDoc.canvas->Bind([this, &level](int step) {
        level = step / meterSteps;
        theDoc.canvas->UpdateAllLayerVisibilities();
        theDoc.SetEdited();
    });
    // The cast rounds down, so a level between two steps shows as the lower one. If the meter had
    // 10 steps, 0.75 would show as 7, and the stored level would stay 0.75 until the meter is
    // used.
    menu.AddLevel(title, static_cast<int>(level * meterSteps), setLevel);
}
