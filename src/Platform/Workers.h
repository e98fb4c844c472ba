#pragma once

#include "Platform/Callback.h"

#include <future>
#include <list>

class EventGuard;
class QThreadPool;

/// Does pure work on other threads, and hands the results to the program's thread before a later frame.
class Workers {
public:
    explicit Workers(EventGuard& guard);
    /// Drops the work that has not begun and waits for the rest.
    ~Workers();

    /// `work` must touch nothing but what it captured by value. What it throws is thrown in place of the
    /// call to `done`.
    template <class Work, class Result = std::invoke_result_t<Work>>
    void Run(Work work, Callback<void(const std::type_identity_t<Result>&)> done) {
        const auto task = std::make_shared<std::packaged_task<Result()>>(std::move(work));
        Start([task] { (*task)(); }, [result = task->get_future().share(), done] { done(result.get()); });
    }

    void DeliverFinished();
    /// Blocks until all work is finished; delivers nothing.
    void WaitForAll();

private:
    struct Job {
        std::future<void> finished;
        std::function<void()> deliver;
    };

    void Start(std::function<void()> work, std::function<void()> deliver);

    EventGuard& guard;
    std::unique_ptr<QThreadPool> pool;
    std::list<Job> jobs;
};
