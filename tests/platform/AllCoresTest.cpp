/*
 * Checks that AllCores::Run carries out each part exactly once, on the threads it may use, and has
 * finished when it returns. The parameterised test sets the size of the global pool, shares parts
 * out from the test's thread or from a pooled one, and lets a Record note who ran what. Two
 * further tests cover a part that throws and many short runs in a row.
 */
#include "Platform/AllCores.h"
#include "Platform/HandOff.h"

#include <QThread>
#include <QThreadPool>

#include <gmock/gmock.h>

#include <atomic>
#include <mutex>
#include <set>
#include <stdexcept>
#include <vector>

namespace {

struct Sharing {
    const char* name;
    std::size_t parts;
    /// 0 keeps the pool as it is.
    int poolThreads;
    bool fromPooledThread;
    AllCores::Caller caller = AllCores::Caller::Works;
};

/// Which threads ran which parts.
struct Record {
    // Atomics can be neither copied nor moved, so the vector gets its full size at construction
    // and must not grow.
    std::vector<std::atomic<int>> runs;
    std::mutex mutex;
    std::set<QThread*> threads;

    explicit Record(std::size_t parts) : runs(parts) {}

    void Note(std::size_t part) {
        ++runs.at(part);
        // The counters are atomic, but the set is shared by all threads and needs the lock.
        const std::scoped_lock lock(mutex);
        threads.insert(QThread::currentThread());
    }
};

class SharedOut : public testing::TestWithParam<Sharing> {
protected:
    // The pool belongs to the whole process, so its size is noted here and put back in TearDown
    // for the tests that follow.
    void SetUp() override { threads = QThreadPool::globalInstance()->maxThreadCount(); }
    void TearDown() override { QThreadPool::globalInstance()->setMaxThreadCount(threads); }

    int threads = 0;
};

TEST_P(SharedOut, RunsEveryPartOnceBeforeItReturns) {
    const Sharing& sharing = GetParam();
    QThreadPool& pool = *QThreadPool::globalInstance();
    if (sharing.poolThreads > 0)
        pool.setMaxThreadCount(sharing.poolThreads);
    Record record(sharing.parts);
    QThread* caller = QThread::currentThread();
    const auto share = [&] {
        // The sharing may itself run on a pooled thread, which is then the caller.
        caller = QThread::currentThread();
        AllCores::Run(
            sharing.parts, [&](std::size_t part) { record.Note(part); }, sharing.caller);
        // Looked at as soon as Run returns, this shows that no part is still outstanding; the same
        // check further down would catch one that ran again later.
        for (const std::atomic<int>& runs : record.runs)
            EXPECT_EQ(runs, 1);
    };
    if (sharing.fromPooledThread) {
        HandOff::Start(pool, share);
        // The task uses locals of this test by reference, so the test must not go on before it has
        // ended.
        HandOff::WaitForDone(pool);
    } else {
        share();
    }

    for (const std::atomic<int>& runs : record.runs)
        EXPECT_EQ(runs, 1);
    if (sharing.parts == 0) {
        // One part, a pooled caller or a pool of one thread leave all work to the caller, and so
        // does a waiting caller where Qt does not fill on the pool. With a waiting caller
        // otherwise, only other threads may appear. For a working caller with helpers nothing is
        // claimed, as who gets a part is a matter of timing.
        EXPECT_THAT(record.threads, testing::IsEmpty());
    } else if (sharing.parts == 1 || sharing.fromPooledThread || pool.maxThreadCount() == 1 ||
               (sharing.caller == AllCores::Caller::Waits && !AllCores::QtFillsOnThePool())) {
        EXPECT_THAT(record.threads, testing::ElementsAre(caller));
    } else if (sharing.caller == AllCores::Caller::Waits) {
        EXPECT_THAT(record.threads, testing::Not(testing::Contains(caller)));
    }
}

INSTANTIATE_TEST_SUITE_P(
    AllCores, SharedOut,
    testing::Values(Sharing{"NoPart", 0, 0, false}, Sharing{"OnePart", 1, 0, false},
                    Sharing{"MorePartsThanThreads", 1000, 3, false},
                    Sharing{"FewerPartsThanThreads", 2, 8, false}, Sharing{"OnAOneThreadPool", 50, 1, false},
                    Sharing{"FromAPooledThread", 50, 4, true},
                    Sharing{"WhileTheCallerWaits", 1000, 3, false, AllCores::Caller::Waits},
                    Sharing{"WaitingOnAOneThreadPool", 50, 1, false, AllCores::Caller::Waits}),
    [](const testing::TestParamInfo<Sharing>& info) { return info.param.name; });

TEST(AllCores, AFailingPartIsReportedOnceTheOthersHaveEnded) {
    std::atomic<int> ended = 0;
    EXPECT_THROW(AllCores::Run(64,
                               [&](std::size_t part) {
                                   if (part == 5)
                                       throw std::runtime_error("Out of luck");
                                   // Keeps the other parts busy for a while, so that some are
                                   // likely to be unfinished when part 5 throws. All 63 must have
                                   // ended before the exception comes out.
                                   QThread::usleep(200);
                                   ++ended;
                               }),
                 std::runtime_error);
    EXPECT_EQ(ended, 63);
}

TEST(AllCores, ManyShortForksLeaveNothingBehind) {
    // Helpers that wake after a fork has ended must find nothing to do, and nothing that has gone.
    for (int round = 0; round < 2000; ++round) {
        // Gone at the end of the round, so a helper that came late would write to freed memory.
        std::vector<int> done(3);
        AllCores::Run(done.size(), [&](std::size_t part) { done[part] = round; });
        ASSERT_THAT(done, testing::Each(round));
    }
}

} // namespace
