/*
 * Turns moves along a track into arrows beside it, gathered in one painter path. Each arrow gets a
 * range in track lengths, a side away from the camera's view and a distance clear of earlier
 * arrows, so the order of the `Add` calls decides which lies nearest.
 */
#include "Objects/TrackArrows.h"

#include "Objects/PathGeometry.h"
#include "Toolbox/MyMath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using MyMath::Heading;
using MyMath::Polar;
using std::numbers::pi;

namespace {

constexpr double initialDistance = 10;
constexpr double incrementDistance = 10;
/// The share of a move that stays free at each end of its arrow.
constexpr double endGap = 1.0 / 5;
/// How far into a move its direction is sampled.
constexpr double directionProbe = 1.0 / 6;
constexpr double headLength = 5;
constexpr double headSpread = pi / 5;
constexpr double rightAngleMitre = 1.4142;

/// The point beside `point`, seen along `heading`.
QPointF MakeModPoint(QPointF point, double heading, bool right, double distance) {
    return point + Polar(heading + (right ? pi / 2 : -pi / 2), distance);
}

/// Where the two lines that run beside the legs of a corner meet.
QPointF MakeCornerPoint(QPointF previous, QPointF vertex, QPointF next, bool right, double distance) {
    const double back = Heading(vertex, previous) - pi / 2;
    const double ahead = Heading(vertex, next) - pi / 2;
    // A straight run gives 0 and a right angle 1, so a distance of 10 becomes 10 or about 14.1;
    // sharper corners exceed 1 and lerp extrapolates.
    const double quarterTurns = 2 * std::abs(MyMath::NormalizeAngle(back - ahead) - pi) / pi;
    return MakeModPoint(vertex, (back + ahead) / 2, right != (back < ahead),
                        distance * std::lerp(1.0, rightAngleMitre, quarterTurns));
}

} // namespace

TrackArrows::TrackArrows(const PathGeometry& track, bool hardLine) : track(track), hardLine(hardLine) {}

void TrackArrows::Add(const Move& move) {
    // A move from 0.2 to 0.7 on a track 1000 long gives an arrow from 300 to 600.
    Arrow arrow{.start = std::lerp(move.from, move.to, endGap) * track.LineLength(),
                .end = std::lerp(move.to, move.from, endGap) * track.LineLength(),
                .onRight = LiesOnRight(move),
                .headAtStart = move.andBack,
                .headAtEnd = true};
    // A backward move is stored in track order; its heads swap along with its ends.
    if (arrow.start > arrow.end) {
        std::swap(arrow.start, arrow.end);
        std::swap(arrow.headAtStart, arrow.headAtEnd);
    }
    arrow.distance = RegisterTrackArrowRange(arrow);
    PlotTrackArrow(arrow);
}

bool TrackArrows::LiesOnRight(const Move& move) const {
    const QPointF start = track.CalculatePercentPoint(move.from);
    const QPointF ahead = track.CalculatePercentPoint(std::lerp(move.from, move.to, directionProbe));
    // Right is a quarter turn added, so half a turn or more means left of travel. On a backward
    // move that is the track's right, hence the comparison with the direction.
    const bool looksLeft = MyMath::NormalizeAngle(move.cameraFacing - Heading(start, ahead)) >= pi;
    return looksLeft == (move.from < move.to);
}

double TrackArrows::RegisterTrackArrowRange(Arrow arrow) {
    arrow.distance = initialDistance;
    for (const Arrow& earlier : arrows) {
        const bool overlaps = arrow.start <= earlier.end && arrow.end >= earlier.start;
        // Ranges that merely touch count as a clash. The result lies one step beyond the outermost
        // clash: with 10 and 30 taken it is 40.
        if (earlier.onRight == arrow.onRight && overlaps && arrow.distance <= earlier.distance)
            arrow.distance = earlier.distance + incrementDistance;
    }
    arrows.push_back(arrow);
    return arrow.distance;
}

void TrackArrows::PlotTrackArrow(const Arrow& arrow) {
    const std::vector<QPointF>& points = track.LinePoints();
    const std::vector<double>& lengths = track.LineVectors();
    // Leaving out the first and last entry keeps the index on a piece: lengths 0, 50, 120 and 200
    // give piece 1 for 50 and piece 2 for 200.
    const auto pieceAt = [&](double length) {
        return std::upper_bound(lengths.begin() + 1, lengths.end() - 1, length) - lengths.begin() - 1;
    };
    const auto headingOf = [&](auto piece) { return Heading(points[piece], points[piece + 1]); };
    const auto beside = [&](QPointF point, auto piece) {
        return MakeModPoint(point, headingOf(piece), arrow.onRight, arrow.distance);
    };

    const auto first = pieceAt(arrow.start);
    const auto last = pieceAt(arrow.end);
    const QPointF start = beside(track.PointAtDistance(arrow.start), first);
    const QPointF end = beside(track.PointAtDistance(arrow.end), last);

    if (arrow.headAtStart)
        PlotTrackArrowHead(start, headingOf(first));
    strokes.moveTo(start);
    // A soft line passes just the middles of the pieces in between. The last piece adds none, as
    // its middle may lie beyond the arrow's end.
    for (auto piece = first + 1; piece <= last; ++piece) {
        if (hardLine)
            strokes.lineTo(MakeCornerPoint(points[piece - 1], points[piece], points[piece + 1], arrow.onRight,
                                           arrow.distance));
        if (piece < last)
            strokes.lineTo(beside((points[piece] + points[piece + 1]) / 2, piece));
    }
    strokes.lineTo(end);
    if (arrow.headAtEnd)
        PlotTrackArrowHead(end, headingOf(last) + pi);
}

// `trailing` points from the tip back along the shaft.
void TrackArrows::PlotTrackArrowHead(QPointF tip, double trailing) {
    strokes.moveTo(tip + Polar(trailing - headSpread, headLength));
    strokes.lineTo(tip);
    strokes.lineTo(tip + Polar(trailing + headSpread, headLength));
}
