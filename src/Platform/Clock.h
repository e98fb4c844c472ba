#pragma once

#include "Platform/Callback.h"

#include <QDateTime>

#include <map>

class EventGuard;

/// The program's time, and calls that wait for it. Those run before the first frame that finds them due.
class Clock {
public:
    explicit Clock(EventGuard& guard) : guard(guard) {}
    virtual ~Clock() = default;

    /// Milliseconds since the program started.
    virtual qint64 Now() const = 0;
    virtual QDateTime CurrentDateTime() const = 0;

    /// Calls back once. Use a `Timer` where the call may have to be withdrawn.
    void After(qint64 milliseconds, Callback<> callback);
    /// Calls back on a later turn of the event loop.
    void Post(Callback<> callback) { After(0, std::move(callback)); }

    void RunDueCalls();

private:
    EventGuard& guard;
    std::multimap<qint64, Callback<>> waiting;
};
