#include "Platform/AllCores.h"

#include <QThread>
#include <QThreadPool>

#include <atomic>
#include <latch>

namespace AllCores {

bool CanShareOut() {
    const QThreadPool& pool = *QThreadPool::globalInstance();
    return pool.maxThreadCount() > 1 && !pool.contains(QThread::currentThread());
}

void Run(std::size_t count, const std::function<void(std::size_t)>& work) {
    QThreadPool& pool = *QThreadPool::globalInstance();
    std::atomic<std::size_t> next = 0;
    const auto helpers = static_cast<std::ptrdiff_t>(std::min<std::size_t>(pool.maxThreadCount(), count));
    std::latch done(helpers);
    for (std::ptrdiff_t i = 0; i < helpers; ++i) {
        pool.start([&] {
            for (std::size_t part; (part = next++) < count;)
                work(part);
            done.count_down();
        });
    }
    done.wait();
}

} // namespace AllCores
