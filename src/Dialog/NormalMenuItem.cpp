/*
 * Measures and draws a dialog row with icon, title, subtitle, right label, slide icon and mark,
 * and changes its state on a tap. Measuring and drawing take their widths from the same helpers,
 * such as `TitleColumn` and `RightColumn`, so wrapped text is drawn in the width it was measured
 * for. On release, `CheckboxMouseUpHandling` decides whether the row changes its state and reports
 * while the box stays, or whether the box closes as for a plain row.
 */
#include "Dialog/NormalMenuItem.h"

#include "Core/Document.h"
#include "Core/ScreenInteraction.h"
#include "Core/StackTrace.h"
#include "Dialog/DialogBox.h"
#include "Dialog/TextFitting.h"
#include "Platform/Display/Label.h"

namespace {

// Layout units.
constexpr double sideMargin = 10;
constexpr double verticalPadding = 16;
constexpr double twoLineHeight = 45;
constexpr double textDrop = 2;
constexpr double rightLabelGap = 15;
constexpr double slideIconSide = 12;
constexpr double slideIconInset = 5;
constexpr double slideIconRoom = 8;
constexpr double titleSize = 18;
constexpr double valueSize = 17;
constexpr double subTitleSize = 12;

constexpr double iconGapPixels = 10;
constexpr double markFontFactor = 1.35;
/// The share of the text's room that a long title leaves to the right label.
constexpr double rightLabelShare = 0.4;
/// Fractions of the row's height when there is a subtitle.
constexpr double raisedTitleTop = 0.19;
constexpr double subTitleMiddle = 0.75;

constexpr quint32 disabledColor = 0xC0C0C0;
constexpr quint32 valueColor = 0x003366;
constexpr quint32 subTitleColor = 0x808080;
constexpr double disabledAlpha = 0.3;
constexpr double slideIconAlpha = 0.5;
constexpr double openLockAlpha = 0.2;
constexpr double toggleStrength = 0.25;

} // namespace

NormalMenuItem::NormalMenuItem(DialogBox& theBox) : MenuItem(theBox) {
    ListenForTaps();
}

void NormalMenuItem::InitSizes() {
    MenuItem::InitSizes();
    // Without any text to draw, the standard height is enough.
    if (iconCenter)
        return;

    // Most titles are one line, and measuring them would be most of the cost of a long list.
    const TextStyle style = TitleStyle();
    double textHeight =
        TitleWraps() ? TextFitting::WrappedHeight(Title(), style, TitleColumn().width) : style.size;
    if (rightText)
        textHeight =
            std::max(textHeight, TextFitting::WrappedHeight(*rightText, RightStyle(), RightColumn().width));
    // A one-line title in the normal font needs 18 + 16 = 34 units, less than the standard 45 or a
    // phone's 38.7, so the height stays as it is. Wrapped text can push it up.
    itemHeight = std::max(itemHeight, textHeight + Units(verticalPadding));
    // The shorter rows of a phone have no room for both lines.
    if (!subTitle.isEmpty())
        itemHeight = std::max(itemHeight, Units(twoLineHeight));
}

bool NormalMenuItem::TitleWraps() const {
    return textBlock || textCenter || Title().contains('\r') || Title().contains('\n');
}

QSizeF NormalMenuItem::IconSize() const {
    // A scale of zero or less means the artwork's own size, taken as layout units.
    const double side = icon.scale * StandardHeight();
    return side > 0 ? QSizeF(side, side) : icon.NaturalSize() * Units(1);
}

double NormalMenuItem::TextIndent() const {
    return Units(sideMargin) + (icon ? IconSize().width() + iconGapPixels : 0);
}

// Without a checkbox the text stops 10 units before the right edge, or 18 with a slide icon, which
// itself takes up 5 + 12 = 17. A checkbox of 31.5 units with an inset of 5 stops it at 38.5.
double NormalMenuItem::TextEnd() const {
    if (hasCheckbox) {
        const Mark mark = CurrentMark();
        return itemWidth - mark.inset - mark.side - Units(textDrop);
    }
    return itemWidth - Units(sideMargin + (showSlideIcon ? slideIconRoom : 0));
}

NormalMenuItem::Column NormalMenuItem::TitleColumn() const {
    const double indent = TextIndent();
    // A text block leaves at least as much room on its right as its indent takes on the left.
    if (textBlock)
        return {indent, std::min(itemWidth - indent, TextEnd()) - indent};
    if (textCenter) {
        // The icon's width and its gap, or 0 without an icon; a centred title then has the whole
        // row to itself, less the slide icon.
        const double iconRoom = indent - Units(sideMargin);
        return {0, itemWidth - iconRoom - (showSlideIcon ? Units(slideIconSide) : 0)};
    }
    const bool hasValue = !RightLabel().isEmpty();
    return {indent, (hasValue ? RightColumn().x - Units(sideMargin) : TextEnd()) - indent};
}

// The right label gets what the title leaves, but no less than its own width or 40% of the room,
// whichever is smaller. With a room of 300 and a label of 60, a title of 200 leaves 300 - 200 - 15
// = 85. A title of 280 would leave 5, so the label takes 61 and the title has to fit into the
// rest. This must not call `TitleColumn`, which calls it.
NormalMenuItem::Column NormalMenuItem::RightColumn() const {
    const double room = TextEnd() - TextIndent();
    const double besideTitle = room - TitleStyle().WidthOf(Title()) - Units(rightLabelGap);
    const double least = std::min(RightStyle().WidthOf(RightLabel()) + 1, room * rightLabelShare);
    const double width = std::max(besideTitle, least);
    return {TextEnd() - width, width};
}

TextStyle NormalMenuItem::TitleStyle() const {
    TextStyle style{.size = Units(titleSize), .bold = true, .color = Rgb(itemEnabled ? 0 : disabledColor)};
    // Replaces the whole style, so it has to come before the font factor and the alignment, which
    // would otherwise be lost.
    if (textBlock)
        style = {.size = Units(valueSize), .color = Rgb(valueColor)};
    if (markFont)
        style.size *= markFontFactor;
    style.align = textCenter ? TextAlign::Center : TextAlign::Left;
    return style;
}

TextStyle NormalMenuItem::RightStyle() const {
    return {.size = Units(valueSize), .color = Rgb(valueColor), .align = TextAlign::Right};
}

NormalMenuItem::Mark NormalMenuItem::CurrentMark() const {
    // From the standard height, so that the marks of taller rows line up with their neighbours'.
    const double height = StandardHeight();
    const double inset = Units(sideMargin);
    switch (visualStyle) {
    case MarkStyle::Check:
        if (radioGroup != 0)
            return {Artwork::Icon(checkState ? "RadioOn" : "RadioOff"), 0.42 * height, inset};
        return {Artwork::Icon(checkState ? "CheckboxChecked" : "CheckboxUnchecked"), 0.7 * height, inset / 2};
    case MarkStyle::Lock:
        return {Artwork::Icon("RowLock"), 0.7 * height, inset, checkState ? 1 : openLockAlpha};
    case MarkStyle::Signal: {
        // Keeps the artwork's name within the levels from 0 to `maxCycleValue`, whatever value was
        // set from outside.
        const int level = std::clamp(cycleValue, 0, maxCycleValue);
        return {Artwork::Icon(QString("Signal%1").arg(level)), 0.85 * height, inset};
    }
    case MarkStyle::Delete: return {Artwork::Icon("RowDelete"), 0.5 * height, inset};
    case MarkStyle::Blank: break;
    }
    // A blank mark has no artwork but keeps a size, so `TextEnd` reserves the same room as for a
    // signal, and the texts of such rows end at the same place.
    return {Artwork(), 0.85 * height, inset};
}

void NormalMenuItem::DrawBackground() {
    // The press highlight goes before the toggle's tint, so a press also shows on a row that is
    // switched on. A row with a delete mark shows no press.
    if (IsSelected() && visualStyle != MarkStyle::Delete)
        SetBackground(PressedColor());
    else if (isToggle && checkState)
        SetBackground(HighlightColor(toggleStrength));
    else
        SetBackground(Qt::white);
}

void NormalMenuItem::DrawContent() {
    DrawIcon();
    if (!iconCenter) {
        DrawTitle();
        DrawSubTitle();
        DrawRightLabel();
        DrawSlideIcon();
    }
    DrawCheckbox();
    DrawDividers(dividerColor);
}

void NormalMenuItem::DrawIcon() {
    if (!icon)
        return;
    const QSizeF size = IconSize();
    const double x = iconCenter ? (itemWidth - size.width()) / 2 : Units(sideMargin);
    icon.AddTo(itemContent, {QPointF(x, CenteredY(size.height())), size})
        .SetAlpha(itemEnabled ? 1 : disabledAlpha);
}

void NormalMenuItem::DrawTitle() {
    const Column column = TitleColumn();
    auto& label = itemContent.Add<Label>(Title(), TitleStyle());
    if (TitleWraps())
        label.SetWidth(column.width);
    else
        TextFitting::FitOnOneLine(label, column.width);

    // Without a subtitle the title is centred. With one, in a row 45 pixels high, its top is at
    // 8.55, rounded to 9, and the subtitle is centred on 33.75.
    const double raised = raisedTitleTop * itemHeight;
    const double centered = CenteredY(label.TextSize().height()) + Units(textDrop);
    label.SetPosition(column.x, std::round(subTitle.isEmpty() ? centered : raised));
}

void NormalMenuItem::DrawSubTitle() {
    if (subTitle.isEmpty())
        return;
    auto& label =
        itemContent.Add<Label>(subTitle, TextStyle{.size = Units(subTitleSize), .color = Rgb(subTitleColor)});
    TextFitting::FitOnOneLine(label, TextEnd() - TextIndent());
    label.SetPosition(TextIndent(), std::round(subTitleMiddle * itemHeight - label.TextSize().height() / 2));
}

void NormalMenuItem::DrawRightLabel() {
    if (!rightText)
        return;
    const Column column = RightColumn();
    auto& label = itemContent.Add<Label>(*rightText, RightStyle());
    // The column may be wider than the text; the right alignment of the style then puts the spare
    // room next to the title.
    label.SetWidth(column.width);
    label.SetPosition(column.x, std::round(CenteredY(label.TextSize().height()) + Units(textDrop)));
}

void NormalMenuItem::DrawSlideIcon() {
    if (!showSlideIcon)
        return;
    const double side = Units(slideIconSide);
    RowIcon("RowNext")
        .AddTo(itemContent, {itemWidth - Units(slideIconInset) - side, CenteredY(side), side, side})
        .SetAlpha(itemEnabled ? slideIconAlpha : disabledAlpha);
}

void NormalMenuItem::DrawCheckbox() {
    if (!hasCheckbox || visualStyle == MarkStyle::Blank)
        return;
    // The same mark that `TextEnd` measures, so text and mark cannot overlap here.
    const Mark mark = CurrentMark();
    RowIcon(mark.artwork)
        .AddTo(itemContent, {itemWidth - mark.inset - mark.side, CenteredY(mark.side), mark.side, mark.side})
        .SetAlpha(mark.alpha);
}

// Sets the state from code: it runs no callback and leaves the rest of a radio group alone.
void NormalMenuItem::SetChecked(bool checked) {
    if (std::exchange(checkState, checked) != checked)
        Redraw();
}

// A signal counts down and starts again at the top: with a maximum of 3, taps lead from 0 to 3, 2,
// 1 and 0. The remainder brings a value above the maximum back into range, so 6 becomes 5 % 4 = 1.
void NormalMenuItem::ChangeState() {
    if (radioGroup != 0)
        theBox.ExclusiveSelect(*this);
    else if (visualStyle == MarkStyle::Signal)
        cycleValue = cycleValue <= 0 ? maxCycleValue : (cycleValue - 1) % (maxCycleValue + 1);
    else
        checkState = !checkState;
    Redraw();
}

// False sends the tap on to `MouseUp`, which closes or clears the box and then runs `Action`. A
// checkbox with `checkExit` therefore returns before the call below; otherwise its callback would
// run twice. With `signalOnly` the state stays as it is and the callback alone runs.
bool NormalMenuItem::CheckboxMouseUpHandling() {
    if (!hasCheckbox && !isToggle && !signalOnly)
        return false;
    if (!signalOnly) {
        ChangeState();
        if (hasCheckbox && checkExit)
            return false;
    }
    Action();
    return true;
}

void NormalMenuItem::ResetRadioGroup() {
    theBox.ResetRadioGroup(radioGroup, *this);
}

void NormalMenuItem::Action() {
    // Pushed before the callback runs, so that the tap stands in the trace ahead of whatever it
    // sets off.
    if (!iconCenter)
        theDoc.stackTrace->Push(Title());
    MenuItem::Action();
}
