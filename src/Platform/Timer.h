#pragma once

#include "Platform/Callback.h"

#include <QtGlobal>

class Clock;

/// A one-shot or repeating timer. Starting it again, stopping it or destroying it withdraws its call.
class Timer {
public:
    explicit Timer(Clock& clock) : clock(clock) {}

    void Start(qint64 milliseconds, Callback<> callback);
    /// Keeps to the beat that it started with; beats missed during a stall are not made up for.
    void StartRepeating(qint64 milliseconds, Callback<> callback);
    void Stop() { run.reset(); }
    bool IsRunning() const { return run != nullptr; }

private:
    /// A period of 0 calls once.
    void Schedule(qint64 wait, qint64 period, Callback<> callback);

    Clock& clock;
    std::unique_ptr<Owner> run;
};
