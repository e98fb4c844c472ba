#include "Toolbox/Easing.h"

#include "Toolbox/MyMath.h"

#include <cmath>
#include <numbers>

namespace Easing {

double Progress(qint64 elapsed, double duration) {
    return duration > 0 ? MyMath::LimitAlpha(static_cast<double>(elapsed) / duration) : 1;
}

double EaseInOutQuad(double time, double begin, double change, double duration) {
    const double done = time / duration;
    const double left = 1 - done;
    return begin + change * (done < 0.5 ? 2 * done * done : 1 - 2 * left * left);
}

double EaseInOutSine(double time, double begin, double change, double duration) {
    return begin + change * (1 - std::cos(std::numbers::pi * time / duration)) / 2;
}

double EaseOutCubic(double time, double begin, double change, double duration) {
    const double left = 1 - time / duration;
    return begin + change * (1 - left * left * left);
}

double QuadBell(double x) {
    return EaseInOutQuad(MyMath::LimitAlpha(1 - std::abs(x)));
}

} // namespace Easing
