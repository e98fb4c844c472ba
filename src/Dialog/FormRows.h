#pragma once

#include <QString>

class DialogBox;
class MenuTextBox;
class MenuTextLabel;

/// Appends a centred text with room above and below it, in layout units.
MenuTextLabel& AddCenteredText(DialogBox& box, const QString& text, double topMargin, double bottomMargin);

/// Appends a centred question and the text box for its answer, as the report forms show them.
/// `bottomMargin` is in layout units.
MenuTextBox& AddQuestion(DialogBox& box, const QString& question, const QString& answer, int lines,
                         double bottomMargin);
