/*
 * Places the bound ends of an arrow at a distance from their objects and builds the arrow's menu.
 * Each end aims from its object's centre at the next point, or at the other object on a two-point
 * arrow, and stands off by the object's clearance plus a gap that depends on the arrowhead.
 */
#include "Objects/WalkArrow.h"

#include "Canvas/Canvas.h"
#include "Core/Document.h"
#include "Dialog/DialogBox.h"
#include "SubObjects/ControlPoint.h"
#include "Toolbox/MyMath.h"

#include <numbers>

using std::numbers::pi;

namespace {

// The gap between a bound end and its object's own clearance.
constexpr double gapWithHead = 20;
constexpr double gapWithoutHead = 12;
/// When the next point is nearer than this, the gap narrows to leave room for the line.
constexpr double crampedDistance = 85;
constexpr double crampedSaving = 6;
/// How far an end leans against the bend that follows it.
constexpr double leanShare = 1.0 / 7;
constexpr double rowIconScale = 0.6;

} // namespace

WalkArrow::WalkArrow(Document& theDoc) : LineBasedObject(theDoc, ObjectKind::WalkArrow) {
    allowedSnapTypes = {ObjectKind::Character};
}

QString WalkArrow::GetName() const {
    return QString(Document::colors.at(ColorIndex()).name) + " Walk Arrow";
}

LineBasedObject::DrawingStyles WalkArrow::PrepareDrawingStyles() const {
    DrawingStyles styles = LineBasedObject::PrepareDrawingStyles();
    styles.hasArrowHeads = true;
    return styles;
}

const CanvasObject* WalkArrow::BoundObject(PathEnd end) const {
    const QStringList& ids = EndConstraints(end);
    return ids.isEmpty() ? nullptr : theCanvas.FindObjectByUniqueID(ids.first());
}

void WalkArrow::CalculateConstrainedPosition(const SubObject* heldHandle) {
    for (const PathEnd end : {PathEnd::Start, PathEnd::End}) {
        const CanvasObject* object = BoundObject(end);
        // The handle being held is left alone, or it would jump back to its object.
        if (object && &EndPoint(end) != heldHandle)
            EndPoint(end).SetPosition(ConstrainArrowPoint(end, *object));
    }
}

// Needs at least two points, since it looks one point inwards.
QPointF WalkArrow::ConstrainArrowPoint(PathEnd end, const CanvasObject& object) const {
    const bool atStart = end == PathEnd::Start;
    const auto inwards = [&](int steps) {
        return PointAt(atStart ? steps : PointCount() - 1 - steps).Position();
    };
    const bool bends = PointCount() > 2;
    // With two bound ends and no bend, each end aims at the other object's centre, so moving one
    // end does not alter the result for the other.
    const CanvasObject* farObject = bends ? nullptr : BoundObject(atStart ? PathEnd::End : PathEnd::Start);

    const QPointF center = object.Position();
    const QPointF next = farObject ? farObject->Position() : inwards(1);
    double heading = MyMath::Heading(center, next);
    if (bends) {
        // Adding and taking away half a turn makes the difference signed, from -π to below π. If
        // the second point lies 0.7 further round than the first, the end leans 0.1 the other way.
        const double turn = MyMath::NormalizeAngle(MyMath::Heading(center, inwards(2)) - heading + pi) - pi;
        heading -= turn * leanShare;
    }

    double gap = (atStart ? startArrowHead : endArrowHead) ? gapWithHead : gapWithoutHead;
    // Measured from the centre, not from the edge of the object: nearer than 85, a gap of 20
    // becomes 14 and one of 12 becomes 6.
    if (MyMath::Distance(center, next) < crampedDistance)
        gap -= crampedSaving;
    return center + MyMath::Polar(heading, object.ArrowClearance() + gap);
}

bool WalkArrow::CheckSnapObjectSpecific(const CanvasObject& target) {
    return target.Kind() != ObjectKind::Character || target.SnapPath().isEmpty();
}

void WalkArrow::ContextMenu(QPointF /*stagePoint*/, DialogBox* /*dialog*/) {
    theDoc.Trace();
    const QPointF anchor = LocalToGlobal(LastHit().point);
    DialogBox& menu = BeginPathMenu("Edit Walk Arrow", anchor);

    menu.AddSection("Edit");
    AddControlPointMenu(menu, LastHit().point);
    AddMoveSegmentsMenu(menu);
    AddObjectActionsMenu(menu);
    AddSettingsHeader(menu);
    menu.AddCheck("Start Arrowhead", startArrowHead, Bind([this](bool show) { MenuStartArrowToggle(show); }),
                  {"ArrowHeadStart", rowIconScale});
    menu.AddCheck("End Arrowhead", endArrowHead, Bind([this](bool show) { MenuEndArrowToggle(show); }),
                  {"ArrowHeadEnd", rowIconScale});
    ShowPathMenu(menu, anchor);
}

void WalkArrow::MenuStartArrowToggle(bool show) {
    // The head also sets the gap of a bound start, 20 with it and 12 without.
    startArrowHead = show;
    FinishEdit();
}

void WalkArrow::MenuEndArrowToggle(bool show) {
    endArrowHead = show;
    FinishEdit();
}
