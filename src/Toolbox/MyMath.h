#pragma once

#include <QPointF>

class Clock;
class QDateTime;

/// Clamping, angles, distances and epoch seconds.
namespace MyMath {

/// `value` held within 0..1.
double LimitAlpha(double value);

/// The same direction in [0, 2π); 0 for a value that is not finite.
double NormalizeAngle(double radians);

/// The direction from one point to another: clockwise on screen from +x, in [-π/2, 3π/2).
double Heading(QPointF from, QPointF to);
double Distance(QPointF from, QPointF to);
/// The vector of that direction and length.
QPointF Polar(double radians, double length);

/// Whole seconds since 1970-01-01 UTC, rounded to the nearest, halves upwards.
qint64 MakeEpochTime(const QDateTime& date);
/// The present in the same unit.
qint64 GetEpochTime(const Clock& clock);

} // namespace MyMath
