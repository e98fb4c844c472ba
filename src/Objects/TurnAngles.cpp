/*
 * Works out angles between successive facings of an object, in radians. The middle and the
 * extended angle first bring both facings within half a turn of each other. `PlanArcs` walks
 * through the turns in order, remembering which angles are covered and where a turned-back object
 * stands.
 */
#include "Objects/TurnAngles.h"

#include "Toolbox/MyMath.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace TurnAngles {
namespace {

constexpr double halfTurn = std::numbers::pi;
constexpr double wholeTurn = 2 * std::numbers::pi;
constexpr double shortestArc = 0.3;
constexpr double arcTrim = 0.15;
/// Keeps an arc that runs through 0 from touching the one that follows it.
constexpr double wrapGap = 0.01;

struct Range {
    double low;
    double high;
};

// A range past a whole turn is split at 0, so 6.0 to 6.8 is stored as 6.0 to 2π and 0 to about
// 0.51.
void AddNumberRange(double a, double b, std::vector<Range>& ranges) {
    const auto [low, high] = std::minmax(a, b);
    if (high >= wholeTurn) {
        ranges.push_back({low, wholeTurn});
        ranges.push_back({0, high - wholeTurn - wrapGap});
    } else {
        ranges.push_back({low, high});
    }
}

bool CheckRangeOverlap(double a, double b, const std::vector<Range>& ranges) {
    return std::ranges::any_of(ranges, [a, b](const Range& range) {
        return std::min(a, b) < range.high && std::max(a, b) > range.low;
    });
}

} // namespace

double EqualizeAngle(double angle) {
    const double reduced = MyMath::NormalizeAngle(angle);
    return reduced == 0 && angle > 0 ? wholeTurn : reduced;
}

double ShortestAngleDistance(double from, double to) {
    for (const double moved : {to + wholeTurn, to - wholeTurn}) {
        if (std::abs(moved - from) < std::abs(to - from))
            return moved;
    }
    return to;
}

// The result can exceed a whole turn: 6.2 and 0.2 give about 6.34, since 0.2 is first moved to
// 6.48.
double FindMiddleAngle(double a, double b) {
    const double from = EqualizeAngle(a);
    return (from + ShortestAngleDistance(from, EqualizeAngle(b))) / 2;
}

double FindExtendedAngle(double a, double b) {
    const double from = EqualizeAngle(a);
    const double to = ShortestAngleDistance(from, EqualizeAngle(b));
    return from < to ? to + extension : to - extension;
}

std::vector<Arc> PlanArcs(std::span<const Turn> turns) {
    std::vector<Arc> arcs;
    std::vector<Range> covered;
    std::optional<double> turnedBackTo;
    for (std::size_t index = 0; index + 1 < turns.size(); ++index) {
        // After a turn back, the next arc sets out from the earlier facing, not from
        // `turns[index]`.
        const double start = turnedBackTo.value_or(EqualizeAngle(turns[index].angle));
        turnedBackTo.reset();

        double from = start;
        double to = EqualizeAngle(turns[index + 1].angle);
        // The lower angle is raised when the way through 0 is shorter: 6.0 to 0.5 becomes 6.0 to
        // 6.78.
        if (to + wholeTurn - from < halfTurn)
            to += wholeTurn;
        else if (from + wholeTurn - to < halfTurn)
            from += wholeTurn;

        // Ranges that merely touch do not overlap, so a turn that goes on from the last one is not
        // moved out for that. After a clash the record starts anew.
        const bool outer = CheckRangeOverlap(from, to, covered);
        if (outer)
            covered.clear();
        if (std::abs(to - from) <= shortestArc)
            continue;

        AddNumberRange(from, to, covered);
        // Trimming takes 0.3 in all, and the length check above ensures that the arc is longer
        // than that.
        const double trim = std::copysign(arcTrim, to - from);
        arcs.push_back({from + trim, to - trim, outer, turns[index].turnBackAgain});
        if (turns[index].turnBackAgain)
            turnedBackTo = start;
    }
    return arcs;
}

} // namespace TurnAngles
