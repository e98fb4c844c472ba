/*
 * Runs a callback once or on a steady beat by asking the Clock for one delayed call at a time,
 * bound to an Owner that Stop or a new start discards.
 */
#include "Platform/Timer.h"

#include "Platform/Clock.h"

#include <algorithm>

void Timer::Start(qint64 milliseconds, Callback<> callback) {
    Schedule(milliseconds, /*period=*/0, std::move(callback));
}

void Timer::StartRepeating(qint64 milliseconds, Callback<> callback) {
    Schedule(milliseconds, std::max<qint64>(milliseconds, 1), std::move(callback));
}

void Timer::Schedule(qint64 wait, qint64 period, Callback<> callback) {
    run = std::make_unique<Owner>();
    // With a period of 100, a call 30 late waits 70 for the next; one 250 late waits 50.
    clock.After(wait, run->Bind([this, due = clock.Now() + wait, period, callback = std::move(callback)] {
        // A call waits for its frame; that lateness must not add up.
        if (period > 0 && callback)
            Schedule(period - (clock.Now() - due) % period, period, callback);
        else
            Stop();
        callback();
    }));
}
