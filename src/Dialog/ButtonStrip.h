#pragma once

#include "Platform/Display/PushButton.h"

#include <QStringList>

/// A button's title with, where it is not the usual one, its width in layout units.
struct ButtonSpec {
    ButtonSpec(const char* title, std::optional<double> width = {}) : title(title), width(width) {}
    ButtonSpec(QString title, std::optional<double> width = {}) : title(std::move(title)), width(width) {}

    QString title;
    std::optional<double> width;
};

/// Push buttons side by side, as every kind of dialog shows them.
class ButtonStrip : public Group {
public:
    /// In layout units.
    static constexpr double buttonHeight = 33;
    static constexpr double buttonSpacing = 14;

    explicit ButtonStrip(double localScale) : localScale(localScale) {}

    PushButton& RegisterButton(const QString& title, double widthInUnits);
    /// Narrows all buttons alike if, `spacing` pixels apart, they need more than `width`.
    void ShrinkToFit(double width, double spacing);
    /// Centres the buttons within `width`, `spacing` pixels apart.
    void Arrange(double width, double spacing);

    /// As a click on it would; nothing when it is disabled.
    void PressFirstButton();

    /// Gives the position of the first registered title that equals the button's present caption,
    /// or -1, and the button.
    Signal<int, PushButton&> pressed;

private:
    double ButtonsWidth() const;
    double GapsWidth(double spacing) const { return spacing * (ChildCount() - 1); }

    double localScale;
    QStringList buttonTitles;
};
