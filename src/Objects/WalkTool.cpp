/*
 * Offers two menu rows that wait for a picked point, then find or create a second position of the
 * prop there and join both by an arrow. `Join` ends by storing the undo state, so changes to the
 * target have to come before it.
 */
#include "Objects/WalkTool.h"

#include "Canvas/Canvas.h"
#include "Core/Document.h"
#include "Core/ScreenInteraction.h"
#include "Core/UndoSystem.h"
#include "Dialog/DialogBox.h"
#include "Objects/WalkArrow.h"
#include "SubObjects/Rotator.h"
#include "Toolbox/MyMath.h"

namespace WalkTool {
namespace {

constexpr int propArrowColor = 7;

void MoveProp(CanvasObject& prop, QPointF stagePoint, bool toward, TwinTest isTwin) {
    prop.theDoc.Trace();
    // Null means that a copy is made; the prop itself means that nothing happens.
    CanvasObject* target = FindTarget(prop, stagePoint, isTwin);
    // The arrow, and a copy where no twin was hit.
    if (target == &prop || !prop.theCanvas.AdmitsObjects(target ? 1 : 2))
        return;
    if (!target) {
        target = prop.Clone();
        target->SetPosition(prop.theCanvas.GlobalToLocal(stagePoint));
    }

    target->animatable = prop.animatable;
    // The facing is set before `Join`, so that the stored undo state includes it.
    if (Rotator* turn = target->FirstRotator()) {
        turn->angle = TravelHeading(prop.Position(), target->Position(), toward);
        target->DrawGraphics();
    }
    Join(prop, *target, toward, propArrowColor);
}

} // namespace

CanvasObject* FindTarget(CanvasObject& source, QPointF stagePoint, TwinTest isTwin) {
    const auto hits = source.theCanvas.GetCursorObjects(stagePoint, {.testHandles = false});
    const auto target = std::ranges::find_if(hits, [&](const CanvasObject* hit) {
        // The source counts as a hit too, so a twin that comes after it in the hits is not taken.
        return hit == &source || (hit->Kind() == source.Kind() && isTwin(source, *hit));
    });
    return target == hits.end() ? nullptr : *target;
}

double TravelHeading(QPointF source, QPointF target, bool toward) {
    // Without `toward` the result points from the target back to the source. It is not brought
    // back into one whole turn.
    return MyMath::Heading(source, target) - (toward ? 0 : std::numbers::pi);
}

void Join(CanvasObject& source, CanvasObject& target, bool toward, int colorIndex) {
    auto& arrow = Create<WalkArrow>(source.theDoc);
    arrow.endArrowHead = true;
    arrow.SetColor(colorIndex);
    // A new arrow allows characters alone, so the source's kind is added before the ends are
    // connected.
    arrow.allowedSnapTypes.Add(source.Kind());
    arrow.Connect(toward ? source : target, toward ? target : source);

    // Both ends are brought up to date before the undo state is stored.
    for (CanvasObject* end : {&source, &target}) {
        end->FindAllDependents();
        end->UpdateDependents();
    }
    source.theCanvas.SelectObject(&target);
    source.theDoc.undo->SaveState();
}

void AddMoveActions(CanvasObject& prop, DialogBox& dialog, TwinTest isTwin) {
    const auto addRow = [&](const QString& title, const QString& prompt, bool toward) {
        const auto move =
            prop.Bind([&prop, toward, isTwin](QPointF point) { MoveProp(prop, point, toward, isTwin); });
        // Choosing the row just starts the wait for a point; `move` then runs with the point
        // picked.
        dialog.AddRow(
            title, prop.Bind([&prop, prompt, move] { prop.theDoc.screen->StartNextStepMode(prompt, move); }));
    };
    dialog.AddSection("Actions");
    addRow("Move To...", "Move To Where?", true);
    addRow("Move From...", "Move From Where?", false);
}

std::vector<CanvasObject*> GroupOf(CanvasObject& object, int maxDepth) {
    return object.theCanvas.GetObjectGroup(object, {object.Kind(), ObjectKind::WalkArrow}, {}, maxDepth);
}

} // namespace WalkTool
