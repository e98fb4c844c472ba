#include "Platform/Display/PaintQueue.h"

#include "Platform/HandOff.h"

#include <QPainter>
#include <QThread>
#include <QThreadPool>

#include <future>

namespace {

/// Fewer strokes are not worth waking a thread.
constexpr size_t shortestPooledRun = 3;

} // namespace

void PaintQueue::Add(const QTransform& transform, double opacity, Stroke stroke) {
    entries.push_back({transform, opacity, std::move(stroke)});
}

void PaintQueue::Flush() {
    if (entries.size() < shortestPooledRun)
        PaintEntries();
    else
        RunPooled([this] { PaintEntries(); });
    entries.clear();
}

void PaintQueue::RunPooled(std::function<void()> painting) {
    // A band of the canvas is painted there already, and waiting for another would block the pool.
    if (QThreadPool::globalInstance()->contains(QThread::currentThread())) {
        painting();
        return;
    }
    const auto task = std::make_shared<std::packaged_task<void()>>(std::move(painting));
    std::future<void> done = task->get_future();
    HandOff::Start(*QThreadPool::globalInstance(), [task] { (*task)(); });
    done.get();
}

void PaintQueue::PaintEntries() {
    for (const Entry& entry : entries) {
        painter.setWorldTransform(entry.transform);
        painter.setOpacity(entry.opacity);
        entry.stroke(painter);
    }
}
