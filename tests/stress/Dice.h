/*
 * Wraps one seeded random generator for chances, numbers, points and choices. Each draw advances
 * it, so a run repeats only if the same calls come in the same order; adding a draw changes those
 * that follow.
 */
#pragma once

#include <QRandomGenerator>
#include <QRectF>

#include <gtest/gtest.h>

#include <ranges>

/// Chance that repeats itself for the same seed.
class Dice {
public:
    explicit Dice(int seed) : random(static_cast<quint32>(seed)) {}

    bool Percent(int chance) { return random.bounded(100) < chance; }
    /// Both ends are included.
    int Between(int low, int high) { return random.bounded(low, high + 1); }
    // The count must be at least 1, or OneOf would read from an empty list.
    int Below(qsizetype count) { return random.bounded(static_cast<int>(count)); }

    QPointF In(const QRectF& area) {
        const double x = area.left() + area.width() * random.generateDouble();
        return {x, area.top() + area.height() * random.generateDouble()};
    }
    // Reaches within a square, not a circle, so a corner lies farther off than `reach`.
    QPointF Near(QPointF point, double reach) { return point + In({-reach, -reach, 2 * reach, 2 * reach}); }

    template <std::ranges::random_access_range Choices>
    auto OneOf(const Choices& choices) {
        return choices[Below(std::ssize(choices))];
    }
    template <class T>
    T OneOf(std::initializer_list<T> choices) {
        return choices.begin()[Below(std::ssize(choices))];
    }

private:
    QRandomGenerator random;
};

/// One seed for each round of a stress test: PLOTVANE_STRESS_ROUNDS of them, from PLOTVANE_STRESS_SEED on.
inline auto Seeds(int usualRounds) {
    const auto setting = [](const char* name, int usual) {
        return qEnvironmentVariableIsSet(name) ? qEnvironmentVariableIntValue(name) : usual;
    };
    const int first = setting("PLOTVANE_STRESS_SEED", 0);
    // Starting at 7 with 3 rounds gives the seeds 7, 8 and 9.
    return testing::Range(first, first + setting("PLOTVANE_STRESS_ROUNDS", usualRounds));
}
