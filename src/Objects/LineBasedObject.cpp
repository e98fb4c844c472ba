/*
 * Keeps a line through control points and answers questions about it: nearest place, ends,
 * distances, angles and hits. The control points are the sub-objects, in path order, and the curve
 * is derived from their positions, the hard-line flag and the overshoot. Rebuilding compares these
 * inputs with those of the last curve and does nothing if they match. One line can be rebuilt
 * alone, or many together with the calculation spread over the cores. Hit tests leave their result
 * in lastHit and lastHitOnSection for later steps.
 */
#include "Objects/LineBasedObject.h"

#include "Canvas/Canvas.h"
#include "Core/Document.h"
#include "Core/Logging.h"
#include "Core/ScreenInteraction.h"
#include "Platform/AllCores.h"
#include "Platform/Display/Geometry.h"
#include "Platform/Display/Shape.h"
#include "SubObjects/ControlPoint.h"
#include "Toolbox/MyMath.h"

#include <algorithm>
#include <optional>

namespace {

/// The line is hit within a narrower margin than its control points.
constexpr double lineTouchClearance = ScreenInteraction::controlPointTouchClearance / 1.5;
/// The last control point starts no section, so it stands for the very end of the one before.
constexpr double nearlyAtEnd = 0.999;

QString Describe(double number) {
    return QString::number(number, 'f', 1);
}

QString Describe(QPointF point) {
    return QString("(%1, %2)").arg(Describe(point.x()), Describe(point.y()));
}

QString Describe(const PathGeometry::Section& section) {
    // The index is written as a number with one decimal, so section 3 is logged as 3.0.
    return Describe(section.sectionIndex);
}

template <class Entry>
void Dump(Logging& logging, const QString& title, const std::vector<Entry>& entries) {
    logging.Log({});
    logging.FrameLog(title);
    for (const Entry& entry : entries)
        logging.FrameLog(Describe(entry));
}

} // namespace

LineBasedObject::LineBasedObject(Document& theDoc, ObjectKind kind)
    : CanvasObject(theDoc, kind), line(mainObjects.Add<Shape>()) {
    maxAngles = 0;
    glowWhenSelected = false;
}

// The cast is unchecked: the children must all be control points, and the index must be in range.
ControlPoint& LineBasedObject::PointAt(int index) const {
    return static_cast<ControlPoint&>(subObjects.ChildAt(index));
}

std::vector<QPointF> LineBasedObject::PointPositions() const {
    std::vector<QPointF> positions(PointCount());
    for (int i = 0; i < PointCount(); ++i)
        positions[i] = PointAt(i).Position();
    return positions;
}

// Needs at least one control point, as an empty line would ask for index -1.
ControlPoint& LineBasedObject::EndPoint(PathEnd end) const {
    return PointAt(end == PathEnd::Start ? 0 : PointCount() - 1);
}

QPointF LineBasedObject::GetLineStart() const {
    return EndPoint(PathEnd::Start).Position();
}

QPointF LineBasedObject::GetLineEnd() const {
    return EndPoint(PathEnd::End).Position();
}

void LineBasedObject::RebuildGeometry() {
    std::vector<QPointF> points = PointPositions();
    // A pass over the whole diagram draws lines again that have not moved, and would find the same curve.
    if (HasGeometryThrough(points))
        return;
    PathGeometry made = GeometryThrough(points, hardLine, overshoot);
    AdoptGeometry(std::move(points), std::move(made));
}

// Works in three stages: copy the inputs of the changed lines, compute curves and fills in
// parallel, then hand the results back one by one. The objects themselves are touched only in the
// first and last stage.
void LineBasedObject::RebuildGeometries(const std::vector<LineBasedObject*>& lines) {
    struct Curve {
        LineBasedObject* line;
        std::vector<QPointF> points;
        bool hardLine;
        double overshoot;
        /// The plain width, where the line is plotted.
        std::optional<double> width;
        std::optional<PathGeometry> made;
        std::optional<QPainterPath> fill;
    };
    std::vector<Curve> curves;
    for (LineBasedObject* line : lines) {
        std::vector<QPointF> points = line->PointPositions();
        if (line->HasGeometryThrough(points))
            continue;
        std::optional<double> width;
        // A line with too few points is not plotted, so it gets a curve but no fill. The styles
        // are prepared here because that call uses the line object, which the workers must not.
        if (line->PointCount() >= minPoints)
            width = line->PrepareDrawingStyles().normal.width;
        curves.push_back(
            {line, std::move(points), line->hardLine, line->overshoot, width, std::nullopt, std::nullopt});
    }

    // The workers read only the copies here. The fill of the whole line is most of its plot.
    constexpr std::size_t curvesPerPart = 16;
    // Each worker writes only to the entry at its own index, and the vector does not grow
    // meanwhile, so no lock is needed.
    AllCores::ForEach(curves.size(), curvesPerPart, [&curves](std::size_t index) {
        Curve& curve = curves[index];
        curve.made = GeometryThrough(curve.points, curve.hardLine, curve.overshoot);
        if (curve.width)
            curve.fill = RunFill(curve.made->LinePoints(), *curve.width);
    });
    for (Curve& curve : curves) {
        LineBasedObject& line = *curve.line;
        // Adopting the curve drops the old fill and raises the version. The new fill must follow
        // it, to survive and to carry the matching version.
        line.AdoptGeometry(std::move(curve.points), std::move(*curve.made));
        if (curve.width)
            line.preparedFill = PreparedFill{line.geometryVersion, *curve.width, std::move(curve.fill)};
    }
}

bool LineBasedObject::HasGeometryThrough(const std::vector<QPointF>& points) const {
    // Exactly the same: the points' own comparison lets a tiny move pass.
    const auto same = [](QPointF a, QPointF b) { return a.x() == b.x() && a.y() == b.y(); };
    // Version 0 means no curve was ever built. Without that test, a new line without points could
    // match the empty list and never get one.
    return geometryVersion > 0 && hardLine == geometryHardLine && overshoot == geometryOvershoot &&
           std::ranges::equal(points, geometryPoints, same);
}

// Records the flag and overshoot as they are now, so they must not change between the calculation
// and this call. The version tells users of derived data, such as the prepared fill, that the
// curve is new.
void LineBasedObject::AdoptGeometry(std::vector<QPointF> points, PathGeometry made) {
    geometry = std::move(made);
    preparedFill.reset();
    geometryPoints = std::move(points);
    geometryHardLine = hardLine;
    geometryOvershoot = overshoot;
    ++geometryVersion;
}

// Takes all its input as arguments and touches no object, which lets the workers call it. An
// overshoot of zero or less is left out.
PathGeometry LineBasedObject::GeometryThrough(std::span<const QPointF> points, bool hardLine,
                                              double overshoot) {
    PathGeometry made(points, hardLine);
    if (overshoot > 0)
        made.CalculateOvershoot(overshoot);
    return made;
}

// Uses points 0 and 1, so it needs two points, and it spans the whole line only when there are
// exactly two.
double LineBasedObject::AngleBetweenEndPoints() const {
    return MyMath::Heading(PointAt(0).Position(), PointAt(1).Position());
}

double LineBasedObject::DistanceToPathPoint(QPointF from, double fraction) const {
    return MyMath::Distance(from, CalculatePercentPoint(fraction));
}

double LineBasedObject::AngleToPathPoint(QPointF from, double fraction) const {
    return MyMath::Heading(from, CalculatePercentPoint(fraction));
}

QPointF LineBasedObject::CalculateAngledPosition(double fraction, double angle, double distance) const {
    return CalculatePercentPoint(fraction) + MyMath::Polar(angle, distance);
}

double LineBasedObject::DistanceToEndPoint(QPointF from, PathEnd end) const {
    return MyMath::Distance(from, EndPoint(end).Position());
}

double LineBasedObject::AngleToEndPoint(QPointF from, PathEnd end) const {
    return MyMath::Heading(from, EndPoint(end).Position());
}

// At equal distances the start wins.
PathEnd LineBasedObject::FindClosestEndPoint(QPointF from) const {
    const bool nearerToEnd =
        DistanceToEndPoint(from, PathEnd::End) < DistanceToEndPoint(from, PathEnd::Start);
    return nearerToEnd ? PathEnd::End : PathEnd::Start;
}

// Forcing accepts the nearest place at any distance. Otherwise a place that is too far or off a
// corner leaves the control points as the second chance. On a miss lastHit keeps its old value, so
// read it only after a true result.
bool LineBasedObject::FindNearestLinePoint(QPointF point, bool force) {
    // Divided by the zoom because the distances are on the canvas: at zoom 2 the tolerance halves
    // there and stays the same on the screen.
    const double tolerance = lineTouchClearance * theDoc.screen->guiScale / theCanvas.Zoom();
    const PathGeometry::Nearest nearest = geometry.FindNearest(point);

    lastHitOnSection = force || (nearest.distance < tolerance && !nearest.offCorner);
    if (!lastHitOnSection)
        return FindNearControlPoint(point, tolerance);
    lastHit = nearest.place;
    return true;
}

// The first point within the tolerance is taken, even if a later one is nearer.
bool LineBasedObject::FindNearControlPoint(QPointF point, double tolerance) {
    for (int i = 0; i < PointCount(); ++i) {
        const QPointF position = PointAt(i).Position();
        if (MyMath::Distance(position, point) >= tolerance)
            continue;

        // With four points there are three sections. Point 1 becomes section 1 at fraction 0;
        // point 3 is held to section 2 at 0.999.
        const int section = std::min(i, geometry.SectionCount() - 1);
        const double fraction = section == i ? 0 : nearlyAtEnd;
        lastHit = {position, section, fraction, ConvertSectionToPathPercent(section, fraction)};
        return true;
    }
    return false;
}

bool LineBasedObject::MainObjectHitTest(QPointF stagePoint) {
    return FindNearestLinePoint(GlobalToLocal(stagePoint));
}

// Empty when nothing was hit, or when the hit sub-object is not among the control points.
std::optional<int> LineBasedObject::HitPointIndex() const {
    const int index = lastHitSubObject ? subObjects.IndexOf(*lastHitSubObject) : -1;
    return index >= 0 ? std::optional(index) : std::nullopt;
}

// An empty index equals neither number and so falls through. On a line of one point, the start
// wins.
std::optional<PathEnd> LineBasedObject::HitEnd() const {
    const std::optional<int> index = HitPointIndex();
    if (index == 0)
        return PathEnd::Start;
    if (index == PointCount() - 1)
        return PathEnd::End;
    return std::nullopt;
}

// Control points count only while the line is selected. The margin is their full touch clearance,
// which also covers the narrower one of the line, so that a near miss still falls inside the box.
QRectF LineBasedObject::GetBoundingBox() const {
    QRectF box = mainObjects.StageBounds();
    if (IsSelected())
        box |= subObjects.StageBounds();
    const double margin = ScreenInteraction::controlPointTouchClearance * theDoc.screen->guiScale;
    return Grown(box, margin);
}

void LineBasedObject::DumpControlPoints() const {
    Dump(*theDoc.logging, "Control Points", PointPositions());
}

void LineBasedObject::DumpSectionIndexes() const {
    Dump(*theDoc.logging, "Section Indexes", geometry.Sections());
}

void LineBasedObject::DumpLinePoints() const {
    Dump(*theDoc.logging, "Line Points", LinePoints());
}

void LineBasedObject::DumpVectors() const {
    Dump(*theDoc.logging, "Vectors", geometry.LineVectors());
}
