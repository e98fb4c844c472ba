#pragma once

#include <QColor>

class QFont;

enum class TextAlign { Left, Center, Right };

/// How text is set in the program's font. One line is `1.04 x size` high with its baseline at
/// `0.8 x size`; each further line adds `lineHeight x size`.
struct TextStyle {
    /// Rounded to whole pixels.
    double size = 12;
    bool bold = false;
    QColor color = Qt::black;
    TextAlign align = TextAlign::Left;
    double lineHeight = 1.2;

    QFont Font() const;
    /// The width of a text on one line.
    double WidthOf(const QString& text) const;

    bool operator==(const TextStyle&) const = default;
};
