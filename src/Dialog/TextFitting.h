#pragma once

#include "Platform/Display/TextStyle.h"

#include <QString>

class Label;

/// Measuring and fitting of the texts in rows, titles and badges.
namespace TextFitting {

/// The style with its size reduced, down to `smallest` of it, until the text fits on one line.
TextStyle Shrunk(TextStyle style, const QString& text, double width, double smallest = 0.78);

/// Keeps the label on one line: smaller if that is enough, else cut short.
void FitOnOneLine(Label& label, double width);

/// The height of the text when it wraps at `width`.
double WrappedHeight(const QString& text, const TextStyle& style, double width);

} // namespace TextFitting
