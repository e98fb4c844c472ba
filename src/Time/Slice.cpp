/*
 * Gives the entries of the timeline strip their press handling, sizing, menus and storage. A press
 * is remembered on the way down, forgotten when the pointer leaves, and turned into a call of
 * Action on release. Derived entries supply Action and add their own values to the XML through the
 * two Additional hooks.
 */
#include "Time/Slice.h"

#include "BottomBar/BottomBar.h"
#include "Core/Document.h"
#include "Core/ScreenInteraction.h"
#include "Core/UndoSystem.h"
#include "Dialog/DialogBox.h"
#include "Platform/Display/Label.h"
#include "Platform/XmlNode.h"
#include "Toolbox/GUID.h"

#include <cmath>
#include <limits>

namespace {

constexpr double menuWidth = 250;

} // namespace

Slice::Slice(Document& theDoc, SliceKind kind)
    : uniqueID(theDoc.guid->create()), theDoc(theDoc), theTimeSlices(*theDoc.timeSlices), kind(kind) {
    On(PointerEventType::Down, Bind([this](PointerEvent&) { MouseDown(); }));
    On(PointerEventType::Up, Bind([this](PointerEvent& event) { MouseUp(event); }));
    On(PointerEventType::Out, Bind([this](PointerEvent&) { CancelPress(); }));
}

void Slice::MouseDown() {
    theDoc.Trace();
    // A press refused here is not remembered, so its release does nothing either.
    if (theDoc.screen->IsLockedOut() || theDoc.screen->IsModal())
        return;
    mousePressed = true;
    theDoc.CloseDialog();
}

void Slice::MouseUp(PointerEvent& event) {
    theDoc.Trace();
    // Clears the press before acting, so one press leads to at most one action.
    if (!std::exchange(mousePressed, false))
        return;
    // The scroller must learn of the release, but the stage would take it for a tap beside a new menu.
    theDoc.screen->PreemptMouseUp(event);
    event.Stop();
    Action();
}

Label& Slice::AddLabel(double fontSize) {
    // Rounded down to a whole size: 12 at a scale of 1.3 is 15.6 and becomes 15.
    const double size = std::floor(fontSize * theDoc.bottomBar->localScale);
    return Add<Label>(QString(), TextStyle{.size = size, .bold = true, .color = Qt::white});
}

void Slice::FitAround(Label& label, double width) {
    SetSize(width, theDoc.bottomBar->bottomBarHeight);
    // Half of the spare room goes on each side: a text 30 wide in an entry of 40 starts at 5. The
    // label must have its text and font by now.
    const QSizeF spare = Size() - label.TextSize();
    label.SetPosition(spare.width() / 2, std::round(spare.height() / 2));
}

DialogBox& Slice::OpenMenu(const QString& title) {
    theDoc.CloseDialog();
    return DialogBox::Open(theDoc, title, menuWidth, Modality::Modeless, Placement::Above,
                           LocalToGlobal({Width() / 2, 0}));
}

void Slice::FinishStripEdit() {
    // The layout comes first, so that the undo state is stored after the strip is in order.
    theDoc.bottomBar->AfterTimeSliceChange();
    theDoc.undo->SaveState();
}

XmlNode Slice::WrapAsXML(XmlNode parent) const {
    XmlNode element = parent.AddChild(SliceKindName(kind));
    element.Add("uniqueID", uniqueID);
    element.Add("sequence", sequence);
    AdditionalWrapAsXML(element);
    return element;
}

void Slice::UnwrapXML(XmlNode element) {
    using Limits = std::numeric_limits<int>;
    element.Read("uniqueID", uniqueID);
    // A sequence that is missing or does not fit an int counts as 0.
    sequence = element.Integer("sequence", Limits::min(), Limits::max()).value_or(0);
    AdditionalUnwrapXML(element);
}

// The hooks do nothing by default, for kinds without values of their own.
void Slice::AdditionalWrapAsXML(XmlNode /*element*/) const {}

void Slice::AdditionalUnwrapXML(XmlNode /*element*/) {}
