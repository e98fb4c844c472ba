/*
 * Runs the frame callback from a timer that slows down after two seconds without events and speeds
 * up at the next one.
 */
#include "Platform/FrameTimer.h"

#include <QCoreApplication>

namespace {

// Milliseconds.
constexpr int frameInterval = 16;
constexpr int restingInterval = 64;
constexpr int quietBeforeRest = 2000;

} // namespace

FrameTimer::FrameTimer(std::function<void()> frame) {
    timer.setTimerType(Qt::PreciseTimer);
    connect(&timer, &QTimer::timeout, this, [this, frame = std::move(frame)] {
        if (timer.interval() != restingInterval && sinceLastEvent.hasExpired(quietBeforeRest))
            timer.start(restingInterval);
        frame();
    });
    sinceLastEvent.start();
    timer.start(frameInterval);
    QCoreApplication::instance()->installEventFilter(this);
}

bool FrameTimer::eventFilter(QObject* /*receiver*/, QEvent* event) {
    // Timer events do not count, since the frame timer's own would otherwise restart the quiet
    // period at each tick and no rest would begin.
    if (event->type() != QEvent::Timer) {
        sinceLastEvent.start();
        if (timer.interval() != frameInterval)
            timer.start(frameInterval);
    }
    return false;
}
