#pragma once

#include "Platform/NativeControl.h"
#include "Platform/Signal.h"

#include <QUrl>

/// Shows a page of HTML. It runs no script and loads no file or address.
class HtmlView : public NativeControl {
public:
    /// `scale` is the number of stage units to one pixel of the page.
    HtmlView(Window& window, double scale);

    void LoadString(const QString& html);
    QString PlainText() const;

    /// The user clicked an http, https or mailto link.
    Signal<const QUrl&> linkClicked;

private:
    const double scale;
};
