#pragma once

#include "Platform/Callback.h"

#include <QtGlobal>

class Clock;

/// A one-shot or repeating timer. Starting it again, stopping it or destroying it withdraws its call.
class Timer {
public:
    explicit Timer(Clock& clock) : clock(clock) {}

    void Start(qint64 milliseconds, Callback<> callback);
    void StartRepeating(qint64 milliseconds, Callback<> callback);
    void Stop() { run.reset(); }
    bool IsRunning() const { return run != nullptr; }

private:
    void Schedule(qint64 milliseconds, bool repeating, Callback<> callback);

    Clock& clock;
    std::unique_ptr<Owner> run;
};
