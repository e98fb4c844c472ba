/*
 * Keeps the scroll position of one axis and works out how drags, flicks and eases change it.
 * `Press` comes first in a drag, since later moves are measured from what it records. `EaseTo` and
 * `StartFlick` only set up a motion; `AnimateFlick` carries it out, with the clock left to the
 * caller.
 */
#include "Dialog/ScrollAxis.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double rubberBandStrength = 20;
/// Pixels per pointer move.
constexpr double slowestFlick = 4;
constexpr double fastestFlick = 100;
/// A flick glides this many times its speed.
constexpr double glideFactor = 10;
constexpr double largestOvershoot = 2;

} // namespace

// The root makes the band stiffer the further it is pulled: 20 pixels beyond the end show as 20,
// but 80 show as 40.
double ScrollAxis::SoftCap(double value, double maximum) {
    if (value < 0)
        return -std::sqrt(-value * rubberBandStrength);
    if (value > maximum)
        return maximum + std::sqrt((value - maximum) * rubberBandStrength);
    return value;
}

void ScrollAxis::HardCap() {
    scrollPosition = std::clamp(scrollPosition, 0.0, maximumScroller);
}

void ScrollAxis::Press(double coordinate) {
    rest = true;
    mouseDown = lastMouse = previousMouse = coordinate;
    initialScroll = scrollPosition;
}

void ScrollAxis::MoveFlick(double coordinate) {
    // Measured from the press rather than from the last move, so the compression is not applied
    // twice.
    if (doScroll)
        scrollPosition = SoftCap(initialScroll - (coordinate - mouseDown), maximumScroller);
    // Keeps the move before the latest, as a release often repeats the latest point and would show
    // no speed.
    previousMouse = lastMouse;
    lastMouse = coordinate;
}

double ScrollAxis::DistanceFromPress(double coordinate) const {
    return std::abs(coordinate - mouseDown);
}

double ScrollAxis::RecentTravel(double coordinate) const {
    return std::abs(coordinate - previousMouse);
}

void ScrollAxis::EaseTo(double position) {
    initialScroll = scrollPosition;
    destination = position;
    overshoot = 0;
    rest = false;
}

void ScrollAxis::BalanceSoftCap() {
    if (InSoftCap())
        EaseTo(std::clamp(scrollPosition, 0.0, maximumScroller));
}

void ScrollAxis::StartFlick(double coordinate, double minimumTravel) {
    // From 300 to 270 gives a speed of 30 and a reach 300 pixels further on.
    const double speed = std::clamp(previousMouse - coordinate, -fastestFlick, fastestFlick);
    if (!doScroll || std::abs(speed) <= slowestFlick || DistanceFromPress(coordinate) <= minimumTravel)
        return;
    const double reach = scrollPosition + glideFactor * speed;
    EaseTo(std::clamp(reach, 0.0, maximumScroller));
    // Only a glide cut short by an end swings past it: a speed of 30 gives min(3, 2) = 2.
    if (destination != reach)
        overshoot = std::min(std::abs(speed) / glideFactor, largestOvershoot);
}

void ScrollAxis::AnimateFlick(double fraction) {
    if (rest)
        return;
    // Sets the exact destination, which the exponential curve only approaches.
    if (fraction >= 1) {
        scrollPosition = destination;
        rest = true;
        return;
    }
    const double left = fraction - 1;
    // With an overshoot the curve runs from 0 to 1 but rises above 1 shortly before the end, which
    // carries the content past its edge and back.
    const double eased = overshoot > 0 ? left * left * ((overshoot + 1) * left + overshoot) + 1
                                       : 1 - std::exp2(-10 * fraction);
    scrollPosition = initialScroll + (destination - initialScroll) * eased;
}
