/*
 * Builds the edit menu of an actor and carries out its walk, axis line and colour choices. Walks
 * and axis lines take two stages: the menu row starts a mode that waits for a tap, and the tap's
 * handler looks for a partner there or manages without one. Both handlers ask the canvas whether
 * it admits the new objects before they create any.
 */
#include "Objects/Character.h"

#include "Canvas/Canvas.h"
#include "Canvas/CanvasMenus.h"
#include "Core/Document.h"
#include "Core/ScreenInteraction.h"
#include "Core/UndoSystem.h"
#include "Dialog/DialogBox.h"
#include "Objects/AxisLine.h"
#include "Objects/WalkTool.h"

namespace {

// The casts are unchecked, so both objects must be characters; comparing colours first does not
// guard against other kinds.
bool IsSameActor(const CanvasObject& a, const CanvasObject& b) {
    return a.ColorIndex() == b.ColorIndex() &&
           static_cast<const Character&>(a).female == static_cast<const Character&>(b).female;
}

} // namespace

void Character::ContextMenu(QPointF /*stagePoint*/, DialogBox* dialog) {
    theDoc.Trace();
    DialogBox& menu = BeginEditMenu("Edit Character", dialog);
    menu.AddSection("Actions");
    if (SnapPath().isEmpty()) {
        menu.AddRow("Walk To...", Bind([this] { MenuWalkTo(); }));
        menu.AddRow("Walk From...", Bind([this] { MenuWalkFrom(); }));
    }
    menu.AddRow("Axis Line To...", Bind([this] { MenuAxisLineTo(); }));

    AddObjectActionsMenu(menu);
    AddSettingsHeader(menu);
    menu.AddRow("Edit Color/Gender...", Bind([this] { MenuEditColorGender(); }));
    AddPagesMenuItem(menu);
    ShowEditMenu(menu);
}

void Character::MenuWalkTo() {
    theDoc.screen->StartNextStepMode("Walk To Where?",
                                     Bind([this](QPointF tap) { HandleNextStepHit(tap, true); }));
}

void Character::MenuWalkFrom() {
    theDoc.screen->StartNextStepMode("Walk From Where?",
                                     Bind([this](QPointF tap) { HandleNextStepHit(tap, false); }));
}

void Character::MenuAxisLineTo() {
    theDoc.screen->StartNextStepMode("Axis Line To Character?",
                                     Bind([this](QPointF tap) { MenuAxisLineToHit(tap); }));
}

void Character::HandleNextStepHit(QPointF stagePoint, bool toward) {
    theDoc.Trace();
    // A tap on this character does nothing, a tap on another position of the same actor joins the
    // two, and a tap elsewhere first creates that position.
    CanvasObject* partner = WalkTool::FindTarget(*this, stagePoint, IsSameActor);
    // The walk arrow, and a look-alike where no partner was hit.
    if (partner == this || !theCanvas.AdmitsObjects(partner ? 1 : 2))
        return;
    if (!partner) {
        // The tap arrives in stage coordinates, while Position() and the new character use the
        // canvas's.
        const QPointF position = theCanvas.GlobalToLocal(stagePoint);
        partner = &MakeLookAlike(position, WalkTool::TravelHeading(Position(), position, toward));
    }
    WalkTool::Join(*this, *partner, toward, ColorIndex());
}

void Character::MenuAxisLineToHit(QPointF stagePoint) {
    theDoc.Trace();
    // The list must outlive the search, as the partner found is an iterator into it. Unlike a
    // walk, an axis line accepts any other character, whatever its colour or gender.
    const auto hits = theCanvas.GetCursorObjects(stagePoint, {.testHandles = false});
    const auto partner = std::ranges::find_if(hits, [this](const CanvasObject* hit) {
        return hit != this && hit->Kind() == ObjectKind::Character;
    });
    if (!theCanvas.AdmitsObjects())
        return;

    auto& line = Create<AxisLine>(theDoc);
    if (partner != hits.end()) {
        line.Connect(*this, **partner);
    } else {
        // With no character under the tap, only the start is bound; the far end stays where the
        // user tapped.
        line.AddControlPoint(Position());
        line.AddControlPoint(theCanvas.GlobalToLocal(stagePoint));
        line.BindEnd(PathEnd::Start, *this);
        line.AddSelfToCorrectLayer();
    }
    // The new line has to be found as a dependent before the update can reach it.
    FindAllDependents();
    UpdateDependents();

    theCanvas.SelectObject(&line);
    theDoc.undo->SaveState();
}

void Character::MenuEditColorGender() {
    theCanvas.canvasMenus->MenuChooseObjectType(
        "Select Color/Gender",
        Bind([this](const CreateRequest& choice) { MenuEditColorGenderCallback(choice); }),
        ObjectFamily::Characters);
}

void Character::MenuEditColorGenderCallback(const CreateRequest& choice) {
    theDoc.Trace();
    // The group is gathered once, before any member changes, so that a colour already altered
    // cannot affect who is visited. All of an actor's positions must change together, since colour
    // and gender are what identify it.
    const auto group = WalkTool::GroupOf(*this);
    for (CanvasObject* member : group) {
        theCanvas.canvasMenus->CreateOrConfigure(member, choice);
        member->DrawGraphics();
    }
    theCanvas.SelectObject(group.back());
    // Saved once after the loop, so the whole group's change makes a single undo state.
    theDoc.undo->SaveState();
}
