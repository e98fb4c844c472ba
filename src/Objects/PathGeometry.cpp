/*
 * Turns control points into a chain of straight pieces and answers questions about places,
 * headings and distances on it. The constructor samples the points and marks where each section
 * begins, then makes sure of two line points and one section, and measures last. The queries by
 * distance, by fraction and for the nearest place rest on those running distances, so line points
 * added later would need measuring again.
 */
#include "Objects/PathGeometry.h"

#include "Toolbox/MyMath.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>

using MyMath::Distance;
using MyMath::Heading;
using MyMath::Polar;

namespace {

// StyleSection and SectionOfPiece divide by this, so each curved section must add exactly this
// many line points.
constexpr int samplesPerSection = 20;
constexpr double tension = 0.5;
/// How much a sharp bend shortens its handles.
constexpr double angleWeight = 0.75;
// Keeps the divisors in HandlesAt above zero when control points coincide.
constexpr double shortestSide = 0.001;
/// Keeps two samples apart, so that every piece has a direction.
constexpr QPointF nudge{0.01, 0.01};
constexpr double headingLookAhead = 0.05;
constexpr double headingLooksBackFrom = 0.95;

/// QPointF's own comparison is fuzzy.
bool SamePoint(QPointF a, QPointF b) {
    return a.x() == b.x() && a.y() == b.y();
}

// A path or section without length gives 0 instead of a division by zero.
double Share(double part, double whole) {
    return whole > 0 ? part / whole : 0;
}

double Slope(QPointF piece) {
    return piece.y() / piece.x();
}

// The handles of one control point: incoming serves the section that ends there, outgoing the one
// that begins there.
struct BezierHandles {
    QPointF incoming;
    QPointF outgoing;
};

BezierHandles HandlesAt(QPointF before, QPointF point, QPointF after) {
    const double toBefore = std::max(Distance(before, point), shortestSide);
    const double toAfter = std::max(Distance(point, after), shortestSide);
    const double across = std::max(Distance(before, after), shortestSide);
    // The law of cosines gives the angle at the point. For (0, 0), (10, 0), (20, 0) it is (100 +
    // 100 - 400) / 200 = -1, so bend is pi for a straight run; it nears 0 where the path doubles
    // back. Rounding can push the value past 1 or -1, where acos has no result, hence the clamp.
    const double cosine =
        (toAfter * toAfter + toBefore * toBefore - across * across) / (2 * toAfter * toBefore);
    const double bend = std::acos(std::clamp(cosine, -1.0, 1.0));

    const double reach = std::min(toBefore, toAfter);
    // Both neighbours are brought to the same distance from the point first, so the tangent
    // depends on their directions and not on which side is longer.
    const double tangent =
        Heading((before - point) * (reach / toBefore), (after - point) * (reach / toAfter));
    // With a reach of 10 a straight run gets an arm of 10 * 0.5 * 1 = 5, and a full reversal 10 *
    // 0.5 * 0.25 = 1.25.
    const QPointF arm =
        Polar(tangent, reach * tension * (1 - angleWeight + angleWeight * bend / std::numbers::pi));

    // The arms are swapped if needed so that the outgoing handle lies on the side of the next
    // point; otherwise the curve would loop at the point.
    if (Distance(point - arm, after) < Distance(point + arm, after))
        return {.incoming = point + arm, .outgoing = point - arm};
    return {.incoming = point - arm, .outgoing = point + arm};
}

QPointF Quadratic(QPointF start, QPointF handle, QPointF end, double t) {
    const double u = 1 - t;
    return u * u * start + 2 * u * t * handle + t * t * end;
}

QPointF Cubic(QPointF start, QPointF first, QPointF second, QPointF end, double t) {
    const double u = 1 - t;
    return u * u * u * start + 3 * u * u * t * first + 3 * u * t * t * second + t * t * t * end;
}

// Takes the heading between two places 0.05 apart. At 0.5 it looks from 0.5 to 0.55; from 0.95 on
// it looks back, as from 0.93 to 0.98, because there is no longer room ahead.
template <typename PointAt>
double HeadingAround(double fraction, PointAt pointAt) {
    fraction = MyMath::LimitAlpha(fraction);
    if (fraction < headingLooksBackFrom)
        return Heading(pointAt(fraction), pointAt(fraction + headingLookAhead));
    return Heading(pointAt(fraction - headingLookAhead), pointAt(fraction));
}

} // namespace

PathGeometry::PathGeometry() : PathGeometry({}, true) {}

// Two points or fewer have no bend to smooth, so they make a straight path whatever hardLine says.
PathGeometry::PathGeometry(std::span<const QPointF> controlPoints, bool hardLine)
    : curved(!hardLine && controlPoints.size() > 2) {
    if (curved) {
        CalculateBezierCurve(controlPoints);
    } else {
        for (size_t i = 0; i < controlPoints.size(); ++i) {
            // The section is opened before its first point is added, so it records that point's
            // index. The last point opens none: three points make two sections.
            if (i + 1 < controlPoints.size())
                BeginSection();
            AddLinePoint(controlPoints[i]);
        }
    }
    SafetyCheckLinePoints();
    CalculateVectors();
}

// Needs at least three control points, which the constructor checks.
void PathGeometry::CalculateBezierCurve(std::span<const QPointF> controlPoints) {
    const size_t last = controlPoints.size() - 1;
    const bool closed = SamePoint(controlPoints.front(), controlPoints.back());
    const auto handlesOf = [&](size_t i) {
        // At the ends the neighbours wrap round, skipping the duplicate point. In a closed path of
        // points 0 to 4, point 0 has 3 and 1 as neighbours, and so has point 4, which gives both
        // the same handles and a smooth join.
        return HandlesAt(controlPoints[i == 0 ? last - 1 : i - 1], controlPoints[i],
                         controlPoints[i == last ? 1 : i + 1]);
    };

    linePoints.reserve(last * samplesPerSection + 1);
    sections.reserve(last);
    // Each point's handles are worked out once, for the sections on both sides of it.
    std::optional<BezierHandles> handlesOfStart;
    for (size_t i = 0; i < last; ++i) {
        const QPointF start = controlPoints[i];
        const QPointF end = controlPoints[i + 1];
        // The ends of an open path have no handle of their own.
        const bool firstOfOpen = !closed && i == 0;
        const bool lastOfOpen = !closed && i + 1 == last;
        QPointF outgoing;
        if (!firstOfOpen)
            outgoing = (handlesOfStart ? *handlesOfStart : handlesOf(i)).outgoing;
        handlesOfStart.reset();
        QPointF incoming;
        if (!lastOfOpen) {
            handlesOfStart = handlesOf(i + 1);
            incoming = handlesOfStart->incoming;
        }

        BeginSection();
        // The samples run from t = 0 to 0.95; t = 1 is left out because it is the first sample of
        // the next section. The final control point is added after the loop, so three control
        // points give 2 * 20 + 1 = 41 line points.
        for (int sample = 0; sample < samplesPerSection; ++sample) {
            const double t = static_cast<double>(sample) / samplesPerSection;
            if (firstOfOpen)
                AddLinePoint(Quadratic(start, incoming, end, t));
            else if (lastOfOpen)
                AddLinePoint(Quadratic(start, outgoing, end, t));
            else
                AddLinePoint(Cubic(start, outgoing, incoming, end, t));
        }
    }
    AddLinePoint(controlPoints.back());
}

void PathGeometry::BeginSection() {
    sections.push_back({.sectionIndex = static_cast<int>(linePoints.size())});
}

// Compares with the previous line point only: three equal points p become p, p + nudge, p.
void PathGeometry::AddLinePoint(QPointF point) {
    const bool repeated = !linePoints.empty() && SamePoint(point, linePoints.back());
    linePoints.push_back(repeated ? point + nudge : point);
}

// The headings and slopes read two points at either end, and FindNearest needs a piece and a
// section. No points become (0, 0) and (0.01, 0.01), and a single point gets a nudged twin.
void PathGeometry::SafetyCheckLinePoints() {
    while (linePoints.size() < 2)
        AddLinePoint(linePoints.empty() ? QPointF() : linePoints.back());
    if (sections.empty())
        sections.emplace_back();
}

// Running distances: (0, 0), (3, 4), (3, 10) give 0, 5, 11.
void PathGeometry::CalculateVectors() {
    lineVectors.assign(linePoints.size(), 0);
    for (size_t i = 1; i < linePoints.size(); ++i)
        lineVectors[i] = lineVectors[i - 1] + Distance(linePoints[i - 1], linePoints[i]);

    // Goes backwards, since a section ends where the following one starts and the last ends with
    // the path. With the distances 0, 5, 11 as two sections, the lengths are 6 and then 5.
    double sectionEnd = LineLength();
    for (auto section = sections.rbegin(); section != sections.rend(); ++section) {
        section->sectionStart = lineVectors[section->sectionIndex];
        section->sectionLength = sectionEnd - section->sectionStart;
        sectionEnd = section->sectionStart;
    }
}

// Each angle points away from the path, so a positive overshoot lengthens both ends.
void PathGeometry::CalculateOvershoot(double overshoot) {
    linePoints.front() += Polar(GetLineEntryAngle(), overshoot);
    linePoints.back() += Polar(GetLineExitAngle(), overshoot);
}

double PathGeometry::SectionLength(int section) const {
    return section >= 0 && section < SectionCount() ? sections[section].sectionLength : 0;
}

// For a curve, line point 18 gives section 0 but 19 gives 1. On the very last piece the result
// equals SectionCount(), so check it before using it as an index.
int PathGeometry::StyleSection(int linePoint) const {
    return curved ? (linePoint + 1) / samplesPerSection : linePoint;
}

// Pieces 0 to 19 of a curve belong to section 0, and 20 to 39 to section 1.
int PathGeometry::SectionOfPiece(int piece) const {
    return curved ? piece / samplesPerSection : piece;
}

// Samples inside a curve are no corners, only its two ends are; on a straight-sided path each line
// point counts.
bool PathGeometry::IsCorner(int linePoint) const {
    return !curved || linePoint == 0 || linePoint + 1 == std::ssize(linePoints);
}

QPointF PathGeometry::PointAtDistance(double distance) const {
    // Written as a negation so that a NaN distance also ends here.
    if (!(distance > 0))
        return linePoints.front();
    if (distance >= LineLength())
        return linePoints.back();

    // The first and last entries are left out of the search, so there is always a point on both
    // sides. With distances 0, 5, 11, a distance of 8 finds index 2 and lies (8 - 5) / 6 = 0.5
    // along that piece.
    const auto reached = std::lower_bound(lineVectors.begin() + 1, lineVectors.end() - 1, distance);
    const auto to = reached - lineVectors.begin();
    const auto from = to - 1;
    const double along = Share(distance - lineVectors[from], lineVectors[to] - lineVectors[from]);
    return linePoints[from] + along * (linePoints[to] - linePoints[from]);
}

QPointF PathGeometry::CalculatePercentPoint(double fraction) const {
    return PointAtDistance(fraction * LineLength());
}

QPointF PathGeometry::CalculateSegmentPercentPoint(int section, double fraction) const {
    if (section < 0)
        return linePoints.front();
    if (section >= SectionCount())
        return linePoints.back();
    // The fraction is not held to the section: above 1 it runs on into the next one, and only the
    // ends of the path stop it.
    return PointAtDistance(sections[section].sectionStart + fraction * sections[section].sectionLength);
}

double PathGeometry::ConvertSectionToPathPercent(int section, double fraction) const {
    if (section < 0 || section >= SectionCount())
        return 0;
    return Share(sections[section].sectionStart + fraction * sections[section].sectionLength, LineLength());
}

double PathGeometry::CalculateTrajectory(double fraction) const {
    return HeadingAround(fraction, [this](double at) { return CalculatePercentPoint(at); });
}

double PathGeometry::CalculateSectionTrajectory(int section, double fraction) const {
    // A section off the path would give the same end point twice and so no direction; the nearest
    // real section is used instead.
    section = std::clamp(section, 0, SectionCount() - 1);
    return HeadingAround(fraction, [&](double at) { return CalculateSegmentPercentPoint(section, at); });
}

double PathGeometry::GetLineEntryAngle() const {
    return Heading(linePoints[1], linePoints[0]);
}

double PathGeometry::GetLineExitAngle() const {
    return Heading(linePoints[linePoints.size() - 2], linePoints.back());
}

double PathGeometry::GetLineEntrySlope() const {
    return Slope(linePoints[0] - linePoints[1]);
}

double PathGeometry::GetLineExitSlope() const {
    return Slope(linePoints.back() - linePoints[linePoints.size() - 2]);
}

PathGeometry::Nearest PathGeometry::FindNearest(QPointF point) const {
    Nearest nearest{.place = {.point = linePoints.front()},
                    .distance = std::numeric_limits<double>::infinity()};
    int nearestPiece = 0;
    double nearestAlong = 0;

    for (int piece = 0; piece + 1 < std::ssize(linePoints); ++piece) {
        const QPointF start = linePoints[piece];
        const QPointF run = linePoints[piece + 1] - start;
        // Kept unlimited for the corner test below: under 0 the point lies before the piece, over
        // 1 beyond it.
        const double projection =
            Share(QPointF::dotProduct(point - start, run), QPointF::dotProduct(run, run));
        const double along = MyMath::LimitAlpha(projection);
        const QPointF closest = start + along * run;
        const double distance = Distance(closest, point);
        if (distance < nearest.distance) {
            nearest.place.point = closest;
            nearest.distance = distance;
            // Set anew with each nearer piece. Outside a corner the earlier piece stays nearest
            // and the flag holds; if the point is abreast of the next piece, that one is nearer
            // and clears it.
            nearest.offCorner =
                (projection < 0 && IsCorner(piece)) || (projection > 1 && IsCorner(piece + 1));
            nearestPiece = piece;
            nearestAlong = along;
        }
    }

    // Interpolates the measured distances rather than the points, so the fractions still agree
    // with lineVectors after an overshoot.
    const double travelled =
        std::lerp(lineVectors[nearestPiece], lineVectors[nearestPiece + 1], nearestAlong);
    nearest.place.section = SectionOfPiece(nearestPiece);
    const Section& section = sections[nearest.place.section];
    nearest.place.sectionFraction = Share(travelled - section.sectionStart, section.sectionLength);
    nearest.place.pathFraction = Share(travelled, LineLength());
    return nearest;
}
