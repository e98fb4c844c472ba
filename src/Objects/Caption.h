#pragma once

#include "Objects/AttachedBox.h"
#include "Platform/Display/TextStyle.h"

class Label;

/// A text label: the user's text, under an optional header strip and generated text.
class Caption : public AttachedBox {
public:
    explicit Caption(Document& theDoc) : Caption(theDoc, ObjectKind::Caption) {}
    void Initialize() override;

    const QString& UserText() const { return userText; }
    const QString& SystemText() const { return systemText; }
    const QString& HeaderText() const { return headerText; }
    void SetUserText(const QString& text);
    /// The generated texts, laid out once for both. An empty header hides the strip.
    void SetHeaderAndSystemText(const QString& header, const QString& system);
    /// Brings the label up to date with its texts and style, and centres it.
    void CompileText();

    /// Asks for the user's text.
    void EditCaption();
    void PostCreateAction(const CreateRequest& request) override;
    void MenuObjectDuplicate() override;
    /// An attached label shows as its owner does, whose own update sets it anew when that changes.
    void UpdateTimeVisibility(bool forced, bool forcedOn, int step = -1) override;

    /// The next prompt is that of a new label: its text is selected, and cancelling takes the label back.
    bool initialEdit = false;

protected:
    /// A subclass sets the fields below in its constructor; they take effect in `Initialize`.
    Caption(Document& theDoc, ObjectKind kind);

    QRectF CalculateAttachBoxBounds() const override;
    void CenterContent() override;
    double DistanceTweak(double length) const override;
    bool HasOpaqueBackdrop() const override { return !headerText.isEmpty() || backgroundColor != 0; }
    void SelfTap(QPointF stagePoint) override { ContextMenu(stagePoint); }
    void PreDetachMenu(DialogBox& dialog) override;
    void AddSettingsMenuItems(DialogBox& dialog) override;
    void AdditionalWrapAsXML(XmlNode element) const override;
    void AdditionalUnwrapXML(const StoredFields& element) override;

    QString userText = QStringLiteral("New Label");
    /// Replaces the chosen text colour, and fills the header strip.
    std::optional<quint32> overrideTextColor;
    TextAlign textAlign = TextAlign::Left;

private:
    void ApplyStyling();

    void AddStyleMenu(DialogBox& dialog);
    void MenuFontSize(int direction);
    void MenuToggleBold(bool bold);
    void MenuSelectTextColor(int index);
    void MenuSelectBackgroundColor(int index);
    void FinishEdit();
    void TextEditCallback(const QString& text);
    void TextEditCancel();

    QString systemText;
    QString headerText;
    /// Indexes into the catalogue's caption colours; background 0 is none.
    int textColor = 0;
    int backgroundColor = 0;
    /// A step, not a size; 0 is the usual size.
    int fontSize = 0;
    bool fontBold = false;

    /// Each box pads its label and carries its background.
    Group& bodyBox;
    Label& captionLabel;
    Group& headerBox;
    Label& headerLabel;
};
