#pragma once

#include "Platform/Signal.h"

#include <QString>

struct UncaughtError {
    /// The exception's class, such as "std::out_of_range".
    QString name;
    QString message;
};

/// The one gate from the event loop into the program: it catches what a handler throws, and frees
/// what was removed once the outermost event is over.
class EventGuard {
public:
    void Run(const std::function<void()>& handler);

    /// Without a listener, an error is only printed.
    Signal<const UncaughtError&> uncaughtError;

private:
    void Report(const UncaughtError& error) const;
};
