/*
 * Starts several SingleInstance objects on one folder within a single process and checks how each
 * Claim ends: First for the one that takes the folder, HandedOver when a running one accepts the
 * request, Shared when a start goes on beside a lock that names another machine. The lock is the
 * .running file in the folder, and the socket through which a copy is asked lies under TMPDIR. The
 * tests disturb both: they overwrite the lock, remove the socket, or put something other than a
 * file in the lock's place.
 */
#include "Platform/SingleInstance.h"
#include "Platform/EventGuard.h"
#include "Platform/SafeFile.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <future>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using Outcome = SingleInstance::Outcome;

/// Sockets are made in a folder of the test's own, where it can play the cleaner of temporary files.
class SocketFolder {
public:
    // The members are initialised before the body runs, so before holds the value from outside.
    SocketFolder() : before(qgetenv("TMPDIR")) { qputenv("TMPDIR", folder.path().toUtf8()); }
    // A null value means that the variable was not set at all, which is not the same as set to an
    // empty text, so it is removed again.
    ~SocketFolder() {
        if (before.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", before);
    }

    void Clean() const {
        const QDir sockets(folder.path());
        // QDir::System is needed for sockets to be listed at all; without it the folder would look
        // empty.
        for (const QString& name : sockets.entryList(QDir::System | QDir::Files | QDir::Hidden))
            ASSERT_TRUE(QFile::remove(sockets.filePath(name))) << name.toStdString();
    }

private:
    const QTemporaryDir folder;
    const QByteArray before;
};

/// The lock as a program on another machine leaves it, or one started before this machine was renamed,
/// written in place so that its holder still holds it.
void WriteForeignLock(const QDir& folder) {
    QFile lock(folder.filePath(".running"));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The ending makes the name differ from this machine's, whatever that is.
    const QString elsewhere = QSysInfo::machineHostName() + "-other";
    ASSERT_GT(lock.write(("4242\nplotvane\n" + elsewhere + "\n0123456789abcdef\n").toUtf8()), 0);
}

TEST(SingleInstance, ALiveCopyTakesOverAndALockFromAnotherMachineStopsNoStart) {
    const QTemporaryDir home;
    const QDir folder(home.path());
    {
        // The block ends both copies before the lock is overwritten, so that nobody is left to
        // answer the start after it.
        SingleInstance running(folder);
        ASSERT_EQ(running.Claim({}), Outcome::First);
        SingleInstance later(folder);
        EXPECT_EQ(later.Claim({"/Scenes/Take.qmr"}), Outcome::HandedOver);
    }

    WriteForeignLock(folder);
    SingleInstance started(folder);
    EXPECT_EQ(started.Claim({}), Outcome::Shared);
    SingleInstance next(folder);
    EXPECT_EQ(next.Claim({}), Outcome::HandedOver) << "the copy that started holds the folder";
}

TEST(SingleInstance, ACopyBesideOneThatCannotBeAskedKeepsLaterStartsAndTheFolderOnceThatOneEnds) {
    const QTemporaryDir home;
    const QDir folder(home.path());
    // Declared before the first copy, so that TMPDIR is already changed when a socket is made and
    // is restored only after the copies are gone.
    const SocketFolder sockets;
    auto owner = std::make_unique<SingleInstance>(folder);
    ASSERT_EQ(owner->Claim({}), Outcome::First);
    // Its socket was cleaned away, and its lock names the machine as it was called when it started.
    sockets.Clean();
    WriteForeignLock(folder);
    // With the socket gone and a foreign name in the lock, this start can neither ask the owner
    // nor tell that it runs here, so it goes on beside it.
    SingleInstance beside(folder);
    ASSERT_EQ(beside.Claim({}), Outcome::Shared);
    EventGuard guard;
    const Owner receiver;
    QStringList received;
    beside.OnRequest(guard, receiver.Bind([&](const QStringList& paths) { received = paths; }));

    // The owner ends while the other copy is listening. Its tidying up must not take away what
    // that copy needs to be found.
    owner.reset();
    SingleInstance next(folder);
    ASSERT_EQ(next.Claim({"/Scenes/Take.qmr"}), Outcome::HandedOver)
        << "the owner removed the socket beside it";
    // WaitForMoreEvents blocks until an event comes. The timer sends one every 10 ms, so that the
    // deadline is looked at even when no request arrives.
    QTimer heartbeat;
    heartbeat.start(10);
    for (const QDeadlineTimer deadline(20'000); received.isEmpty() && !deadline.hasExpired();)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    EXPECT_EQ(received, QStringList{"/Scenes/Take.qmr"});
    EXPECT_TRUE(QFileInfo(folder.filePath(".running")).isFile()) << "the copy beside holds the folder now";
}

// What one start came to: its outcome, whether a plain file stood in the lock's place while it
// ran, and what it had to say about the lock.
struct Start {
    Outcome outcome;
    bool locked;
    QString lockTrouble;
};

/// Claims the folder on a thread of its own, so that a start that hangs fails the test instead of holding
/// it up.
std::optional<Start> StartIn(const QDir& folder) {
    // Shared with the thread, which also has its own copy of the folder: a thread that hangs
    // outlives this call and must not refer to its locals.
    const auto promise = std::make_shared<std::promise<Start>>();
    std::future<Start> start = promise->get_future();
    QThread* const thread = QThread::create([folder, promise] {
        SingleInstance instance(folder);
        const Outcome outcome = instance.Claim({});
        // Looked at while the instance still exists. isFile follows links, so a link to a file has
        // to be ruled out separately.
        const QFileInfo lock(folder.filePath(".running"));
        promise->set_value({outcome, lock.isFile() && !lock.isSymLink(), instance.LockTrouble()});
    });
    thread->start();
    // One that hangs is left to the end of the test program.
    if (start.wait_for(std::chrono::seconds(20)) != std::future_status::ready)
        return std::nullopt;
    // A QThread must not be deleted while it runs, and the promise may be fulfilled a little
    // before the thread ends.
    thread->wait();
    delete thread;
    return start.get();
}

TEST(SingleInstance, WhatIsNotAFileInTheLocksPlaceIsSetAsideOnceAndHoldsUpNoStart) {
    const struct {
        const char* what;
        // Puts the entry in the lock's place and tells whether that worked.
        std::function<bool(const QString& lock, const QDir& home)> make;
    } entries[] = {
        {"a pipe",
         [](const QString& lock, const QDir&) { return mkfifo(QFile::encodeName(lock), 0600) == 0; }},
        {"a link to an endless device",
         [](const QString& lock, const QDir&) { return QFile::link("/dev/zero", lock); }},
        {"a folder",
         [](const QString& lock, const QDir&) {
             // The file inside makes the folder one that is not empty, and shows later that its
             // content was kept.
             return QDir().mkpath(lock) && !SafeFile::Write(lock + "/kept.txt", "the user's own");
         }},
        {"a link that leads nowhere",
         [](const QString& lock, const QDir& home) { return QFile::link(home.filePath("gone"), lock); }},
    };
    for (const auto& entry : entries) {
        SCOPED_TRACE(entry.what);
        const QTemporaryDir home;
        const QDir folder(home.path());
        const QString lock = folder.filePath(".running");
        ASSERT_TRUE(entry.make(lock, folder));

        const std::optional<Start> first = StartIn(folder);
        // Goes on to the next entry rather than ending the test, so that one kind that hangs does
        // not hide the results of the others.
        if (!first) {
            ADD_FAILURE() << "the start hangs";
            continue;
        }
        EXPECT_EQ(first->outcome, Outcome::First);
        EXPECT_TRUE(first->locked);
        EXPECT_TRUE(first->lockTrouble.contains(QDir::toNativeSeparators(lock) + "\" was not a file"))
            << first->lockTrouble.toStdString();
        const QFileInfo aside(lock + " (set aside)");
        // exists follows a link and is false for one that leads nowhere, so the link itself is
        // asked for as well.
        EXPECT_TRUE(aside.exists() || aside.isSymLink());
        if (entry.what == std::string("a folder")) {
            EXPECT_TRUE(QFile::exists(aside.filePath() + "/kept.txt"));
        }

        // The odd entry is out of the way by now, so a second start has nothing to set aside and
        // nothing to report.
        const std::optional<Start> next = StartIn(folder);
        ASSERT_TRUE(next);
        EXPECT_EQ(next->outcome, Outcome::First);
        EXPECT_EQ(next->lockTrouble, "");
    }
}

} // namespace
