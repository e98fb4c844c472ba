#include "Platform/Timer.h"

#include "Platform/Clock.h"

void Timer::Start(qint64 milliseconds, Callback<> callback) {
    Schedule(milliseconds, false, std::move(callback));
}

void Timer::StartRepeating(qint64 milliseconds, Callback<> callback) {
    Schedule(milliseconds, true, std::move(callback));
}

void Timer::Schedule(qint64 milliseconds, bool repeating, Callback<> callback) {
    run = std::make_unique<Owner>();
    clock.After(milliseconds, run->Bind([this, milliseconds, repeating, callback = std::move(callback)] {
        if (repeating && callback)
            Schedule(milliseconds, true, callback);
        else
            Stop();
        callback();
    }));
}
