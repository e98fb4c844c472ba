/*
 * Draws a translucent wedge from a dialog's edge to what the dialog is about. The object, the
 * dialog, an optional exact point and a colour make up the aim, which can be read with AimFor and
 * handed to another dialog. Draw rebuilds the wedge from this state, so it has to run again after
 * the object, the canvas or the dialog has moved.
 */
#include "Dialog/CalloutArrow.h"

#include "Canvas/Canvas.h"
#include "Core/Document.h"
#include "Core/ScreenInteraction.h"
#include "Dialog/DialogBox.h"

#include <QLineF>

namespace {

// Layout units.
constexpr double halfWidth = 30;
/// How far beside the box a tip may lie and still meet its top or bottom edge.
constexpr double sideReach = 80;
/// What the base's centre keeps from the ends of a horizontal and a vertical edge.
constexpr double horizontalEdgeMargin = halfWidth + 10;
constexpr double verticalEdgeMargin = 50;

constexpr double baseRisePixels = 50;
constexpr quint32 standardColor = 0x202020;
constexpr double wedgeAlpha = 0.5;

/// Unlike `std::clamp`, allows a range that is too short: the upper limit wins.
double Limit(double value, double low, double high) {
    return std::min(std::max(value, low), high);
}

} // namespace

CalloutArrow::CalloutArrow(Document& theDoc) : theDoc(theDoc) {
    SetPointerEnabled(false);
}

void CalloutArrow::Activate(const Anchor& anchor, DialogBox& dialog, std::optional<QPointF> stagePoint) {
    theDoc.Trace();
    theObject = anchor;
    theDialog = dialog;
    thePoint = stagePoint;
    // With an element as the anchor, the point is kept in canvas coordinates, so that it follows
    // the canvas when that moves or zooms; Tip converts it back. With a bare point it stays a
    // stage point.
    if (thePoint && !anchor.IsPoint())
        thePoint = theDoc.canvas->GlobalToLocal(*stagePoint);
    Draw();
}

void CalloutArrow::Reactivate(DialogBox& dialog) {
    // Changes the dialog only; the wedge on screen stays as it is until the next Draw.
    theDialog = dialog;
}

std::optional<CalloutArrow::Aim> CalloutArrow::AimFor(const DialogBox& dialog) const {
    // Only the dialog that the arrow belongs to gets the aim.
    if (!theObject || theDialog.Get() != &dialog)
        return std::nullopt;
    return Aim{.object = theObject, .point = thePoint, .color = alternateColor};
}

void CalloutArrow::Activate(const Aim& aim, DialogBox& dialog) {
    theObject = aim.object;
    theDialog = dialog;
    // Already in the coordinates that Tip expects, so it must not be converted a second time as in
    // the other overload.
    thePoint = aim.point;
    alternateColor = aim.color;
    Draw();
}

void CalloutArrow::Deactivate() {
    theObject = {};
    // The other calls that take a bare anchor leave the colour alone, so without this it would
    // carry over to the next object.
    alternateColor = QColor();
    Draw();
}

void CalloutArrow::Draw() {
    const bool active = theObject && theDialog && theDialog->IsOnStage();
    const QPolygonF corners = active ? MakeWedge() : QPolygonF();
    // Nothing is shown and nothing is to be shown. If only the new wedge is empty, the old one
    // still has to be cleared below.
    if (corners.isEmpty() && wedge.isEmpty())
        return;
    wedge = corners;
    Clear();
    if (!wedge.isEmpty())
        DrawPolygon(wedge, Rgb(alternateColor.isValid() ? alternateColor.rgb() : standardColor, wedgeAlpha));
}

QPointF CalloutArrow::Tip() const {
    if (!thePoint)
        return theObject.Center();
    return theObject.IsPoint() ? *thePoint : theDoc.canvas->LocalToGlobal(*thePoint);
}

QPolygonF CalloutArrow::MakeWedge() const {
    const double scale = theDoc.screen->guiScale;
    // One pixel inside the frame, so that the wedge's base overlaps the box and leaves no gap.
    const QRectF box = theDialog->FrameBounds().adjusted(1, 1, -1, -1);
    QPointF tip = Tip();

    const bool aboveOrBelow = tip.y() < box.top() || tip.y() > box.bottom();
    const bool withinReach =
        tip.x() > box.left() - sideReach * scale && tip.x() < box.right() + sideReach * scale;
    QPointF base;
    QPointF spread;
    if (aboveOrBelow && withinReach) {
        const double margin = horizontalEdgeMargin * scale;
        // At scale 1, a box from 100 to 400 keeps the base's centre within 140 to 360, so a tip at
        // x 50 gets its base at 140, spreading from 110 to 170.
        base = {Limit(tip.x(), box.left() + margin, box.right() - margin),
                tip.y() < box.top() ? box.top() : box.bottom()};
        spread = {halfWidth * scale, 0};
    } else {
        const double margin = verticalEdgeMargin * scale;
        // For an element the base sits higher than the tip, so the wedge slants down to it; for a
        // point it is level, as far as the margins allow.
        const double level = tip.y() - (theObject.IsPoint() ? 0 : baseRisePixels);
        base = {tip.x() < box.center().x() ? box.left() : box.right(),
                Limit(level, box.top() + margin, box.bottom() - margin)};
        spread = {0, halfWidth * scale};
    }

    // An exact point is hit as given; otherwise the tip backs off toward the base. With a
    // clearance of 30 on an axis of 200 it moves by 0.15 of the way, and a clearance longer than
    // the axis stops at the base.
    if (const QLineF axis(tip, base); !thePoint && axis.length() > 0)
        tip = axis.pointAt(std::min(theObject.CalloutClearance() / axis.length(), 1.0));
    // A tip inside the box, or drawn back onto its edge, leaves nothing to point with.
    if (box.contains(tip))
        return {};
    return {tip, base - spread, base + spread};
}
