#pragma once

#include "Platform/Signal.h"

#include <QImage>

class EventGuard;
class QWidget;
class Stage;

/// The program's one window: it shows the stage and feeds it with input.
class Window : public Owner {
public:
    Window(EventGuard& guard, QSize size);
    ~Window() override;

    Stage& GetStage() { return *stage; }

    void Show();
    /// For a host without a screen: the window is never shown, and only `Resize` changes its size.
    void KeepOffScreen() { offScreen = true; }
    void Maximize();
    /// Brings the window to the front, out of the task bar if need be.
    void Raise();
    void SetFullScreen(bool fullScreen);
    void Resize(QSize size);
    /// Lets the window shrink below the smallest layout to the room that a small screen has for it.
    void FitLeastSize(QSize room);
    void SetGeometry(const QRect& geometry);

    /// Puts what changed on the stage on the screen.
    void Present();
    /// What the user sees, native fields included, at `scale` pixels per stage unit.
    QImage Screenshot(double scale = 1);

    /// For the platform's own native controls.
    QWidget& NativeWidget();
    EventGuard& guard;

    Signal<> activated;
    Signal<> deactivated;
    /// The user wants to close the window. It stays open: a listener calls `Host::Quit` when ready.
    Signal<> closing;
    /// Minimised, maximised or restored.
    Signal<> displayStateChanged;
    Signal<bool> fullScreenChanged;

private:
    std::shared_ptr<Stage> stage;
    std::unique_ptr<QWidget> widget;
    bool offScreen = false;
};
