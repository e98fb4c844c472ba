#pragma once

#include <QElapsedTimer>
#include <QTimer>

#include <functional>

/// Calls for a frame sixty times a second, and less often while the program has been left alone: merely
/// waking up is most of what an idle program costs. Any input, painting or reply ends the rest at once.
class FrameTimer : public QObject {
public:
    explicit FrameTimer(std::function<void()> frame);

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    QTimer timer;
    QElapsedTimer sinceLastEvent;
};
