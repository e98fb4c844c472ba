/*
 * Fits text to a width by measuring it at falling font sizes, and measures wrapped text with a
 * temporary label.
 */
#include "Dialog/TextFitting.h"

#include "Platform/Display/Label.h"

#include <cmath>

namespace TextFitting {

TextStyle Shrunk(TextStyle style, const QString& text, double width, double smallest) {
    // For size 16 and 0.78 the limit is ceil(12.48) = 13: the loop tries 16, 15 and 14, and
    // settles on 13 even if the text is still too wide.
    const double limit = std::ceil(style.size * smallest);
    style.size = std::round(style.size);
    while (style.size > limit && style.WidthOf(text) > width)
        style.size -= 1;
    return style;
}

void FitOnOneLine(Label& label, double width) {
    label.SetStyle(Shrunk(label.Style(), label.Text(), width));
    label.SetWidth(width);
    label.SetMaxLines(1);
}

double WrappedHeight(const QString& text, const TextStyle& style, double width) {
    Label label(text, style);
    label.SetWidth(width);
    return label.TextSize().height();
}

} // namespace TextFitting
