#pragma once

#include "Platform/Owner.h"

#include <QPointer>
#include <QRectF>

class QWidget;
class Window;

/// A control of the window system that lies over the stage and takes the input inside its viewport.
class NativeControl : public Owner {
public:
    ~NativeControl() override;

    void Show();
    void Hide();
    bool IsShown() const;

    /// In stage coordinates.
    void SetViewport(const QRectF& viewport);
    QRectF Viewport() const;

protected:
    /// Takes over the widget, hidden.
    NativeControl(Window& window, std::unique_ptr<QWidget> control);

    Window& window;
    QPointer<QWidget> widget;
};
