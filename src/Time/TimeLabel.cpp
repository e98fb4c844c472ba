/*
 * A strip entry that shows a text and offers a menu to edit or delete it. The display label itself
 * holds the text, so SetText is the one way in for the default, the user's input and the scene
 * file, and it refits the entry each time.
 */
#include "Time/TimeLabel.h"

#include "Core/Document.h"
#include "Dialog/DialogBox.h"
#include "Dialog/DialogTextEdit.h"
#include "Platform/Display/Label.h"
#include "Platform/XmlNode.h"
#include "Time/TimeSlices.h"

#include <cmath>

namespace {

constexpr double fontSize = 12;
// Left free on each side of the text: one 37.2 wide gives an entry of 38 + 10 = 48.
constexpr double labelMargin = 5;
constexpr int promptLines = 2;

} // namespace

TimeLabel::TimeLabel(Document& theDoc) : Slice(theDoc, SliceKind::TimeLabel), timeLabel(AddLabel(fontSize)) {
    SetText("Label:");
}

const QString& TimeLabel::Text() const {
    return timeLabel.Text();
}

void TimeLabel::SetText(const QString& text) {
    timeLabel.SetText(text);
    // Whole pixels keep the entries that follow crisp.
    FitAround(timeLabel, std::ceil(timeLabel.TextSize().width()) + 2 * labelMargin);
}

void TimeLabel::ContextMenu() {
    theDoc.Trace();
    DialogBox& menu = OpenMenu("Timeline Label");
    menu.AddRow("Edit Timeline Label...", Bind([this] { MenuEditLabel(); }));
    menu.AddRow("Delete Label", Bind([this] { MenuDeleteLabel(); }), {"RowDelete", 0.6});
    menu.Build();
}

void TimeLabel::MenuEditLabel() {
    theDoc.Trace();
    DialogTextEdit::Create(theDoc, "Edit Timeline Label", Text(), promptLines,
                           Bind([this](const QString& text) { TextEditCallback(text); }));
}

void TimeLabel::TextEditCallback(const QString& text) {
    theDoc.Trace();
    // An empty input keeps the old text and stores no undo state.
    if (text.isEmpty())
        return;
    SetText(text);
    // The new text may have changed the width, so the strip is put in order before FinishStripEdit
    // lays it out.
    theTimeSlices.NormalizeSequence();
    FinishStripEdit();
}

void TimeLabel::MenuDeleteLabel() {
    theDoc.Trace();
    theTimeSlices.DeleteTimeSlice(sequence);
    FinishStripEdit();
}

void TimeLabel::AdditionalWrapAsXML(XmlNode element) const {
    element.Add("labelText", Text());
}

void TimeLabel::AdditionalUnwrapXML(XmlNode element) {
    // Without a stored text the default from the constructor stays.
    if (const auto text = element.Text("labelText"))
        SetText(*text);
}
