/*
 * Joins one native Qt widget to the Stage that draws the program and takes its input. StageWidget
 * turns mouse, key, wheel and pinch events into calls on the stage, and changes of the window into
 * the Window's signals, emitted inside the EventGuard. Painting goes the other way: Present takes
 * the stage's damage and requests an update, and the paint event that follows lets the stage draw
 * that region. The stage learns its size and pixel ratio from the widget.
 */
#include "Platform/Window.h"

#include "Platform/Display/Stage.h"
#include "Platform/EventGuard.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGestureEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QThread>
#include <QWidget>
#include <QWindow>

namespace {

constexpr double wheelUnitsPerDelta = 40;
constexpr std::chrono::milliseconds maximizePatience{500};
/// The smallest tablet's layout, which every screen has been laid out for.
constexpr QSize smallestWindow(800, 480);
constexpr Qt::MouseButtons pointerButtons = Qt::LeftButton | Qt::RightButton;

/// Turns the window system's events into those of the stage and the window.
class StageWidget : public QWidget {
public:
    explicit StageWidget(Window& owner) : owner(owner), stage(owner.GetStage()) {
        setWindowTitle("Plotvane");
        // Qt then clears nothing before a paint event, so the stage has to cover the whole region
        // that it is asked to paint.
        setAttribute(Qt::WA_OpaquePaintEvent);
        // Right clicks then arrive as ordinary mouse events.
        setContextMenuPolicy(Qt::PreventContextMenu);
        // A click on the stage takes the focus out of a text field.
        setFocusPolicy(Qt::ClickFocus);
        // Without it, moves would arrive only while a button is held.
        setMouseTracking(true);
        setMinimumSize(smallestWindow);
        grabGesture(Qt::PinchGesture);
    }

protected:
    bool event(QEvent* event) override {
        switch (event->type()) {
        case QEvent::WindowActivate: Announce(owner.activated); break;
        case QEvent::WindowDeactivate: Announce(owner.deactivated); break;
        case QEvent::WindowStateChange: StateChanged(*static_cast<QWindowStateChangeEvent*>(event)); break;
        case QEvent::Leave: stage.PointerGone(); break;
        // Both kinds of pinch end here; the events above still go on to QWidget, which needs them
        // for its own state.
        case QEvent::Gesture: TouchPinch(*static_cast<QGestureEvent*>(event)); return true;
        case QEvent::NativeGesture: TouchpadPinch(*static_cast<QNativeGestureEvent*>(event)); return true;
        default: break;
        }
        return QWidget::event(event);
    }

    void paintEvent(QPaintEvent* event) override {
        owner.guard.Run([&] {
            // The window system may ask between two frames; what changed since is painted next.
            if (const QRegion rest = stage.TakeDamage() - event->region(); !rest.isEmpty())
                update(rest);
            QPainter painter(this);
            stage.PaintRegion(painter, event->region());
        });
    }

    void resizeEvent(QResizeEvent*) override { stage.Resize(size(), devicePixelRatioF()); }

    // The window manager tells the frame's size only once the window shows, and it may move to a screen of
    // another size.
    void moveEvent(QMoveEvent*) override { FitScreen(); }

public:
    void FitScreen() {
        const QWindow* handle = windowHandle();
        // There is no native window before the first show, and so no screen or frame to measure.
        if (!handle || !handle->screen() || !isVisible())
            return;
        const QMargins frame = handle->frameMargins();
        const QSize room = handle->screen()->availableGeometry().size() -
                           QSize(frame.left() + frame.right(), frame.top() + frame.bottom());
        FitLeastSize(room);
    }

    void FitLeastSize(QSize room) {
        // A room of 1024 by 440 lowers the least size to 800 by 440. The floor of 1 covers a frame
        // that leaves no room at all.
        const QSize least = smallestWindow.boundedTo(room.expandedTo({1, 1}));
        if (minimumSize() != least)
            setMinimumSize(least);
    }

protected:
    // Refuses the close, so the window stays until a listener of `closing` acts.
    void closeEvent(QCloseEvent* event) override {
        event->ignore();
        Announce(owner.closing);
    }

    // A second button during a press is no new press.
    void mousePressEvent(QMouseEvent* event) override { Press(*event, /*doubleClick=*/false); }
    void mouseDoubleClickEvent(QMouseEvent* event) override { Press(*event, /*doubleClick=*/true); }

    void mouseReleaseEvent(QMouseEvent* event) override {
        // On a release, `buttons` holds what is still down. With left and right pressed, only the
        // second release ends the press.
        if (pointerButtons.testFlag(event->button()) && !(event->buttons() & pointerButtons))
            stage.PointerUp(event->position());
    }

    void mouseMoveEvent(QMouseEvent* event) override { stage.PointerMove(event->position()); }

    void wheelEvent(QWheelEvent* event) override {
        // A usual wheel notch of 120 units gives 3. Purely sideways scrolling is skipped.
        if (event->angleDelta().y() != 0)
            stage.Wheel({event->position(), event->angleDelta().y() / wheelUnitsPerDelta});
    }

    void keyPressEvent(QKeyEvent* event) override { stage.KeyDown({event->key(), event->modifiers()}); }

private:
    void Press(const QMouseEvent& event, bool doubleClick) {
        // On a press, `buttons` already includes the new button, so the two are equal only when it
        // is the sole one down. A middle button never matches, as the mask removes it.
        if ((event.buttons() & pointerButtons) == event.button())
            stage.PointerDown(event.position(), doubleClick);
    }

    template <class... Args>
    void Announce(const Signal<Args...>& signal, Args... args) {
        owner.guard.Run([&] { signal.Emit(args...); });
    }

    void StateChanged(const QWindowStateChangeEvent& event) {
        // The event brings the old state and the widget already has the new one. Changes that
        // leave full screen as it was, such as maximizing, go to the other signal.
        if (event.oldState().testFlag(Qt::WindowFullScreen) != isFullScreen())
            Announce(owner.fullScreenChanged, isFullScreen());
        else
            Announce(owner.displayStateChanged);
    }

    void TouchPinch(const QGestureEvent& event) {
        const auto* pinch = static_cast<QPinchGesture*>(event.gesture(Qt::PinchGesture));
        // `scaleFactor` is the change since the last event, not since the pinch began. Steps that
        // only move or rotate are skipped.
        if (pinch && pinch->changeFlags().testFlag(QPinchGesture::ScaleFactorChanged))
            stage.Pinch({mapFromGlobal(pinch->centerPoint()), pinch->scaleFactor(), pinch->scaleFactor()});
    }

    void TouchpadPinch(const QNativeGestureEvent& event) {
        // The value is an increment: 0.05 becomes a factor of 1.05.
        if (event.gestureType() == Qt::ZoomNativeGesture)
            stage.Pinch({event.position(), 1 + event.value(), 1 + event.value()});
    }

    Window& owner;
    Stage& stage;
};

} // namespace

// StageWidget asks this window for its stage while it is being built, so the stage must be created
// first.
Window::Window(EventGuard& guard, QSize size)
    : guard(guard),
      stage(std::make_shared<Stage>(guard, size)),
      widget(std::make_unique<StageWidget>(*this)) {
    widget->resize(size);
}

Window::~Window() {
    // Hiding a window sends events that nobody may hear any more.
    activated = deactivated = displayStateChanged = {};
}

void Window::Show() {
    // Creates the native window, which both FitScreen and `windowHandle` below depend on.
    widget->show();
    static_cast<StageWidget&>(*widget).FitScreen();
    // Qt's -geometry argument has sized the native window, which the widget would learn only later.
    widget->resize(widget->windowHandle()->size());
    // A resize to the same size sends no event, so the stage is told directly.
    stage->Resize(widget->size(), widget->devicePixelRatioF());
}

void Window::Maximize() {
    if (offScreen || widget->isMaximized())
        return;
    // The wait ends at the first change of size or after half a second, as a window that already
    // fills the screen would never change.
    const QSize before = widget->size();
    widget->showMaximized();
    // The window manager answers later, and that resize would close whatever start-up has asked by then.
    for (const QDeadlineTimer deadline(maximizePatience);
         widget->size() == before && !deadline.hasExpired();) {
        // Clicks and keys stay queued until the wait is over, so no input is handled in the middle
        // of this call.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QThread::msleep(1);
    }
}

void Window::Raise() {
    // Clears only the minimized state, so a maximized or full-screen window comes back as such.
    widget->setWindowState(widget->windowState() & ~Qt::WindowMinimized);
    widget->raise();
    widget->activateWindow();
}

void Window::SetFullScreen(bool fullScreen) {
    widget->setWindowState(widget->windowState().setFlag(Qt::WindowFullScreen, fullScreen));
}

void Window::Resize(QSize size) {
    widget->resize(size);
    // A hidden widget gets its resize event only when shown, so the stage is told now. It gets the
    // widget's size because the least size may have enlarged the one asked for.
    stage->Resize(widget->size(), stage->PixelRatio());
}

void Window::FitLeastSize(QSize room) {
    static_cast<StageWidget&>(*widget).FitLeastSize(room);
}

void Window::SetGeometry(const QRect& geometry) {
    widget->move(geometry.topLeft());
    Resize(geometry.size());
}

void Window::Present() {
    if (widget->isVisible()) // It may have moved to a screen of another density.
        stage->Resize(widget->size(), widget->devicePixelRatioF());
    // This only schedules painting; Qt merges several requests into one paint event.
    if (const QRegion damage = stage->TakeDamage(); !damage.isEmpty())
        widget->update(damage);
}

QImage Window::Screenshot(double scale) {
    // The snapshot holds what the stage draws; native controls are separate widgets and are
    // rendered on top.
    QImage image = stage->Snapshot(stage->Rect(), scale);
    QPainter painter(&image);
    // Direct children are enough, since `render` draws their own children with them.
    for (auto* control : widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // `isVisible` would be false for every control while the window itself is not shown.
        if (!control->isHidden())
            control->render(&painter, control->pos());
    }
    // The painter must let go of the image before it is returned.
    painter.end();
    return image;
}

QWidget& Window::NativeWidget() {
    return *widget;
}
