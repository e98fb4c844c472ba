#pragma once

#include "Platform/Callback.h"

#include <QDir>
#include <QLockFile>
#include <QStringList>
#include <QTimer>

#include <optional>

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
        /// does not answer. Later starts hand over to this one, which takes the lock once it is free; but
        /// another copy may be running.
        Shared,
    };

    explicit SingleInstance(const QDir& settingsFolder);
    ~SingleInstance();

    /// Waits a few seconds for a program on this machine that is just starting or ending.
    Outcome Claim(const QStringList& paths);
    /// What was wrong with the folder's lock, for the program's log; empty when nothing was.
    const QString& LockTrouble() const { return lockTrouble; }

    /// Passes on the requests of later starts, each as one event. One without files has no paths.
    void OnRequest(EventGuard& guard, Callback<void(const QStringList&)> handler);

private:
    /// Device and inode: what tells one socket file from another of the same name.
    using FileId = std::pair<quint64, quint64>;

    void SetAsideOddLock();
    void Listen();
    bool Listening() const;
    bool Send(const QStringList& paths) const;
    bool HeldElsewhere() const;
    Outcome TakeOver();
    void Retake();

    const QString lockPath;
    const QString serverName;
    QLockFile lock;
    /// Whether `lock` may be used: false while something that is not a file is in its place.
    bool lockUsable = true;
    QString lockTrouble;
    std::unique_ptr<QLocalServer> server;
    /// Where later starts connect to, and the socket file that this one made there.
    QString socketPath;
    std::optional<FileId> socketFile;
    QTimer retake;
};
