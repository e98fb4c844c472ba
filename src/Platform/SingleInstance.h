#pragma once

#include "Platform/Callback.h"

#include <QDir>
#include <QLockFile>
#include <QStringList>

class EventGuard;
class QLocalServer;

/// Keeps to one running program per settings folder, so that two never share the preferences and the
/// crash marker: a later start passes its files to the first one and ends.
class SingleInstance {
public:
    enum class Outcome {
        First,      ///< No other runs; this one holds the folder until it is destroyed.
        HandedOver, ///< The running program has the request.
        /// The folder's lock is held by a program that cannot be asked: on another machine, or one that
        /// does not answer. This one holds the lock now, but another copy may be running.
        Shared,
    };

    explicit SingleInstance(const QDir& settingsFolder);
    ~SingleInstance();

    /// Waits a few seconds for a program on this machine that is just starting or ending.
    Outcome Claim(const QStringList& paths);

    /// Passes on the requests of later starts, each as one event. One without files has no paths.
    void OnRequest(EventGuard& guard, Callback<void(const QStringList&)> handler);

private:
    void Listen();
    bool Send(const QStringList& paths) const;
    bool HeldElsewhere() const;
    Outcome TakeOver();

    const QString serverName;
    QLockFile lock;
    std::unique_ptr<QLocalServer> server;
};
