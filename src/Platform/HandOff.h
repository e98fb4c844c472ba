#pragma once

#include <QRunnable>
#include <QThreadPool>

#if defined(__SANITIZE_THREAD__)
#include <sanitizer/tsan_interface.h>
#endif

#include <utility>

/// Handing tasks to a QThreadPool. Qt's libraries are not built for the thread sanitizer, which so cannot
/// see that a task runs after it was handed over, and would report everything the task reads of what the
/// giver wrote before. Outside that build these cost nothing.
namespace HandOff {

/// What the calling thread did so far happens before what a thread does after `Take` with the same key.
inline void Give([[maybe_unused]] const void* key) {
#if defined(__SANITIZE_THREAD__)
    __tsan_release(const_cast<void*>(key));
#endif
}

inline void Take([[maybe_unused]] const void* key) {
#if defined(__SANITIZE_THREAD__)
    __tsan_acquire(const_cast<void*>(key));
#endif
}

/// Given by every task that `Start` started, once it has ended.
inline char ended;

/// `pool.start(task)`, ordered so. The key is of the place that starts the task, not of the task, which the
/// pool reads before the task can take. The runnable is whole before it is given, so that nothing the pool
/// runs reads what was written after.
template <class Task>
void Start(QThreadPool& pool, Task task, int priority = 0) {
    static char key;
    class Runnable final : public QRunnable {
    public:
        explicit Runnable(Task task) : task(std::move(task)) {}
        void run() override {
            Take(&key);
            task();
            Give(&ended);
        }

    private:
        Task task;
    };
    auto* runnable = new Runnable(std::move(task));
    Give(&key);
    pool.start(runnable, priority);
}

/// `pool.waitForDone()`, after which what the tasks did happens before what the caller does.
inline void WaitForDone(QThreadPool& pool) {
    pool.waitForDone();
    Take(&ended);
}

} // namespace HandOff
