#pragma once

#include "Platform/Display/Group.h"

class Label;
class Shape;

/// A rounded button with a caption, for a dark or a light ground. Its press and release go no further.
class PushButton : public Group {
public:
    PushButton(const QString& caption, double width, double height, double fontSize);

    const QString& Caption() const;
    void SetCaption(const QString& caption);
    void Resize(double width, double height);

    /// An emphasised button is filled with its accent colour.
    void SetEmphasized(bool emphasize);
    void SetAccentColor(const QColor& color);

    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool enable);

    Signal<> clicked;

private:
    enum class State { Normal, Hovered, Pressed };

    void SetState(State newState);
    void Redraw();

    Shape& face;
    Label& label;
    double fontSize;
    QColor accentColor{0x2F7DE1};
    State state = State::Normal;
    bool emphasized = false;
    bool enabled = true;
};
