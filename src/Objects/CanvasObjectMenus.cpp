/*
 * Builds the object's edit menu and carries out its commands. A menu starts with BeginEditMenu,
 * which resets the settings header, takes its rows from the Add methods and ends with
 * ShowEditMenu, which builds the dialog and points the callout arrow at the object. The commands
 * change the canvas first and save the undo state once the change is complete.
 */
#include "Objects/CanvasObject.h"

#include "Canvas/Canvas.h"
#include "Core/Document.h"
#include "Core/ScreenInteraction.h"
#include "Core/UndoSystem.h"
#include "Dialog/CalloutArrow.h"
#include "Dialog/DialogBox.h"
#include "Objects/Caption.h"
#include "Objects/PagesChooser.h"

namespace {

constexpr double menuWidth = 250;
constexpr double duplicateOffset = 50;
constexpr double newLabelGap = 15;

constexpr ObjectKinds labelledKinds{ObjectKind::Character, ObjectKind::GenericProp, ObjectKind::GenericLight,
                                    ObjectKind::ImageProp, ObjectKind::Background};

} // namespace

void CanvasObject::ContextMenu(QPointF /*stagePoint*/, DialogBox* /*dialog*/) {
    theDoc.Trace();
    renderedSettingsSection = false;
}

DialogBox& CanvasObject::BeginEditMenu(const QString& title, DialogBox* dialog) {
    renderedSettingsSection = false;
    // A dialog that is passed in gets a new title and is filled again; otherwise a modeless
    // callout is opened for this object.
    if (!dialog)
        return DialogBox::Open(theDoc, title, menuWidth, Modality::Modeless, Placement::Callout, *this);
    dialog->SetTitle(title);
    return *dialog;
}

void CanvasObject::ShowEditMenu(DialogBox& dialog) {
    dialog.Build();
    theDoc.calloutArrow->Activate(*this, dialog);
}

void CanvasObject::AddObjectActionsMenu(DialogBox& dialog) {
    dialog.AddSection("Object");
    dialog.AddRow("Delete", Bind([this] { MenuObjectDelete(); }), {"RowDelete", 0.6});
    if (CanDuplicate())
        dialog.AddRow("Duplicate", Bind([this] {
                          // Asked on the click and not while the menu is built, because the menu
                          // is modeless and the canvas can change while it is open.
                          if (theCanvas.AdmitsObjects())
                              MenuObjectDuplicate();
                      }),
                      {"Duplicate", 0.65});
    if (labelledKinds.Contains(kind))
        dialog.AddRow("Add Label...", Bind([this] { MenuObjectAddLabel(); }), {"AddLabel", 0.7});
}

void CanvasObject::AddSettingsHeader(DialogBox& dialog) {
    // The exchange lets several callers ask for the header while only the first adds it.
    // BeginEditMenu and ContextMenu clear the flag for the next menu.
    if (!std::exchange(renderedSettingsSection, true))
        dialog.AddSection("Settings");
}

void CanvasObject::AddSettingsMenuItems(DialogBox& dialog) {
    AddScalableMenuItem(dialog);
}

void CanvasObject::AddScalableMenuItem(DialogBox& dialog) {
    if (scalableEditable)
        dialog.AddCheck("Scalable", scalable, Bind([this](bool) { ToggleScalable(); }));
}

void CanvasObject::AddPagesMenuItem(DialogBox& dialog) {
    if (!doesPages || !DecideDoPagesMenu())
        return;
    dialog.AddSection("Pages");
    // An empty page list means all pages. A list such as 1,3 is shown with a space after the
    // comma.
    dialog.AddSubMenu("Pages", Bind([this](DialogBox& box) { PagesChooser::OpenPagesDialog(*this, box); }))
        .SetRightLabel(onPages.isEmpty() ? "All" : onPages.split(',').join(", "));
}

void CanvasObject::ToggleScalable() {
    theDoc.Trace();
    scalable = !scalable;
    DrawGraphics();
    theDoc.undo->SaveState();
}

void CanvasObject::MenuObjectDelete() {
    theDoc.Trace();
    // Read before DeleteSelf, while the object still has its place; the highlight is shown there
    // afterwards.
    const QPointF place = GetVisualCenter(true);
    DeleteSelf();
    theDoc.screen->StartStageHighlight(place, PulseDirection::Grow);
    theDoc.undo->SaveState();
}

void CanvasObject::MenuObjectDuplicate() {
    theDoc.Trace();
    // If Clone gives nothing, no undo state is saved either.
    if (CanvasObject* copy = Clone()) {
        copy->SetX(X() + duplicateOffset);
        FinishDuplicate(*copy);
    }
}

void CanvasObject::FinishDuplicate(CanvasObject& copy) {
    // A copy is added like any other object: a label's copy has no events of its own to show it.
    copy.JoinTimeline();
    // The copy has joined the timeline by now, so the undo state saved below includes any event
    // made for it.
    theCanvas.SelectObject(&copy);
    theDoc.screen->ScheduleScreenUpdate();
    theDoc.undo->SaveState();
}

void CanvasObject::MenuObjectAddLabel() {
    theDoc.Trace();
    if (!theCanvas.AdmitsObjects())
        return;
    auto& label = Create<Caption>(theDoc);
    // An object at Y 100 with a clearance of 40 gets its label at 155.
    label.SetPosition(X(), Y() + AttachBoxLineClearance() + newLabelGap);
    label.SetAttachObjectID(UniqueID());
    label.AddSelfToCorrectLayer();
    label.InitAttachBox();
    label.UpdateVisibility();
    label.CalculateConstrainedPosition();

    theCanvas.SelectObject(&label);
    // Saved before the editor opens, so adding the label is an undo step apart from the typing.
    theDoc.undo->SaveState();
    label.initialEdit = true;
    label.EditCaption();
}
