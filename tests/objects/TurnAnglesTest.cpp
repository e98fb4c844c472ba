/*
 * Checks the angles, in radians, that new facings get and the arcs drawn between successive
 * facings of an object. Angles may run past a full turn, so that an arc crossing zero still goes
 * straight from one end to the other.
 */
#include "Objects/TurnAngles.h"

#include <gmock/gmock.h>

#include <numbers>

using namespace testing;
using namespace TurnAngles;

namespace {

constexpr double pi = std::numbers::pi;

auto IsArc(double from, double to, bool outer = false, bool headAtStart = false) {
    return FieldsAre(DoubleNear(from, 1e-9), DoubleNear(to, 1e-9), outer, headAtStart);
}

std::vector<Arc> ArcsOf(const std::vector<Turn>& turns) {
    return PlanArcs(turns);
}

} // namespace

TEST(TurnAngles, NewFacingsGoTheShortWayRound) {
    EXPECT_NEAR(FindMiddleAngle(-0.2, 0.4), 2 * pi + 0.1, 1e-9);
    EXPECT_NEAR(FindExtendedAngle(1, 2), 2.75, 1e-9);
    // The facing goes 0.75 beyond the second angle, in the direction of the turn.
    EXPECT_NEAR(FindExtendedAngle(0.2, -0.2), -0.95, 1e-9);
    EXPECT_EQ(EqualizeAngle(2 * pi), 2 * pi);
    EXPECT_THAT(EqualizeAngle(-1e300), AllOf(Ge(0), Le(2 * pi)));
}

TEST(TurnAngles, ArcsTakeTheShortWayAndKeepClearOfEachOther) {
    EXPECT_THAT(ArcsOf({{1.5 * pi}, {pi / 4}}), ElementsAre(IsArc(1.5 * pi + 0.15, 2.25 * pi - 0.15)));
    // Arcs stay 0.15 clear of both facings, which leaves nothing of a turn of 0.3.
    EXPECT_THAT(ArcsOf({{0}, {0.3}}), IsEmpty());
    EXPECT_THAT(ArcsOf({{1}, {3}, {2}}), ElementsAre(IsArc(1.15, 2.85), IsArc(2.85, 2.15, true)));
    EXPECT_THAT(ArcsOf({{2, true}, {3}, {1}}), ElementsAre(IsArc(2.15, 2.85, false, true), IsArc(1.85, 1.15)))
        << "after turning back, the next arc starts from the first facing";
}
