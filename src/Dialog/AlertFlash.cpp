/*
 * Shows one toast at a time by reusing a single shape and label. Both styles take the same path:
 * FitText fills the label and finds the width, the caller places the rectangle, and ShowIn draws
 * it and starts the fade. FadeTick then lowers the alpha on frame events until the toast is
 * invisible, and unregisters itself.
 */
#include "Dialog/AlertFlash.h"

#include "BottomBar/BottomBar.h"
#include "Core/Document.h"
#include "Core/ScreenInteraction.h"
#include "Dialog/TextFitting.h"
#include "Platform/Display/Label.h"
#include "Platform/Display/Shape.h"
#include "Platform/Display/Stage.h"
#include "Toolbox/MyMath.h"

namespace {

// Layout units.
constexpr double bigHeight = 80;
constexpr double bigFontSize = 40;
constexpr double bigTextDrop = 4;
constexpr double bubbleHeight = 32;
constexpr double bubbleFontSize = 20;
constexpr double bubbleTextDrop = 1;
constexpr double bubbleGap = 10;

// Pixels.
constexpr double cornerRadius = 15;
constexpr double spareWidth = 30;
constexpr double edgeMargin = 5;

constexpr quint32 grey = 0x434353;
constexpr quint32 red = 0xBB0000;
constexpr quint32 bigOutline = 0x9999A9;
constexpr double phoneScaleFactor = 0.8;

/// The fade counts down from above 1, so the toast first stands for a moment.
constexpr double fadeStart = 1.7;
constexpr double fadeStep = 0.07;
/// Milliseconds per step.
constexpr double fadeInterval = 25;
/// A toast of a few words is read at a glance; each further word holds it this many milliseconds more.
constexpr qsizetype glanceWords = 3;
constexpr qint64 readingPerWord = 250;

} // namespace

AlertFlash::AlertFlash(Document& theDoc) : theDoc(theDoc), shape(Add<Shape>()), theLabel(Add<Label>()) {
    SetVisible(false);
    // The toast lies over other elements and must not take their clicks.
    SetPointerEnabled(false);
}

const QString& AlertFlash::Text() const {
    return theLabel.Text();
}

double AlertFlash::LocalScale() const {
    return theDoc.screen->guiScale * (theDoc.screen->smartPhone ? phoneScaleFactor : 1);
}

void AlertFlash::FlashText(const QString& text, ToastStyle style, double width, QPointF stagePoint) {
    if (style == ToastStyle::Big)
        FlashBigBox(text, width);
    else
        FlashText(text, Rgb(style == ToastStyle::Red ? red : grey), width, stagePoint);
}

void AlertFlash::FlashText(const QString& text, const QColor& color, double width, QPointF stagePoint) {
    theDoc.Trace();
    QRectF rect(0, 0, FitText(text, bubbleFontSize, width), bubbleHeight * LocalScale());
    // FitText leaves at least 30 pixels of the window free, so this limit is 25 or more and cannot
    // clash with the left margin. In a window 400 wide, a toast of 100 pixels for a point at x 390
    // would start at 340 and is moved to 295.
    const double furthest = theDoc.app.Width() - edgeMargin - rect.width();
    rect.moveLeft(std::min(std::max(stagePoint.x() - rect.width() / 2, edgeMargin), furthest));
    rect.moveBottom(stagePoint.y() - bubbleGap * LocalScale());
    // Near the top of the window the bubble is pushed down, and may then cover its point.
    rect.moveTop(std::max(rect.top(), edgeMargin));
    ShowIn(rect, color, color, bubbleTextDrop);
}

void AlertFlash::FlashBigBox(const QString& text, double width) {
    theDoc.Trace();
    QRectF rect(0, 0, FitText(text, bigFontSize, width), bigHeight * LocalScale());
    // Centred in the area above the bottom bar, not in the whole window.
    rect.moveCenter({theDoc.app.Width() / 2, (theDoc.app.Height() - theDoc.bottomBar->bottomBarHeight) / 2});
    ShowIn(rect, Rgb(grey), Rgb(bigOutline), bigTextDrop);
}

double AlertFlash::FitText(const QString& text, double fontSize, double width) {
    const TextStyle style{
        .size = std::floor(fontSize * LocalScale()), .color = Qt::white, .align = TextAlign::Center};
    // One font size of padding in all, half of it on either side of the centred text.
    const double padding = style.size;
    // The requested width is a minimum; a longer text widens the toast, up to the window's width
    // less the spare pixels.
    const double wanted = std::max(width * theDoc.screen->guiScale, style.WidthOf(text) + padding + 1);
    const double pixels = std::min(wanted, theDoc.app.Width() - spareWidth);
    theLabel.SetText(text);
    theLabel.SetStyle(style);
    // Matters when the window cut the width: the text must then fit into what is left beside the
    // padding.
    TextFitting::FitOnOneLine(theLabel, pixels - padding);
    return pixels;
}

void AlertFlash::ShowIn(const QRectF& rect, const QColor& fill, const QColor& outline, double textDrop) {
    // Whole pixels keep the edges of the box sharp. The label must already hold its text and
    // style, as its size is used below.
    const QRectF body = rect.toRect();
    shape.Clear();
    // Bubbles pass one colour for both and so get no rim; the big box has its own outline.
    const QPen rim = outline == fill ? QPen(Qt::NoPen) : QPen(outline, 1);
    shape.DrawRoundRect(body, std::min(cornerRadius, body.height() / 2), fill, rim);
    theLabel.SetPosition(
        body.center().x() - theLabel.Width() / 2,
        std::round(body.center().y() - theLabel.TextSize().height() / 2 + textDrop * LocalScale()));

    // The fade counts from the first frame that shows the toast: a slow event must not use it up unseen.
    flashTime.reset();
    const qsizetype words = theLabel.Text().split(' ', Qt::SkipEmptyParts).size();
    // Five words give (5 - 3) * 250 = 500 ms of extra hold; three words or fewer give none.
    holdTime = std::max<qsizetype>(words - glanceWords, 0) * readingPerWord;
    SetAlpha(1);
    SetVisible(true);
    theDoc.screen->RegisterFrameEvent(*this, &AlertFlash::FadeTick);
}

void AlertFlash::FadeTick() {
    if (!flashTime)
        flashTime = theDoc.Now();
    // Stays at 0 during the hold, so the fade starts only when that is over.
    const double steps =
        static_cast<double>(std::max(theDoc.Now() - *flashTime - holdTime, qint64(0))) / fadeInterval;
    // After the hold, the value reaches 1 after 10 steps, or 250 ms, and 0 after about 607 ms, so
    // the visible fade takes some 357 ms.
    SetAlpha(MyMath::LimitAlpha(fadeStart - fadeStep * steps));
    if (Alpha() == 0) {
        theDoc.screen->UnregisterFrameEvent(*this, &AlertFlash::FadeTick);
        SetVisible(false);
    }
}
