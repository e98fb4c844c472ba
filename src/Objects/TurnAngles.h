#pragma once

#include <span>
#include <vector>

/// The arithmetic of an object's successive facings.
namespace TurnAngles {

/// How far from its neighbour a new turn faces when there is none on the other side.
inline constexpr double extension = 0.75;

/// The same direction from 0 to 2π, both included.
double EqualizeAngle(double angle);
/// `to`, moved by one whole turn if that brings it nearer to `from`.
double ShortestAngleDistance(double from, double to);
/// The middle of the shorter arc between two facings.
double FindMiddleAngle(double a, double b);
/// A little beyond `b`, away from `a`.
double FindExtendedAngle(double a, double b);

struct Turn {
    double angle = 0;
    bool turnBackAgain = false;
};

/// An arrow around the object, from one facing to the next.
struct Arc {
    double from = 0;
    double to = 0;
    /// Drawn further out, because it would cover an earlier arc.
    bool outer = false;
    bool headAtStart = false;

    bool operator==(const Arc&) const = default;
};

/// The arrows between successive turns, each the shorter way round; very short ones are left out.
std::vector<Arc> PlanArcs(std::span<const Turn> turns);

} // namespace TurnAngles
