#pragma once

#include "Dialog/Anchor.h"
#include "Dialog/MenuTextBox.h"

/// Asks for one text in a narrow box beside the thing that is being named. It lives as long as its box.
class DialogTextEdit : public Owner {
public:
    using Answer = Callback<void(const QString& text)>;

    /// Shows the prompt with the focus in its field. "OK" hands `callback` the text without the spaces
    /// and line breaks around it, even if that leaves nothing. `note` stands under the field.
    static DialogTextEdit& Create(Document& theDoc, const QString& title, const QString& text, int lines,
                                  Answer callback, const Anchor& anchor = {}, const QString& note = {});

    DialogTextEdit(MenuTextBox& textBox, Answer callback);

    /// Fills the field anew; needed only after changing the options of `textBox`.
    void Show() { textBox.ActivateTextBox(); }

    MenuTextBox& textBox;
    /// Called on "Cancel", and when the prompt is closed in another way with its text unchanged. Closed
    /// with a changed text, the prompt answers as "OK" does.
    Callback<> cancelCallback;

private:
    void Buttons(int button);
    void Dismissed();

    Answer callback;
};
