#include "Platform/Clock.h"

#include "Platform/EventGuard.h"

void Clock::After(qint64 milliseconds, Callback<> callback) {
    waiting.emplace(Now() + milliseconds, std::move(callback));
}

void Clock::RunDueCalls() {
    // Taken out first, so that a call which asks for another does not get it in the same turn.
    std::vector<Callback<>> due;
    const qint64 now = Now();
    while (!waiting.empty() && waiting.begin()->first <= now)
        due.push_back(std::move(waiting.extract(waiting.begin()).mapped()));
    for (const Callback<>& callback : due)
        guard.Run([&] { callback(); });
}
