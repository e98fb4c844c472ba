#pragma once

#include "Dialog/MenuItem.h"
#include "Platform/TextField.h"

/// A framed row with a native text field laid over it. A page that slides in activates its text
/// boxes; on any other, call `ActivateTextBox` after `DialogBox::Build`. Enter goes on to the next text
/// box, and from the last one presses the first button below it. In a box of many lines, Ctrl+Enter presses
/// that button.
class MenuTextBox : public MenuItem {
public:
    explicit MenuTextBox(DialogBox& theBox) : MenuItem(theBox) {}

    /// What each activation puts into the field.
    QString preFilledText;
    /// A phone shows at most two.
    int numLines = 1;
    /// In layout units.
    double topMargin = 0;
    double bottomMargin = 0;
    Capitalization autoCapitalize = Capitalization::Sentence;
    SoftKeyboard softKeyboardType = SoftKeyboard::Default;
    bool displayAsPassword = false;
    bool centerText = false;
    bool largerFont = false;
    bool cursorAtEnd = true;
    bool preSelected = false;
    /// Of the text as a scene file holds it, for a field whose text is kept in less than one value.
    qsizetype mostBytes = TextField::mostBytes;

    void MakeMenu(const QString& text) { preFilledText = text; }
    void ActivateTextBox(bool focus = true);
    /// What was typed. Still readable in the callback of the button that closed the box.
    QString Text() const;
    /// The field itself, once the box is built.
    TextField& NativeInput();

    void InitSizes() override;
    void PostSlide() override { ActivateTextBox(); }
    void CleanUp() override;
    void StepAside(bool aside) override;
    void PositionStageObjects() override;

protected:
    void DrawContent() override;

private:
    double FontFactor() const;
    void Submit();
    void SayShortened(const QString& kept);

    QRectF frame;
    std::unique_ptr<TextField> nativeInput;
    bool active = false;
    /// The field has been activated, so its text is the user's.
    bool filled = false;
};
