#pragma once

#include <QtGlobal>

/// Easing curves. Each gives the value at `time` of a movement that starts at `begin` and changes
/// by `change` within `duration`; with the defaults it maps a fraction 0..1 onto 0..1.
namespace Easing {

/// How far a movement of that duration has come, as 0..1. One without a duration is over at once.
double Progress(qint64 elapsed, double duration);

double EaseInOutQuad(double time, double begin = 0, double change = 1, double duration = 1);
double EaseInOutSine(double time, double begin = 0, double change = 1, double duration = 1);
double EaseOutCubic(double time, double begin = 0, double change = 1, double duration = 1);

/// A bell over -1..1: 1 at 0, 0.5 at ±0.5, 0 at ±1 and beyond.
double QuadBell(double x);

} // namespace Easing
