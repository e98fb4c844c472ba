/*
 * Puts a QLineEdit or a QTextEdit, chosen once at construction, behind one interface. The editors'
 * handlers measure pastes and drops with Fitting, insert the part that fits and report a cut
 * through `Bounds::shortened`. The constructor ties these reports and Qt's edit and Enter signals
 * to the field's own signals, which are emitted inside the window's EventGuard. The other methods
 * tell the two kinds apart by a cast and act on the widget directly.
 */
#include "Platform/TextField.h"

#include "Platform/Display/TextStyle.h"
#include "Platform/EventGuard.h"
#include "Platform/Window.h"
#include "Toolbox/StringUtils.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QTextDocumentFragment>
#include <QTextEdit>

#include <functional>
#include <memory>

namespace {

bool IsEnter(const QKeyEvent& event) {
    return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
}

/// Only keys that dismiss a dialog may travel on to the stage: Delete or Ctrl+Z must never edit the
/// scene behind a field.
void KeepFromStage(QKeyEvent& event) {
    // A key event left ignored goes on to the parent widget.
    if (event.key() != Qt::Key_Back && event.key() != Qt::Key_Menu && event.key() != Qt::Key_Escape)
        event.accept();
}

/// How much of the start of `text` fits in place of `selected` in a field that holds `whole`.
qsizetype Fitting(const QString& whole, const QString& selected, const QString& text,
                  qsizetype mostCharacters, qsizetype mostBytes) {
    // The selection is about to be replaced, so its size is given back: with a limit of 10, 8
    // characters held and 3 of them selected, 5 fit.
    const qsizetype characters = mostCharacters - whole.size() + selected.size();
    const qsizetype bytes = mostBytes - StringUtils::EncodedSize(whole) + StringUtils::EncodedSize(selected);
    // Either remainder is negative when the field already holds more than its limit, as SetText
    // may leave it; then nothing fits.
    qsizetype fitting = std::min(StringUtils::EncodedPrefix(text, std::max<qsizetype>(bytes, 0)),
                                 std::max<qsizetype>(characters, 0));
    // A cut between the two halves of a surrogate pair would leave half a character, so the whole
    // pair is left out.
    if (fitting > 0 && fitting < text.size() && text[fitting - 1].isHighSurrogate())
        --fitting;
    return fitting;
}

/// What both kinds of editor share: the limits, and who hears of a text that was cut to them.
struct Bounds {
    qsizetype mostBytes = TextField::mostBytes;
    // Does nothing until the constructor of TextField sets it, so the editors can call it
    // unchecked.
    std::function<void(const QString& kept)> shortened = [](const QString&) {};
};

class LineEdit : public QLineEdit {
public:
    Bounds bounds;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        // QLineEdit's own paste knows the limit in characters, but not the one in bytes.
        if (event->matches(QKeySequence::Paste))
            InsertFitting(QGuiApplication::clipboard()->text());
        else
            QLineEdit::keyPressEvent(event);
        // Comes last, because the base class may leave the event ignored.
        KeepFromStage(*event);
    }
    void dropEvent(QDropEvent* event) override {
        const QString text = event->mimeData()->text();
        const qsizetype fitting = Fitting(text);
        if (fitting == text.size()) {
            QLineEdit::dropEvent(event);
            return;
        }
        QMimeData kept;
        kept.setText(text.left(fitting));
        // A drop event refers to its data without owning it, so `kept` has to outlive the call
        // below.
        QDropEvent cut(event->position(), event->possibleActions(), &kept, event->buttons(),
                       event->modifiers());
        QLineEdit::dropEvent(&cut);
        // The drag's source hears the outcome from the original event, not from the copy.
        event->setAccepted(cut.isAccepted());
        bounds.shortened(kept.text());
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        // The middle button pastes what is selected anywhere on the screen, and within the limits too.
        QClipboard& clipboard = *QGuiApplication::clipboard();
        if (event->button() != Qt::MiddleButton || isReadOnly() || !clipboard.supportsSelection()) {
            QLineEdit::mouseReleaseEvent(event);
            return;
        }
        // Insertion replaces a selection; without this, a middle click would delete the selected
        // text.
        deselect();
        InsertFitting(clipboard.text(QClipboard::Selection));
        event->accept();
    }
    void contextMenuEvent(QContextMenuEvent* event) override {
        std::unique_ptr<QMenu> menu(createStandardContextMenu());
        // The menu's own paste would go round the limits.
        if (QAction* paste = menu->findChild<QAction*>("edit-paste")) {
            // Drops the action's standard connection, or one click would paste twice.
            paste->disconnect();
            QObject::connect(paste, &QAction::triggered, this,
                             [this] { InsertFitting(QGuiApplication::clipboard()->text()); });
        }
        // Blocks until the menu closes, so the menu lives as long as it is needed.
        menu->exec(event->globalPos());
    }

private:
    // The limit in characters is QLineEdit's own `maxLength`, 32767 by default.
    qsizetype Fitting(const QString& text) const {
        return ::Fitting(this->text(), selectedText(), text, maxLength(), bounds.mostBytes);
    }
    // The report comes after the insertion, so a listener finds the field in its new state.
    void InsertFitting(const QString& text) {
        const qsizetype fitting = Fitting(text);
        insert(text.left(fitting));
        if (fitting < text.size())
            bounds.shortened(text.left(fitting));
    }
};

class TextEdit : public QTextEdit {
public:
    Bounds bounds;
    std::function<void()> submit;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        // Tested first, because IsTyping counts Enter as text too. A typed key that does not fit
        // is swallowed without a report, unlike a paste.
        if (IsEnter(*event) && event->modifiers().testFlag(Qt::ControlModifier))
            submit();
        else if (IsTyping(*event) && Fitting(event->text()) < event->text().size())
            event->accept();
        else
            QTextEdit::keyPressEvent(event);
        KeepFromStage(*event);
    }
    void inputMethodEvent(QInputMethodEvent* event) override {
        const QString& commit = event->commitString();
        // Only committed text counts; one that does not fit is refused whole, not cut. Text still
        // being composed passes.
        if (!commit.isEmpty() && Fitting(commit) < commit.size()) {
            event->accept();
            return;
        }
        QTextEdit::inputMethodEvent(event);
    }
    // Pasted or dropped, a text can be longer than a scene file keeps of one value.
    void insertFromMimeData(const QMimeData* source) override {
        const QString text = source->text();
        const qsizetype fitting = Fitting(text);
        // This is a copy of the caret, so the editor's own moves only when it is handed back
        // below. Inserting replaces the selection.
        QTextCursor cursor = textCursor();
        cursor.insertText(text.left(fitting));
        setTextCursor(cursor);
        ensureCursorVisible();
        if (fitting < text.size())
            bounds.shortened(text.left(fitting));
    }

private:
    static bool IsTyping(const QKeyEvent& event) {
        // Backspace and many Ctrl shortcuts carry control characters as their text. They are not
        // typing, and must still work in a full field. Enter counts, since it adds a line break.
        return !event.text().isEmpty() && (event.text().front().isPrint() || IsEnter(event));
    }

    /// How much of the start of a text fits in place of the selection, by both limits of a field.
    qsizetype Fitting(const QString& text) const {
        // Below a sixth of the bytes, no text can be too long, and the whole is not read at every key.
        constexpr qsizetype widest = 6;
        // Includes the document's closing paragraph mark, so it is one more than the text and errs
        // on the strict side.
        const qsizetype held = document()->characterCount();
        // At the full 1,000,000 bytes, this shortcut serves up to 166,666 characters, which take
        // 999,996 bytes at most.
        if ((held + text.size()) * widest <= bounds.mostBytes &&
            held + text.size() <= TextField::mostCharacters)
            return text.size();
        // The selection goes through a fragment because `selectedText` gives paragraph breaks as
        // U+2029, which may measure differently from the line breaks in `toPlainText`.
        return ::Fitting(toPlainText(), textCursor().selection().toPlainText(), text,
                         TextField::mostCharacters, bounds.mostBytes);
    }
};

std::unique_ptr<QWidget> MakeEditor(bool multiLine) {
    if (!multiLine) {
        auto line = std::make_unique<LineEdit>();
        line->setFrame(false);
        return line;
    }
    auto text = std::make_unique<TextEdit>();
    text->setFrameShape(QFrame::NoFrame);
    text->setAcceptRichText(false);
    text->setTabChangesFocus(true);
    text->document()->setDocumentMargin(2);
    return text;
}

// Null for a multi-line field, which is how the methods below tell the two kinds apart.
QLineEdit* AsLine(QWidget* widget) {
    return qobject_cast<QLineEdit*>(widget);
}

// Unchecked, so it may be called only where AsLine has returned null.
TextEdit& AsText(QWidget* widget) {
    return *static_cast<TextEdit*>(widget);
}

// LineEdit has no meta-object of its own, so the cast goes by way of QLineEdit. That holds because
// MakeEditor creates no other kind of QLineEdit.
Bounds& BoundsOf(QWidget* widget) {
    if (auto* line = qobject_cast<QLineEdit*>(widget))
        return static_cast<LineEdit*>(line)->bounds;
    return AsText(widget).bounds;
}

void SetHint(QWidget& widget, Qt::InputMethodHint hint, bool on) {
    widget.setInputMethodHints(widget.inputMethodHints().setFlag(hint, on));
}

} // namespace

TextField::TextField(Window& window, bool multiLine) : NativeControl(window, MakeEditor(multiLine)) {
    // Makes a slot that emits a signal inside the guard. The signal is kept by reference, so it
    // must be a member of the field and not a local.
    const auto announcing = [&](const Signal<>& signal) {
        const Callback<> announce = Bind([&signal] { signal.Emit(); });
        return [&guard = window.guard, announce] { guard.Run([&] { announce(); }); };
    };
    if (auto* line = AsLine(widget)) {
        QObject::connect(line, &QLineEdit::textEdited, announcing(changed));
        QObject::connect(line, &QLineEdit::returnPressed, announcing(submitted));
    } else {
        // Unlike `textEdited`, this also fires when the program changes the text, which is why
        // SetText blocks the widget's signals.
        QObject::connect(&AsText(widget), &QTextEdit::textChanged, announcing(changed));
        AsText(widget).submit = announcing(submitted);
    }
    const Callback<void(const QString&)> announce =
        Bind([this](const QString& kept) { shortened.Emit(kept); });
    BoundsOf(widget).shortened = [&guard = window.guard, announce](const QString& kept) {
        guard.Run([&] { announce(kept); });
    };
}

void TextField::SetMostBytes(qsizetype bytes) {
    // Can only narrow: 2,000,000 still gives 1,000,000. Text already in the field is not cut.
    BoundsOf(widget).mostBytes = std::min(bytes, mostBytes);
}

QString TextField::Text() const {
    const auto* line = AsLine(widget);
    // The pairs go first; otherwise "\r\n" would end up as two breaks.
    return (line ? line->text() : AsText(widget).toPlainText()).replace("\r\n", "\r").replace('\n', '\r');
}

void TextField::SetText(const QString& text) {
    const QSignalBlocker notByTheUser(widget);
    if (auto* line = AsLine(widget))
        line->setText(text);
    else
        AsText(widget).setPlainText(text);
}

void TextField::Select(int anchor, int caret) {
    if (auto* line = AsLine(widget)) {
        line->setCursorPosition(anchor);
        // A negative count selects backwards: anchor 5 and caret 2 give -3. It is counted from the
        // position actually reached, since QLineEdit limits the anchor to its text.
        line->cursorForward(true, caret - line->cursorPosition());
        return;
    }
    // The count includes the closing paragraph mark, so an empty document ends at 0. QTextCursor
    // refuses positions beyond the end, hence the clamping.
    const int end = AsText(widget).document()->characterCount() - 1;
    QTextCursor cursor = AsText(widget).textCursor();
    cursor.setPosition(std::clamp(anchor, 0, end));
    cursor.setPosition(std::clamp(caret, 0, end), QTextCursor::KeepAnchor);
    AsText(widget).setTextCursor(cursor);
}

void TextField::Focus() {
    widget->setFocus();
}

void TextField::Blur() {
    // Only from this field, so that blurring one does not take the focus from another in use.
    if (HasFocus())
        window.NativeWidget().setFocus();
}

bool TextField::HasFocus() const {
    // `focusWidget` remembers the choice while the window is inactive, so this stays true when the
    // user switches to another program.
    return IsShown() && window.NativeWidget().focusWidget() == widget;
}

void TextField::SetEditable(bool editable) {
    // Comes before disabling, when Qt would pass the focus to the next widget instead of the
    // stage.
    if (!editable)
        Blur();
    widget->setEnabled(editable);
}

void TextField::SetColors(const QColor& text, const QColor& ground) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Base, ground);
    widget->setPalette(palette);
}

void TextField::SetFontSize(int pixels) {
    widget->setFont(TextStyle{.size = static_cast<double>(pixels)}.Font());
}

void TextField::SetCentered(bool centered) {
    const Qt::Alignment alignment = centered ? Qt::AlignHCenter : Qt::AlignLeft;
    if (auto* line = AsLine(widget))
        line->setAlignment(alignment | Qt::AlignVCenter);
    else
        AsText(widget).document()->setDefaultTextOption(QTextOption(alignment));
}

void TextField::SetMasked(bool masked) {
    // A multi-line field has no masking and ignores the call.
    if (auto* line = AsLine(widget))
        line->setEchoMode(masked ? QLineEdit::Password : QLineEdit::Normal);
}

void TextField::SetCapitalization(Capitalization capitalization) {
    // Word and Sentence clear both hints and so leave the choice to the keyboard.
    SetHint(*widget, Qt::ImhNoAutoUppercase, capitalization == Capitalization::None);
    SetHint(*widget, Qt::ImhPreferUppercase, capitalization == Capitalization::All);
}

void TextField::SetSoftKeyboard(SoftKeyboard keyboard) {
    SetHint(*widget, Qt::ImhPreferNumbers, keyboard == SoftKeyboard::Numeric);
}
