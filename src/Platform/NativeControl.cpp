#include "Platform/NativeControl.h"

#include "Platform/Window.h"

#include <QWidget>

NativeControl::NativeControl(Window& window, std::unique_ptr<QWidget> control)
    : window(window), widget(control.release()) {
    widget->setParent(&window.NativeWidget());
    widget->setAttribute(Qt::WA_NoMousePropagation);
    // The stage around it is light whatever the desktop's theme is.
    QPalette palette(Qt::white, Qt::white);
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, QColor(0x1B2027));
    palette.setColor(QPalette::Highlight, QColor(0x2F7DE1));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Link, QColor(0x1F66C1));
    widget->setPalette(palette);
    widget->hide();
}

NativeControl::~NativeControl() {
    if (!widget)
        return;
    Hide();
    // The widget may be in the middle of the event that ends its owner.
    widget->deleteLater();
}

// The window deletes its widgets when it closes, so the widget may be gone before its control.

void NativeControl::Show() {
    if (QWidget* const control = widget) {
        control->show();
        control->raise();
    }
}

void NativeControl::Hide() {
    QWidget* const control = widget;
    if (!control)
        return;
    QWidget* const parent = control->parentWidget();
    if (parent && parent->focusWidget() == control)
        parent->setFocus();
    control->hide();
}

bool NativeControl::IsShown() const {
    const QWidget* const control = widget;
    return control && !control->isHidden();
}

void NativeControl::SetViewport(const QRectF& viewport) {
    if (QWidget* const control = widget)
        control->setGeometry(viewport.toRect());
}

QRectF NativeControl::Viewport() const {
    const QWidget* const control = widget;
    return control ? QRectF(control->geometry()) : QRectF();
}
