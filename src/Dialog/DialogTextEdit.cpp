/*
 * Asks for a text in a small box with OK and Cancel and reports the answer through callbacks.
 * Create adds the rows and the handlers, builds the box and only then shows the prompt. Dismissing
 * the box is translated into one of the two buttons, so Buttons is the single place where an
 * answer is given.
 */
#include "Dialog/DialogTextEdit.h"

#include "Core/Document.h"
#include "Dialog/CalloutArrow.h"
#include "Dialog/DialogBox.h"
#include "Dialog/StaticAssets.h"
#include "Toolbox/StringUtils.h"

namespace {

// Layout units.
constexpr double boxWidth = 250;
constexpr double fieldTopMargin = 14;
constexpr double buttonWidth = 110;

constexpr int okButton = 0;
constexpr int cancelButton = 1;

} // namespace

DialogTextEdit& DialogTextEdit::Create(Document& theDoc, const QString& title, const QString& text, int lines,
                                       Answer callback, const Anchor& anchor, const QString& note) {
    theDoc.Trace();
    auto& box = DialogBox::Open(theDoc, title, boxWidth, Modality::Modeless, Placement::Callout, anchor);
    box.alternateBackground = StaticAssets::alternateDialogBackground;

    MenuTextBox& textBox = box.AddTextBox(text, lines);
    textBox.topMargin = fieldTopMargin;
    auto& prompt = ::Create<DialogTextEdit>(textBox, std::move(callback));
    // The box now owns the prompt, so the returned reference is valid only as long as the box
    // keeps it.
    box.Adopt(prompt);

    if (!note.isEmpty())
        box.AddText('\r' + note, true);
    box.AddButtons({{"OK", buttonWidth}, {"Cancel", buttonWidth}},
                   prompt.Bind([&prompt](int button) { prompt.Buttons(button); }));
    // A tap beside the box or the back key must not throw away what was typed, nor leave behind what
    // Cancel would take back.
    box.dismissCallback = prompt.Bind([&prompt] { prompt.Dismissed(); });
    box.Build();

    prompt.Show();
    // For a callout, PointAtAnchor pushes the canvas aside but does not activate the arrow itself,
    // so that is done here.
    if (anchor)
        theDoc.calloutArrow->Activate(anchor, box);
    return prompt;
}

DialogTextEdit::DialogTextEdit(MenuTextBox& textBox, Answer callback)
    : textBox(textBox), callback(std::move(callback)) {}

// Without an answer callback nothing is reported, not even a cancel. The text is trimmed only on
// its way out.
void DialogTextEdit::Buttons(int button) {
    if (!callback)
        return;
    if (button == okButton)
        callback(StringUtils::SuperTrim(textBox.Text()));
    else
        cancelCallback();
}

// With "Pump" filled in beforehand, "Pump 2" is delivered as if OK had been pressed, while an
// unchanged "Pump" counts as Cancel.
void DialogTextEdit::Dismissed() {
    Buttons(textBox.Text() != textBox.preFilledText ? okButton : cancelButton);
}
