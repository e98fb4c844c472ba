#include "Platform/AllCores.h"

#include "Platform/HandOff.h"

#include <QLibraryInfo>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <exception>
#include <memory>
#include <utility>

namespace AllCores {

namespace {

/// Each new helper starts this many more before it works, so that waking the team, a system call for each
/// thread, is spread over the team and costs the caller no more than two.
constexpr int fanOut = 2;

/// One fork. Helpers that wake late keep it alive and find no part left, after the caller has returned.
struct Job {
    Job(std::size_t count, const std::function<void(std::size_t)>& work, int helpers)
        : count(count), work(work), unstarted(helpers) {}

    const std::size_t count;
    /// Called only for a part that was handed out, and the caller waits for each of those.
    const std::function<void(std::size_t)>& work;
    std::atomic<std::size_t> next = 0;
    std::atomic<std::size_t> finished = 0;
    std::atomic<int> unstarted;
    std::exception_ptr failure;
    std::atomic_flag failed;
};

void StartHelpers(const std::shared_ptr<Job>& job);

void Finish(Job& job) {
    if (job.finished.fetch_add(1) + 1 == job.count)
        job.finished.notify_all();
}

/// Runs parts until none is left. A part that throws counts as finished, and the first failure is kept.
void TakeParts(Job& job) {
    for (std::size_t part; (part = job.next++) < job.count;) {
        try {
            job.work(part);
        } catch (...) {
            if (!job.failed.test_and_set())
                job.failure = std::current_exception();
        }
        Finish(job);
    }
}

void StartHelpers(const std::shared_ptr<Job>& job) {
    QThreadPool& pool = *QThreadPool::globalInstance();
    for (int i = 0; i < fanOut && job->next < job->count && job->unstarted.fetch_sub(1) > 0; ++i) {
        HandOff::Start(pool, [job] {
            StartHelpers(job);
            TakeParts(*job);
        });
    }
}

} // namespace

bool CanShareOut() {
    const QThreadPool& pool = *QThreadPool::globalInstance();
    return pool.maxThreadCount() > 1 && !pool.contains(QThread::currentThread());
}

bool QtFillsOnThePool() {
    // Measured on 6.4 only; any other is taken to keep a pool of its own, which can only cost speed.
    static const bool onThePool = QLibraryInfo::version() < QVersionNumber(6, 5);
    return onThePool;
}

void Run(std::size_t count, const std::function<void(std::size_t)>& work, Caller caller) {
    if (count <= 1 || !CanShareOut() || (caller == Caller::Waits && !QtFillsOnThePool())) {
        for (std::size_t part = 0; part < count; ++part)
            work(part);
        return;
    }
    // Mostly the caller takes parts too: it would only wait otherwise, and no part waits for a thread that
    // is slow to wake.
    const auto threads = static_cast<std::size_t>(QThreadPool::globalInstance()->maxThreadCount());
    const bool works = caller == Caller::Works;
    const auto job =
        std::make_shared<Job>(count, work, static_cast<int>(std::min(threads, count) - (works ? 1 : 0)));
    StartHelpers(job);
    if (works)
        TakeParts(*job);
    for (std::size_t done = job->finished; done != count; done = job->finished)
        job->finished.wait(done);
    // Taken out, so that it ends with its catching here and not with a helper that wakes late and drops
    // the job last.
    if (std::exception_ptr failure = std::exchange(job->failure, nullptr))
        std::rethrow_exception(failure);
}

void ForEach(std::size_t count, std::size_t perPart, const std::function<void(std::size_t)>& work) {
    Run((count + perPart - 1) / perPart, [&](std::size_t part) {
        const std::size_t end = std::min(count, (part + 1) * perPart);
        for (std::size_t index = part * perPart; index < end; ++index)
            work(index);
    });
}

} // namespace AllCores
