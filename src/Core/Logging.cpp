/*
 * Puts status text on a small plate over the stage and appends each logged text to a history. Log
 * and FrameLog go through Show, which sets text, visibility and plate size, and then Record, which
 * restarts the countdown. LogTimerExpire counts frames and finally clears the text and the red
 * background, while the history stays until ClearHistory.
 */
#include "Core/Logging.h"

#include "Core/Document.h"
#include "Core/ScreenInteraction.h"
#include "Platform/Display/Color.h"
#include "Platform/Display/Label.h"
#include "Platform/Display/Stage.h"

namespace {

constexpr int framesShown = 300;
constexpr double fontSize = 17;
constexpr double padding = 3;
constexpr QPointF corner(3, 1);
constexpr quint32 errorBackground = 0xFF8888;

} // namespace

Logging::Logging(Document& theDoc)
    : theDoc(theDoc), plate(Share(Create<Group>())), logInfo(plate->Add<Label>()) {
    logInfo.SetPosition(padding, padding);
    plate->SetPosition(corner);
    plate->SetPointerEnabled(false);
    plate->SetVisible(false);
}

void Logging::Log(const QString& text) {
    Show(text);
    Record(text);
}

void Logging::FrameLog(const QString& text) {
    // The exchange comes first so that the flag is used up even when nothing is shown. Later calls
    // then append until ResetFrame sets it again or the text clears.
    const bool startsBlock = std::exchange(newLoggingFrame, false) || ShownText().isEmpty();
    Show(startsBlock ? text : ShownText() + u'\r' + text);
    Record(text);
}

void Logging::ErrorColor() {
    showsError = true;
    plate->SetBackground(Rgb(errorBackground));
}

void Logging::LogError(const QString& text) {
    Log(text);
    ErrorColor();
}

const QString& Logging::ShownText() const {
    return logInfo.Text();
}

void Logging::ClearHistory() {
    history.clear();
    Show({});
}

void Logging::Reset() {
    theDoc.app.AddChild(*plate);
}

void Logging::SetLoggingFontSize() {
    logInfo.SetStyle({.size = fontSize * theDoc.screen->guiScale});
    FitPlate();
}

void Logging::StartLogTimer() {
    expireTime = framesShown;
    // Without a screen no countdown runs, and the text stays up until a later call finds one.
    if (theDoc.screen)
        theDoc.screen->RegisterFrameEvent(*this, &Logging::LogTimerExpire);
}

void Logging::Record(const QString& text) {
    history += QString::number(theDoc.Now()) + ": " + text + "<br />";
    StartLogTimer();
}

void Logging::Show(const QString& text) {
    logInfo.SetText(text);
    plate->SetVisible(!text.isEmpty());
    FitPlate();
}

void Logging::FitPlate() {
    // A failure that names a long path wraps instead of running off the screen.
    logInfo.SetWidth(theDoc.app.Width() - 2 * (corner.x() + padding));
    const QSizeF text = logInfo.TextSize();
    plate->SetSize(std::ceil(text.width()) + 2 * padding, std::ceil(text.height()) + 2 * padding);
}

void Logging::LogTimerExpire() {
    // Starting from 300, the 300th call reaches 0 and still returns; the 301st reaches -1 and
    // clears the line.
    if (--expireTime >= 0)
        return;
    theDoc.screen->UnregisterFrameEvent(*this, &Logging::LogTimerExpire);
    Show({});
    showsError = false;
    plate->SetBackground({});
}
