#pragma once

#include "Platform/Owner.h"

#include <QString>

class Document;
class Group;
class Label;

/// A status line in the top-left corner that clears itself after about five seconds, and the history of
/// all such lines for crash reports and error logs.
class Logging : public Owner {
public:
    explicit Logging(Document& theDoc);

    /// Shows the text alone.
    void Log(const QString& text);
    /// Shows the text below those of the same frame.
    void FrameLog(const QString& text);
    /// Gives what is shown a red background until it clears.
    void ErrorColor();
    /// `Log` and `ErrorColor` in one.
    void LogError(const QString& text);

    /// What is on screen, with CR between the lines.
    const QString& ShownText() const;
    bool ShowsError() const { return showsError; }
    /// Every line as "<milliseconds>: <text><br />". The texts are not escaped.
    const QString& History() const { return history; }
    void ClearHistory();

    /// The next `FrameLog` starts a new block.
    void ResetFrame() { newLoggingFrame = true; }
    /// Puts the line on top of everything.
    void Reset();
    void SetLoggingFontSize();
    void StartLogTimer();

private:
    void Record(const QString& text);
    void Show(const QString& text);
    void FitPlate();
    void LogTimerExpire();

    Document& theDoc;
    std::shared_ptr<Group> plate;
    Label& logInfo;
    QString history;
    bool newLoggingFrame = true;
    bool showsError = false;
    /// Frames left before the line clears.
    int expireTime = 0;
};
