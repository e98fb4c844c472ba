/*
 * Lays out text, icons, dividers and colour bands by moving one pen. PrintText() gathers words
 * into a fragment until the next one would pass the right margin, then places the fragment as a
 * label and starts a new line. The pen stays at the top of the current line, so the order of calls
 * decides where a piece lands. Margins and style affect what is printed after they are set, and
 * EndPrinting() comes last, when the final height is known.
 */
#include "SidePanels/TextPrinter.h"

#include "Platform/Display/Color.h"
#include "Platform/Display/Label.h"
#include "Toolbox/StringUtils.h"

namespace {

constexpr double lineSpacing = 4;
constexpr double whiteSpaceWidth = 5;
constexpr double dividerAlpha = 0.2;

/// The words to wrap between; a number and its unit ("35 mm") make one.
QStringList Words(const QString& text) {
    QStringList words;
    for (const QString& word : text.split(' ')) {
        if (!words.isEmpty() && StringUtils::IsUnitAfterNumber(words.back(), word))
            words.back() += ' ' + word;
        else
            words.append(word);
    }
    return words;
}

} // namespace

TextPrinter::TextPrinter(double width, double localScale)
    : printerWidth(width), localScale(localScale), rightMargin(width) {
    SetWidth(width);
    SetStyle();
}

QString TextPrinter::PrepareText(QString text) {
    // The second replacement removes the double blank that the first one makes of a comma already
    // followed by a blank: "a,b" and "a, b" both end as "a, b".
    return text.replace(",", ", ").replace("  ", " ");
}

void TextPrinter::SetLeftMarginPixels(double units) {
    leftMargin = units * localScale;
    pen.setX(leftMargin);
}

void TextPrinter::SetRightMarginPixels(double units) {
    rightMargin = printerWidth - units * localScale;
}

void TextPrinter::SetLeftMarginPercent(double fraction) {
    leftMargin = printerWidth * fraction;
    pen.setX(leftMargin);
}

void TextPrinter::SetRightMarginPercent(double fraction) {
    rightMargin = printerWidth * (1 - fraction);
}

void TextPrinter::SetStyle(double size, bool bold, quint32 color) {
    style = {.size = size * localScale, .bold = bold, .color = Rgb(color)};
}

void TextPrinter::PrintText(const QString& text) {
    if (text.isEmpty())
        return;

    QString fragment;
    for (const QString& word : Words(PrepareText(text))) {
        // CalculateSpaceAvailable() already leaves out a waiting icon's width, so the icon and the
        // first word break to the new line together.
        if (style.WidthOf(fragment + ' ' + word) > CalculateSpaceAvailable()) {
            FlushFragment(std::exchange(fragment, {}));
            CarriageReturn();
        }
        PrintPendingIcon();
        fragment += fragment.isEmpty() ? word : ' ' + word;
    }
    FlushFragment(fragment);
}

void TextPrinter::FlushFragment(const QString& fragment) {
    if (fragment.isEmpty())
        return;

    auto& label = Add<Label>(fragment, style);
    label.SetPosition(pen);
    // Unlike the label's own width, this counts a trailing blank.
    pen.rx() += style.WidthOf(fragment);
    currentLineHeight = label.TextSize().height();
}

double TextPrinter::CalculateSpaceAvailable() const {
    return rightMargin - pen.x() - pending.width;
}

void TextPrinter::PrintIcon(Element& icon, const IconStyle& iconStyle, IconTiming timing) {
    // An icon without height keeps scale 1, which avoids a division by zero. With a style height
    // of 12, a local scale of 2 and an icon 48 high, the scale is 24 / 48 = 0.5.
    const double scale = icon.Height() > 0 ? iconStyle.height * localScale / icon.Height() : 1;
    icon.SetScale(scale);
    icon.SetAlpha(iconStyle.opacity);
    pending = {Share(icon), icon.Width() * scale, iconStyle.raise * localScale, iconStyle.air * localScale};
    if (timing == IconTiming::AtOnce)
        PrintPendingIcon();
}

void TextPrinter::PrintPendingIcon() {
    if (!pending.icon)
        return;

    if (CalculateSpaceAvailable() < pending.width)
        CarriageReturn();
    pending.icon->SetPosition(pen.x() + pending.air, pen.y() - pending.raise);
    AddChild(*pending.icon);
    pen.rx() += pending.width + 2 * pending.air;
    pending = {};
}

void TextPrinter::WhiteSpace() {
    pen.rx() += whiteSpaceWidth * localScale;
}

void TextPrinter::VerticalSpace(double units) {
    pen.ry() += units * localScale;
}

void TextPrinter::CarriageReturn() {
    pen = {leftMargin, pen.y() + currentLineHeight + lineSpacing * localScale};
}

void TextPrinter::HorizontalDivider() {
    // On a whole pixel, or the line would blur.
    pen.setY(std::round(pen.y()));
    auto& line = Add<Group>();
    line.SetBackground(Rgb(0x000000, dividerAlpha));
    line.SetSize(printerWidth, localScale);
    line.SetY(pen.y());
    pen.ry() += localScale;
}

void TextPrinter::StartBackgroundColor(quint32 color, double opacity) {
    EndBackgroundColor();
    auto& band = Create<Group>();
    band.SetBackground(Rgb(color, opacity));
    band.SetSize(printerWidth, 0);
    band.SetY(pen.y());
    // At index 0 the band lies behind the other pieces. Its height stays 0 until
    // EndBackgroundColor() knows where the pen stopped.
    AddChildAt(band, 0);
    backgroundBand = band;
}

void TextPrinter::EndBackgroundColor() {
    if (backgroundBand)
        backgroundBand->SetHeight(pen.y() - backgroundBand->Y());
    backgroundBand = nullptr;
}

double TextPrinter::PseudoWidth(const QString& text) const {
    constexpr double sizeExponent = 0.3;
    constexpr double widthFactor = 3;
    constexpr double boldFactor = 1.1;
    // Ten characters at a style size of 12 give 10 * 2.11 * 3, about 63, and about 70 in bold.
    return static_cast<double>(text.size()) * std::pow(style.size, sizeExponent) * widthFactor *
           (style.bold ? boldFactor : 1);
}

void TextPrinter::EndPrinting() {
    // After text the pen is still at the top of the last line, so the contents reach lower; after
    // VerticalSpace() the pen may be the lower one.
    SetHeight(std::max(pen.y(), ContentBounds().bottom()));
}
