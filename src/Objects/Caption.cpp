/*
 * Builds a text label from two boxes, a body and an optional header strip above it, laid out
 * around the object's own position. Texts, colours, font step and bold are plain fields that show
 * nothing by themselves: CompileText pushes them into the labels, then styles, sizes and centres
 * the boxes and asks for a screen update. Menu choices and the text prompt change one field and go
 * through FinishEdit, which compiles, measures the gap to the owner again, redraws and saves an
 * undo state. Loading fills the fields directly and compiles once at the end.
 */
#include "Objects/Caption.h"

#include "Canvas/CreateRequest.h"
#include "Core/Document.h"
#include "Core/ScreenInteraction.h"
#include "Core/UndoSystem.h"
#include "Dialog/DialogBox.h"
#include "Dialog/DialogTextEdit.h"
#include "Objects/GenericLoader.h"
#include "Platform/Display/Color.h"
#include "Platform/Display/Label.h"
#include "Time/TimeSlices.h"
#include "Toolbox/StoredFields.h"
#include "Toolbox/StringUtils.h"

#include <QMarginsF>

#include <span>

namespace {

// The text size is 14 + 3 * step, so the menu's steps of -1 to 5 give 11 to 29, and the stored
// steps of -4 to 100 give 2 to 314. A step of -5 would give -1, which is why stored steps end at
// -4.
constexpr int baseTextSize = 14;
constexpr int textSizePerStep = 3;
constexpr int fontSizeMin = -1;
constexpr int fontSizeMax = 5;
// A scene file may hold steps that the menu does not offer, within reason.
constexpr int storedFontSizeMin = -4;
constexpr int storedFontSizeMax = 100;

// The order is left, top, right, bottom, before the GUI scale is applied.
constexpr QMarginsF bodyPadding{4, 3, 4, 2};
constexpr QMarginsF headerPadding{2, 2, 2, 2};
constexpr double headerGap = 1;
constexpr quint32 defaultHeaderColor = 0x000000;
/// The gap to the owner is measured from this far inside the label.
constexpr double attachInset = 12;
/// A leader line keeps further off a visible background.
constexpr double backgroundClearance = 5;

constexpr int promptLines = 3;
/// The creation of a label, and its deletion.
constexpr int cancelledLabelStates = 2;
constexpr QPointF duplicateOffset{50, 30};
constexpr int swatchSize = 10;

// The size comes from the label itself, so its text and style must be set before this runs. A text
// of 100 by 20 with the body padding at scale 1 makes a box of 108 by 25, with the label at (4,
// 3).
void FitAround(Group& box, Label& label, const QMarginsF& padding) {
    const QSizeF size = label.TextSize().grownBy(padding);
    label.SetPosition(padding.left(), padding.top());
    box.SetSize(size.width(), size.height());
}

QRectF RectOf(const Group& box) {
    return {box.Position(), box.Size()};
}

// A missing entry leaves the field as it was, so a default text survives.
void ReadText(const StoredFields& element, const char* name, QString& field) {
    if (const auto text = element.Text(name))
        field = StringUtils::DecodeBreaks(*text);
}

QImage Swatch(quint32 rgb) {
    QImage swatch(swatchSize, swatchSize, QImage::Format_RGB32);
    swatch.fill(Rgb(rgb));
    return swatch;
}

/// A section with one row of swatches, of which exactly one is marked.
void AddColorMenu(DialogBox& dialog, const QString& title, std::span<const quint32> colors, int current,
                  const Callback<void(int)>& chosen) {
    dialog.AddSection(title);
    // Each callback needs the whole row of buttons, yet is made before the row is complete. The
    // shared list lets them all see the finished row, and keeps it alive after this function
    // returns.
    const auto swatches = std::make_shared<std::vector<Ref<NormalMenuItem>>>();

    for (int color = 0; color < std::ssize(colors); ++color) {
        const auto choose = [chosen, color, swatches](bool /*on*/) {
            // The marks are set from the index and not from the toggle's own state, so tapping the
            // marked swatch again leaves it marked.
            for (int i = 0; i < std::ssize(*swatches); ++i)
                (*swatches)[i]->SetChecked(i == color);
            chosen(color);
        };
        NormalMenuItem& swatch =
            dialog.AddToggle({}, color == current, dialog.Bind(choose), {Swatch(colors[color]), 0.6});
        swatch.iconCenter = true;
        // The swatches share the row equally: eight colours would get 0.125 each.
        swatch.percentageWidth = 1.0 / static_cast<double>(colors.size());
        swatches->emplace_back(swatch);
    }
}

} // namespace

// Each label is added to its box through a reference member, so the box must be bound first.
// Members are initialised in the order of their declaration, hence bodyBox has to stay declared
// before captionLabel, and headerBox before headerLabel.
Caption::Caption(Document& theDoc, ObjectKind kind)
    : AttachedBox(theDoc, kind),
      bodyBox(mainObjects.Add<Group>()),
      captionLabel(bodyBox.Add<Label>()),
      headerBox(mainObjects.Add<Group>()),
      headerLabel(headerBox.Add<Label>(
          QString(), TextStyle{.size = baseTextSize, .color = Qt::white, .lineHeight = 1})) {
    blackFrame = false;
    doesPages = true;
    timeInactiveAlpha = TimeSlices::fadeInactiveAlpha;
    selfDescription = "Label";
    allowedSnapTypes = {ObjectKind::Character, ObjectKind::Camera, ObjectKind::ImageProp,
                        ObjectKind::GenericProp, ObjectKind::GenericLight};
}

// A subclass constructor runs after this class's own, so a layout made in the constructor would
// miss the fields it sets.
void Caption::Initialize() {
    AttachedBox::Initialize();
    CompileText();
}

void Caption::SetUserText(const QString& text) {
    userText = text;
    CompileText();
}

void Caption::SetHeaderAndSystemText(const QString& header, const QString& system) {
    headerText = header;
    systemText = system;
    CompileText();
}

void Caption::CompileText() {
    // The line break goes only between two texts that both exist; either one alone gets no blank
    // line.
    const bool hasBoth = !systemText.isEmpty() && !userText.isEmpty();
    captionLabel.SetText(systemText + (hasBoth ? "\r\n" : "") + userText);
    headerLabel.SetText(headerText);
    headerBox.SetVisible(!headerText.isEmpty());

    // Styling must precede centring, which measures the text at its final size and weight. The
    // header's visibility is settled above for the same reason: it decides whether the strip takes
    // up height.
    ApplyStyling();
    CenterContent();
    mustRender = true;
    theDoc.screen->ScheduleScreenUpdate();
}

void Caption::ApplyStyling() {
    // The table is read even when an override is set, because value_or evaluates its argument
    // first. The text colour must therefore be a valid index in either case, or at() throws.
    captionLabel.SetStyle({.size = static_cast<double>(baseTextSize + textSizePerStep * fontSize),
                           .bold = fontBold,
                           .color = Rgb(overrideTextColor.value_or(GenericLoader::textColors.at(textColor))),
                           .align = textAlign,
                           .lineHeight = 1});
    bodyBox.SetBackground(backgroundColor == 0 ? QColor()
                                               : Rgb(GenericLoader::backgroundColors.at(backgroundColor)));
    headerBox.SetBackground(Rgb(overrideTextColor.value_or(defaultHeaderColor)));
}

// Stacks header and body so that together they are centred on the origin. A body of 108 by 25
// under a header of 64 by 18 is 25 + 18 + 1 = 44 high: the header starts at (-32, -22) and ends at
// -4, and the body starts at (-54, -3). Without a header the body alone is centred, from -12.5 to
// 12.5.
void Caption::CenterContent() {
    const double guiScale = theDoc.screen->guiScale;
    FitAround(bodyBox, captionLabel, bodyPadding * guiScale);
    double height = bodyBox.Height();

    if (headerBox.IsVisible()) {
        FitAround(headerBox, headerLabel, headerPadding * guiScale);
        height += headerBox.Height() + headerGap;
        headerBox.SetPosition(-headerBox.Width() / 2, -height / 2);
    }
    bodyBox.SetPosition(-bodyBox.Width() / 2, height / 2 - bodyBox.Height());
}

QRectF Caption::CalculateAttachBoxBounds() const {
    // A hidden header keeps the size and place of its last layout, so it must stay out of the
    // union.
    const QRectF bounds = headerBox.IsVisible() ? RectOf(bodyBox) | RectOf(headerBox) : RectOf(bodyBox);
    // The boxes are placed relative to the label, hence the shift by its position. A label of 108
    // by 44 leaves 84 by 20 after the inset.
    return bounds.translated(Position()).adjusted(attachInset, attachInset, -attachInset, -attachInset);
}

double Caption::DistanceTweak(double length) const {
    return backgroundColor == 0 ? length : length - backgroundClearance;
}

void Caption::UpdateTimeVisibility(bool forced, bool forcedOn, int step) {
    const CanvasObject* owner = FindAttachObject();
    if (!owner) {
        AttachedBox::UpdateTimeVisibility(forced, forcedOn, step);
        return;
    }
    // Lights and set pieces have no time state of their own, and so stay on.
    timeActive = owner->timeActive;
    SetAlpha(timeActive ? 1 : timeInactiveAlpha);
    if (mustRender)
        DrawGraphics();
}

void Caption::PostCreateAction(const CreateRequest& request) {
    if (request.postAction == PostAction::EnterText)
        EditCaption();
}

void Caption::EditCaption() {
    theDoc.Trace();
    DialogTextEdit& prompt =
        DialogTextEdit::Create(theDoc, "Edit Label", userText, promptLines,
                               Bind([this](const QString& text) { TextEditCallback(text); }), *this);
    // The flag is cleared as it is read, so only the first prompt deletes the label on cancel;
    // cancelling a later one has no such effect.
    if (std::exchange(initialEdit, false)) {
        prompt.cancelCallback = Bind([this] { TextEditCancel(); });
        prompt.textBox.preSelected = true;
        prompt.textBox.cursorAtEnd = false;
        prompt.Show();
    }
}

void Caption::TextEditCallback(const QString& text) {
    theDoc.Trace();
    // With no generated text either, the body would be empty, so the label is deleted. A header
    // alone does not keep it.
    if (text.isEmpty() && systemText.isEmpty()) {
        MenuObjectDelete();
        return;
    }
    userText = text;
    FinishEdit();
}

void Caption::TextEditCancel() {
    theDoc.Trace();
    // The deletion has to come before Amnesia, whose count of states includes it.
    MenuObjectDelete();
    theDoc.undo->Amnesia(cancelledLabelStates);
}

// The gap is measured but not recorded, so that an edit never changes whether the label follows.
void Caption::FinishEdit() {
    // Compiling comes first because new text or style changes the bounds the gap is measured from;
    // saving comes last so that the undo state holds the finished result.
    CompileText();
    CalculateRelation();
    DrawGraphics();
    theDoc.undo->SaveState();
}

void Caption::MenuObjectDuplicate() {
    theDoc.Trace();
    auto& copy = Create<Caption>(theDoc);
    copy.SetPosition(Position() + duplicateOffset);
    // The style is copied into the fields ahead of SetUserText, whose CompileText then lays the
    // copy out once with all of it.
    copy.fontSize = fontSize;
    copy.fontBold = fontBold;
    copy.textColor = textColor;
    copy.backgroundColor = backgroundColor;
    copy.SetUserText(userText);
    copy.AddSelfToCorrectLayer();
    FinishDuplicate(copy);
}

void Caption::PreDetachMenu(DialogBox& dialog) {
    dialog.AddRow("Edit Label...", Bind([this] { EditCaption(); }));
}

void Caption::AddSettingsMenuItems(DialogBox& dialog) {
    AddStyleMenu(dialog);
    AddColorMenu(dialog, "Text Color", GenericLoader::textColors, textColor,
                 Bind([this](int index) { MenuSelectTextColor(index); }));
    AddColorMenu(dialog, "Background Color", GenericLoader::backgroundColors, backgroundColor,
                 Bind([this](int index) { MenuSelectBackgroundColor(index); }));
}

void Caption::AddStyleMenu(DialogBox& dialog) {
    dialog.AddSection("Style");
    for (const auto& [icon, step] : {std::pair{"TextSmaller", -1}, std::pair{"TextLarger", 1}}) {
        // The step is copied into the callback, since the loop's variable is gone by the time the
        // button is pressed.
        const auto resize = [this, step = step] { MenuFontSize(step); };
        NormalMenuItem& button = dialog.AddRow({}, Bind(resize), {icon, 0.9});
        button.signalOnly = true;
        button.iconCenter = true;
        button.percentageWidth = 0.33;
    }

    NormalMenuItem& bold = dialog.AddToggle("BOLD", fontBold, Bind([this](bool on) { MenuToggleBold(on); }));
    bold.textCenter = true;
    // With the two size buttons at 0.33 each, this fills the row exactly.
    bold.percentageWidth = 0.34;
}

// A loaded step outside the menu's range jumps to the nearest end at the first press: 40 becomes 5
// with either button.
void Caption::MenuFontSize(int direction) {
    fontSize = std::clamp(fontSize + direction, fontSizeMin, fontSizeMax);
    FinishEdit();
}

void Caption::MenuToggleBold(bool bold) {
    fontBold = bold;
    FinishEdit();
}

void Caption::MenuSelectTextColor(int index) {
    textColor = index;
    FinishEdit();
}

void Caption::MenuSelectBackgroundColor(int index) {
    backgroundColor = index;
    FinishEdit();
}

void Caption::AdditionalWrapAsXML(XmlNode element) const {
    element.Add("userText", StringUtils::EncodeBreaks(userText));
    element.Add("systemText", StringUtils::EncodeBreaks(systemText));
    element.Add("headerText", StringUtils::EncodeBreaks(headerText));
    element.Add("fontSize", fontSize);
    element.Add("textColor", textColor);
    element.Add("backgroundColor", backgroundColor);
    element.Add("fontBold", fontBold);
    AttachedBox::AdditionalWrapAsXML(element);
}

void Caption::AdditionalUnwrapXML(const StoredFields& element) {
    // ApplyStyling looks colours up with at(), which throws past the end, so indexes are read
    // against these limits. A table of eight colours would give 7.
    constexpr int lastTextColor = GenericLoader::textColors.size() - 1;
    constexpr int lastBackgroundColor = GenericLoader::backgroundColors.size() - 1;

    ReadText(element, "userText", userText);
    ReadText(element, "systemText", systemText);
    ReadText(element, "headerText", headerText);
    fontSize = element.Integer("fontSize", storedFontSizeMin, storedFontSizeMax).value_or(fontSize);
    textColor = element.Integer("textColor", 0, lastTextColor).value_or(textColor);
    backgroundColor = element.Integer("backgroundColor", 0, lastBackgroundColor).value_or(backgroundColor);
    element.Read("fontBold", fontBold);
    // The fields above were filled without their setters, so the labels still show the old texts
    // until this call.
    CompileText();
    AttachedBox::AdditionalUnwrapXML(element);
}
