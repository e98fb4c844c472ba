#pragma once

#include "Platform/NativeControl.h"
#include "Platform/Signal.h"

#include <QColor>
#include <QString>

enum class Capitalization { None, Word, Sentence, All };
enum class SoftKeyboard { Default, Numeric };

/// A frameless native text entry, dark on white. Its text stays readable after it is hidden.
class TextField : public NativeControl {
public:
    TextField(Window& window, bool multiLine);

    /// Of one multi-line field's text, however it is put in. A single-line field keeps its own, shorter
    /// limit.
    static constexpr qsizetype mostCharacters = 333'333;
    /// Of the same text as a scene file holds it (`StringUtils::EncodedSize`), where a line break takes six
    /// bytes and a character up to four: a text within both limits stays openable.
    static constexpr qsizetype mostBytes = 1'000'000;

    /// Narrows `mostBytes` for a field whose text is kept in less.
    void SetMostBytes(qsizetype bytes);

    /// Line breaks are CR.
    QString Text() const;
    void SetText(const QString& text);
    /// Equal positions place the caret.
    void Select(int anchor, int caret);
    void Focus();
    /// Hands the focus back to the stage, which also puts an on-screen keyboard away.
    void Blur();
    bool HasFocus() const;

    /// A field that is not editable takes no focus either.
    void SetEditable(bool editable);
    void SetColors(const QColor& text, const QColor& ground);
    void SetFontSize(int pixels);
    void SetCentered(bool centered);
    void SetMasked(bool masked);
    void SetCapitalization(Capitalization capitalization);
    void SetSoftKeyboard(SoftKeyboard keyboard);

    /// The user edited the text.
    Signal<> changed;
    /// Enter in a single-line field, Ctrl+Enter in a multi-line one.
    Signal<> submitted;
    /// A paste or a drop was cut to the field's limits; with the part of it that was put in.
    Signal<const QString&> shortened;
};
