/*
 * Shorthands that append text rows and text boxes to a dialog box and space them out. The margins
 * can be set after a row is added because the rows read them in `InitSizes`, at layout.
 */
#include "Dialog/FormRows.h"

#include "Dialog/DialogBox.h"

MenuTextLabel& AddCenteredText(DialogBox& box, const QString& text, double topMargin, double bottomMargin) {
    MenuTextLabel& label = box.AddText(text, /*centered=*/true);
    label.topMargin = topMargin;
    label.bottomMargin = bottomMargin;
    return label;
}

MenuTextBox& AddQuestion(DialogBox& box, const QString& question, const QString& answer, int lines,
                         double bottomMargin) {
    box.AddText(question, /*centered=*/true).topMargin = 14;
    MenuTextBox& textBox = box.AddTextBox(answer, lines);
    textBox.topMargin = 10;
    textBox.bottomMargin = bottomMargin;
    return textBox;
}
