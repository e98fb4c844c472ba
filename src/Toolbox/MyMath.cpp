#include "Toolbox/MyMath.h"

#include "Platform/Clock.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace MyMath {

double LimitAlpha(double value) {
    return std::clamp(value, 0.0, 1.0);
}

double NormalizeAngle(double radians) {
    constexpr double fullTurn = 2 * std::numbers::pi;
    if (!std::isfinite(radians))
        return 0;
    double angle = std::fmod(radians, fullTurn);
    if (angle < 0)
        angle += fullTurn;
    // A tiny negative remainder rounds up to a whole turn; adding zero turns -0 into 0.
    return angle < fullTurn ? angle + 0.0 : 0.0;
}

double Heading(QPointF from, QPointF to) {
    return std::numbers::pi / 2 - std::atan2(to.x() - from.x(), to.y() - from.y());
}

double Distance(QPointF from, QPointF to) {
    return std::hypot(to.x() - from.x(), to.y() - from.y());
}

QPointF Polar(double radians, double length) {
    return {length * std::cos(radians), length * std::sin(radians)};
}

qint64 MakeEpochTime(const QDateTime& date) {
    const auto seconds = static_cast<double>(date.toMSecsSinceEpoch()) / 1000;
    return static_cast<qint64>(std::floor(seconds + 0.5));
}

qint64 GetEpochTime(const Clock& clock) {
    return MakeEpochTime(clock.CurrentDateTime());
}

} // namespace MyMath
