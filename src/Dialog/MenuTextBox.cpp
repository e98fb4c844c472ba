/*
 * Lays a native text field over a drawn frame and keeps the two together. `InitSizes` computes the
 * frame and creates the field, `ActivateTextBox` fills it, and `PositionStageObjects` makes it
 * follow the row. `active` says that the field takes part on the stage, `filled` that its text has
 * replaced `preFilledText`. `CleanUp` resets only `active`, so the text can still be read after
 * closing.
 */
#include "Dialog/MenuTextBox.h"

#include "Core/Document.h"
#include "Core/ScreenInteraction.h"
#include "Dialog/AlertFlash.h"
#include "Dialog/DialogBox.h"
#include "Dialog/QuickScroller.h"
#include "Platform/Display/Shape.h"
#include "Platform/Host.h"

#include <QLocale>

#include <span>

namespace {

// Layout units.
constexpr double sideMargin = 10;
constexpr double fontSize = 17;
constexpr double lineHeight = 27;
constexpr double androidExtraHeight = 20;
constexpr double shortenedToastWidth = 300;

constexpr double framePaddingPixels = 8;
constexpr double largerFontFactor = 1.5;
constexpr int maxPhoneLines = 2;

} // namespace

double MenuTextBox::FontFactor() const {
    return largerFont ? largerFontFactor : 1;
}

void MenuTextBox::InitSizes() {
    MenuItem::InitSizes();
    // Must come before the first call of `NativeInput`, which reads `numLines` when it creates the
    // field.
    if (theDoc.screen->smartPhone)
        numLines = std::min(numLines, maxPhoneLines);

    const double extra = theDoc.mobileOS == MobileOS::Android ? androidExtraHeight : 0;
    // Two lines in the normal font take 2 * 27 = 54 units, or 74 on Android, plus 16 pixels. Those
    // are the 8 pixels at the top and bottom that `PositionStageObjects` takes off again.
    const double height = Units(numLines * lineHeight * FontFactor() + extra) + 2 * framePaddingPixels;
    frame = {Units(sideMargin), Units(topMargin), itemWidth - Units(2 * sideMargin), height};
    itemHeight = height + Units(topMargin + bottomMargin);

    // Made here, in the order of the rows, which is then the order of the Tab key.
    TextField& input = NativeInput();
    input.SetCapitalization(autoCapitalize);
    input.SetCentered(centerText);
    input.SetFontSize(static_cast<int>(Units(fontSize) * FontFactor()));
}

TextField& MenuTextBox::NativeInput() {
    // Whether the field has several lines is settled at this first call; a later change of
    // `numLines` does not reach it.
    if (!nativeInput) {
        nativeInput = std::make_unique<TextField>(theDoc.host.GetWindow(), numLines > 1);
        nativeInput->submitted.Connect(Bind([this] { Submit(); }));
        nativeInput->shortened.Connect(Bind([this](const QString& kept) { SayShortened(kept); }));
    }
    return *nativeInput;
}

void MenuTextBox::SayShortened(const QString& kept) {
    theDoc.Trace();
    // The user may not see the end of a long paste, so the field says how much of it it took.
    const qsizetype breaks = kept.count('\n') + kept.count('\r') - kept.count(QLatin1String("\r\n"));
    // A "\r\n" is counted twice above and taken off once, so it is one break. "a\r\nb" has one
    // break and makes two lines; "a\n" also has one, but nothing follows it, so it makes one line.
    const bool endsOnBreak = kept.endsWith('\n') || kept.endsWith('\r');
    const QLocale grouped(QLocale::English);
    QString text;
    if (kept.isEmpty())
        text = "Nothing more fits in one text.";
    else if (breaks > 0)
        text =
            QString("Only the first %1 lines fit in one text.").arg(grouped.toString(breaks + !endsOnBreak));
    else
        text = QString("Only the first %1 characters fit in one text.")
                   .arg(grouped.toString(static_cast<qsizetype>(kept.toUcs4().size())));
    const QRectF box = theBox.FrameBounds();
    theDoc.alertFlash->FlashText(text, ToastStyle::Grey, shortenedToastWidth, {box.center().x(), box.top()});
}

void MenuTextBox::Submit() {
    theDoc.Trace();
    const auto rows = theBox.Items();
    // The search starts at this row, hence the test against `this`. A field of one line stops at
    // whichever comes first, a text box or a button row; a field of several lines passes over text
    // boxes. With neither below, nothing happens.
    for (ListItem* row : std::span(std::ranges::find(rows, this), rows.end())) {
        if (auto* next = dynamic_cast<MenuTextBox*>(row); next && next != this && numLines == 1) {
            next->NativeInput().Focus();
            return;
        }
        if (auto* buttons = dynamic_cast<MenuButtonRow*>(row)) {
            buttons->PressFirstButton();
            return;
        }
    }
}

void MenuTextBox::DrawContent() {
    const QRectF outer = frame.toRect();
    const double outline = std::max(1.0, std::round(Units(1)));
    auto& shape = itemContent.Add<Shape>();
    // The outline is what the smaller white rectangle leaves visible of the black one.
    shape.DrawRect(outer, Qt::black);
    shape.DrawRect(outer.adjusted(outline, outline, -outline, -outline), Qt::white);
}

void MenuTextBox::ActivateTextBox(bool focus) {
    theDoc.Trace();
    // Set before positioning, because `PositionStageObjects` ignores a row that is not active.
    active = true;
    filled = true;
    PositionStageObjects();

    TextField& input = NativeInput();
    input.SetText(preFilledText);
    input.SetMasked(displayAsPassword);
    const int end = static_cast<int>(preFilledText.size());
    // For a text of four characters, `preSelected` selects 0 to 4, `cursorAtEnd` puts the caret at
    // 4, and with neither it stands at 0.
    const int caret = preSelected || cursorAtEnd ? end : 0;
    input.Select(preSelected ? 0 : caret, caret);
    input.SetSoftKeyboard(softKeyboardType);
    input.SetMostBytes(mostBytes);
    if (focus)
        input.Focus();
}

QString MenuTextBox::Text() const {
    // `filled` implies that the field exists, since `ActivateTextBox` creates it.
    return filled ? nativeInput->Text() : preFilledText;
}

void MenuTextBox::CleanUp() {
    // The field is hidden but not destroyed, because `Text` still reads from it. A second call
    // does nothing.
    if (std::exchange(active, false))
        nativeInput->Hide();
}

void MenuTextBox::StepAside(bool aside) {
    if (!active)
        return;
    if (aside) {
        nativeInput->Hide();
        return;
    }
    PositionStageObjects();
    nativeInput->Focus();
}

void MenuTextBox::PositionStageObjects() {
    if (!active)
        return;
    const QMarginsF padding(framePaddingPixels, framePaddingPixels, framePaddingPixels, framePaddingPixels);
    QRectF viewport = TransformToStage().mapRect(frame) - padding;
    // The scroller cannot clip a native control, so the field itself keeps within it.
    if (Parent() == &theBox.MenuGroup())
        viewport &= theBox.Scroller().TransformToStage().mapRect(QRectF({}, theBox.Scroller().Size()));

    TextField& input = NativeInput();
    // A frame scrolled out of sight leaves an empty intersection. The row stays active, so the
    // field comes back as soon as part of the frame is in view again.
    if (viewport.isEmpty()) {
        input.Hide();
        return;
    }
    input.SetViewport(viewport);
    if (!input.IsShown())
        input.Show();
}
