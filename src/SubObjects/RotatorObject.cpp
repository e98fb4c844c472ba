/*
 * The radius here leaves out the object's auto scale, and the tap menu holds a single row.
 */
#include "SubObjects/RotatorObject.h"

#include "Core/Document.h"
#include "Dialog/DialogBox.h"
#include "Objects/CanvasObject.h"
#include "Toolbox/MyMath.h"

#include <numbers>

double RotatorObject::CalculateScaledRadius() const {
    // These objects allow for the zoom themselves, beyond their own size.
    return theObject.RotatorRadius();
}

void RotatorObject::Tap() {
    theDoc.Trace();
    DialogBox& dialog = BeginMenu("Rotation");
    dialog.AddRow("Snap", Bind([this] { MenuSnap(); }));
    ShowMenu(dialog);
}

void RotatorObject::MenuSnap() {
    theDoc.Trace();
    constexpr double step = std::numbers::pi / 4;
    // Adding a half before the floor rounds to the nearest step: 1.0 radian is 1.27 steps, 1.77
    // floors to 1, giving π/4.
    angle = std::floor(MyMath::NormalizeAngle(angle) / step + 0.5) * step;
    FinishEdit();
}
