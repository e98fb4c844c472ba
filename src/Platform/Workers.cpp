/*
 * Runs work on a thread pool and delivers the results on the thread that calls DeliverFinished. A
 * started job waits in one list until its future is ready, so a slow job holds up no later one.
 * The list has no lock: starting, delivering and waiting belong on one thread.
 */
#include "Platform/Workers.h"

#include "Platform/EventGuard.h"
#include "Platform/HandOff.h"

#include <QThreadPool>

Workers::Workers(EventGuard& guard) : guard(guard), pool(std::make_unique<QThreadPool>()) {}

Workers::~Workers() {
    // Only empties the queue. The pool's own destructor then waits for the jobs still running.
    pool->clear();
}

void Workers::Start(std::function<void()> work, std::function<void()> deliver) {
    const auto task = std::make_shared<std::packaged_task<void()>>(std::move(work));
    jobs.push_back({task->get_future(), std::move(deliver)});
    HandOff::Start(*pool, [task] { (*task)(); });
}

void Workers::DeliverFinished() {
    // Taken out first, so that work which a delivery starts is not delivered in the same turn.
    std::list<Job> finished;
    for (auto next = jobs.begin(); next != jobs.end();) {
        const auto job = next++;
        if (job->finished.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
            finished.splice(finished.end(), jobs, job);
    }
    for (const Job& job : finished)
        guard.Run(job.deliver);
}

void Workers::WaitForAll() {
    for (const Job& job : jobs)
        job.finished.wait();
}
