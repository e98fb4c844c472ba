#include "Platform/Display/TextStyle.h"

#include <QFontMetricsF>

#include <algorithm>

QFont TextStyle::Font() const {
    constexpr double largestSize = 1000;
    // Chinese, Japanese and Korean come from the font that the package depends on, also where the system
    // would choose none, and so also in a PDF.
    QFont font;
    font.setFamilies({QStringLiteral("Open Sans"), QStringLiteral("WenQuanYi Zen Hei")});
    font.setPixelSize(size >= 1 ? qRound(std::min(size, largestSize)) : 1);
    font.setBold(bold);
    // Unhinted widths scale exactly, so text wraps alike at every zoom and on paper.
    font.setHintingPreference(QFont::PreferVerticalHinting);
    font.setStyleStrategy(QFont::NoSubpixelAntialias);
    return font;
}

double TextStyle::WidthOf(const QString& text) const {
    return QFontMetricsF(Font()).horizontalAdvance(text);
}
