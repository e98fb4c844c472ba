/*
 * Manages the turns among an object's handles and draws the arrows that lead from one facing to
 * the next. The order of the handles in subObjects is also the order of the turns, and indexing,
 * insertion and the planned arcs all build on it. TurnAmongHandles picks out the turns, giving
 * null for other handles. DrawRotationArrows remembers what it drew last and redraws only on a
 * difference.
 */
#include "Objects/CanvasObject.h"

#include "Core/Document.h"
#include "Objects/TurnAngles.h"
#include "Platform/Display/Shape.h"
#include "SubObjects/Rotator.h"
#include "SubObjects/Scaler.h"
#include "Time/TimeSlices.h"
#include "Toolbox/MyMath.h"

namespace {

/// Between the object and the first ring of arrows, and between the two rings.
constexpr double ringGap = 10;
constexpr int segmentsPerArc = 30;
constexpr double arcWidth = 2;
constexpr double headSize = 8;
/// How far behind the arc's end the base of the head lies.
constexpr double headSetback = 4.5;

void DrawArrowHead(Shape& shape, QPointF from, QPointF end) {
    const double heading = MyMath::Heading(from, end);
    // The base lies 4.5 behind the end and the tip 8 ahead of the base, so the head reaches 3.5
    // past the arc.
    const QPointF base = end - MyMath::Polar(heading, headSetback);
    const QPointF side = MyMath::Polar(heading + std::numbers::pi / 2, headSize / 2);
    shape.DrawPolygon({base + side, base + MyMath::Polar(heading, headSize), base - side}, Qt::black);
}

void DrawArc(Shape& shape, const TurnAngles::Arc& arc, double objectRadius) {
    // With an object radius of 40, inner arcs run at 50 and outer ones at 60.
    const double ring = objectRadius + (arc.outer ? 2 * ringGap : ringGap);
    QPolygonF points;
    // Thirty segments need 31 points, so the loop includes the last step. The heads take their
    // direction from the outermost two points at either end.
    for (int step = 0; step <= segmentsPerArc; ++step)
        points << MyMath::Polar(arc.from + step * (arc.to - arc.from) / segmentsPerArc, ring);

    shape.DrawPolyline(points, Shape::Pen(Qt::black, arcWidth));
    DrawArrowHead(shape, points[segmentsPerArc - 1], points[segmentsPerArc]);
    if (arc.headAtStart)
        DrawArrowHead(shape, points[1], points[0]);
}

/// The facing of a turn that is inserted beside the one at `index`.
double InsertedAngle(const std::vector<Rotator*>& turns, std::size_t index, bool after) {
    const double own = turns[index]->angle;
    // The cases below read a neighbour at index - 1 or at 1, so a lone turn has to be dealt with
    // first.
    if (turns.size() == 1)
        return own + TurnAngles::extension;
    // Between two turns the new one takes the middle; at either end it goes on beyond the last
    // pair. With turns a, b and c, inserting after b uses b and c, and inserting after c extends
    // from b through c.
    if (after) {
        return index + 1 < turns.size() ? TurnAngles::FindMiddleAngle(own, turns[index + 1]->angle)
                                        : TurnAngles::FindExtendedAngle(turns[index - 1]->angle, own);
    }
    return index > 0 ? TurnAngles::FindMiddleAngle(turns[index - 1]->angle, own)
                     : TurnAngles::FindExtendedAngle(turns[1]->angle, own);
}

} // namespace

std::vector<Rotator*> CanvasObject::GetRotators() const {
    std::vector<Rotator*> turns;
    for (int child = 0; child < subObjects.ChildCount(); ++child) {
        if (Rotator* turn = TurnAmongHandles(child))
            turns.push_back(turn);
    }
    return turns;
}

Rotator* CanvasObject::FirstRotator() const {
    return RotatorAt(0);
}

double CanvasObject::GetSpecificAngle(int index) const {
    const Rotator* turn = RotatorAt(index);
    // An index without a turn reads as angle 0.
    return turn ? turn->angle : 0;
}

Rotator* CanvasObject::RotatorAt(int index) const {
    // Without a list of turns: every copy that playback makes asks this.
    for (int child = 0; child < subObjects.ChildCount() && index >= 0; ++child) {
        // The index is lowered only when the handle is a turn. With a scaler, A and B as handles
        // and index 1, A lowers it to 0 and B is returned. A negative index ends the loop at once.
        if (Rotator* turn = TurnAmongHandles(child); turn && index-- == 0)
            return turn;
    }
    return nullptr;
}

Rotator* CanvasObject::TurnAmongHandles(int child) const {
    // Only handles are ever added to their group; a virtual question costs far less than a failed cast,
    // and these loops run over every handle of every object at each step.
    return static_cast<SubObject&>(subObjects.ChildAt(child)).AsRotator();
}

Rotator& CanvasObject::MakeNewRotator() {
    return Create<Rotator>(*this);
}

void CanvasObject::AddAngle(Rotator& turn) {
    turn.Init();
    subObjects.AddChild(turn);
}

Rotator& CanvasObject::AddAngle(double angle) {
    Rotator& turn = MakeNewRotator();
    turn.angle = angle;
    AddAngle(turn);
    return turn;
}

void CanvasObject::InsertRotator(Rotator& neighbor, bool after) {
    theDoc.Trace();
    const auto turns = GetRotators();
    const auto place = std::ranges::find(turns, &neighbor);
    // A neighbour that is not among this object's turns changes nothing.
    if (place == turns.end())
        return;

    Rotator& turn = MakeNewRotator();
    turn.angle = InsertedAngle(turns, place - turns.begin(), after);
    turn.Init();
    // This is a place among all handles, not among the turns, because other handles share the
    // group.
    subObjects.AddChildAt(turn, subObjects.IndexOf(neighbor) + (after ? 1 : 0));
    // The new turn has no offset yet, and on an axis line ApplyRotationOffset would soon overwrite
    // its angle with a wrong one.
    SaveRotationOffsets();
    DrawGraphics();
}

void CanvasObject::DeleteRotator(Rotator& turn) {
    theDoc.Trace();
    subObjects.RemoveChild(turn);
    DrawGraphics();
}

Scaler& CanvasObject::MakeScaler(bool onlyProportional, bool onlyStretching, bool snap, double minScale,
                                 double maxScale) {
    auto& handle = subObjects.Add<Scaler>(*this);
    handle.onlyProportional = onlyProportional;
    handle.onlyStretching = onlyStretching;
    handle.snap = snap;
    handle.minScale = minScale;
    handle.maxScale = maxScale;
    // Remembered so that UnwrapHandles can tell this handle from those that carry stored state.
    scaler = handle;
    return handle;
}

void CanvasObject::DrawRotationArrows() {
    std::vector<TurnAngles::Arc> arcs;
    // The count includes handles that are not turns, so it is only a cheap first test before the
    // list is built.
    if (subObjects.ChildCount() > 1 && !theDoc.timeSlices->TimelineIsActive()) {
        std::vector<TurnAngles::Turn> turns;
        for (const Rotator* turn : GetRotators())
            turns.push_back({turn->angle, turn->turnBackAgain});
        arcs = TurnAngles::PlanArcs(turns);
    }
    // The radius matters only if there are arcs. An object that has none and had none returns here
    // without ever getting a shape.
    if (arcs == drawnArcs && (arcs.empty() || radius == drawnArcRadius))
        return;

    if (!rotationArrows) {
        rotationArrows = Create<Shape>();
        Ornaments().AddChildAt(*rotationArrows, 0);
    }
    // When the arcs go away, the shape stays as a child and is merely emptied.
    rotationArrows->Clear();
    for (const TurnAngles::Arc& arc : arcs)
        DrawArc(*rotationArrows, arc, radius);
    drawnArcs = std::move(arcs);
    drawnArcRadius = radius;
}
