#pragma once

#include <QtGlobal>

class QDateTime;

/// Clamping, angles and epoch seconds.
namespace MyMath {

/// `value` held within 0..1.
double LimitAlpha(double value);

/// The same direction in [0, 2π); 0 for a value that is not finite.
double NormalizeAngle(double radians);

/// Whole seconds since 1970-01-01 UTC, rounded to the nearest, halves upwards.
qint64 MakeEpochTime(const QDateTime& date);

} // namespace MyMath
