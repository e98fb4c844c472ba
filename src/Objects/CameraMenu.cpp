/*
 * Builds the camera's menu and carries out what its rows start: dolly marks, shot versions,
 * storyboard frames and colour. The rows call back into this camera, some acting at once and some
 * after a further question or picture choice, so a step may end well after the menu was built.
 * Changes are followed by a saved undo state; a cancelled version takes its states back instead.
 */
#include "Objects/Camera.h"

#include "Canvas/Canvas.h"
#include "Canvas/CanvasMenus.h"
#include "Canvas/CreateRequest.h"
#include "Core/Document.h"
#include "Core/ScreenInteraction.h"
#include "Core/UndoSystem.h"
#include "Dialog/DialogBox.h"
#include "Objects/ShotVersion.h"
#include "Objects/Storyboard.h"
#include "Pictures/CameraModule.h"
#include "Pictures/PictureManager.h"
#include "SidePanels/ShotList.h"
#include "SubObjects/RotatorCamera.h"
#include "Toolbox/MyMath.h"

#include <numbers>

namespace {

constexpr int marksPerRow = 5;
constexpr double storyboardDistance = 180;
/// The creation of a version, and its deletion.
constexpr int cancelledVersionStates = 2;

} // namespace

void Camera::ContextMenu(QPointF stagePoint, DialogBox* dialog) {
    theDoc.Trace();
    CanvasObject::ContextMenu(stagePoint, dialog);
    DialogBox& menu = BeginEditMenu("Edit Camera", dialog);

    // Marks number the stops of a move, so a camera without a track gets no section for them.
    if (IsOnTrack())
        AddDollyMarksMenu(menu);
    menu.AddSection("Actions");
    menu.AddRow("Track To...", Bind([this] { MenuTrackTo(); }));
    menu.AddRow("Track From...", Bind([this] { MenuTrackFrom(); }));
    AddShotListMenu(menu);
    AddStoryboardMenu(menu);
    AddObjectActionsMenu(menu);
    AddSettingsHeader(menu);
    menu.AddRow("Edit Color/Type...", Bind([this] { MenuEditColorType(); }));
    AddSettingsMenuItems(menu);
    AddPagesMenuItem(menu);
    ShowEditMenu(menu);
}

void Camera::AddDollyMarksMenu(DialogBox& dialog) {
    dialog.AddSection("Dolly Marks");
    markMenus.clear();

    // Whole rows, with at least one number that is still free.
    const int cellCount = ((HighestStopMarkInGroup() + 1) / marksPerRow + 1) * marksPerRow;
    // A highest mark of 3 gives one row, None and 1 to 4. A highest of 4 would fill that row, so
    // the integer division adds a second, up to 9.
    for (int mark = 0; mark < cellCount; ++mark) {
        const auto toggled = Bind([this, mark](bool hold) { MenuCameraMark(mark, hold); });
        NormalMenuItem& cell =
            mark == 0 ? dialog.AddToggle("None", stopMarks.empty(), toggled, {"NoDollyMark", 0.6})
                      : dialog.AddToggle(QString::number(mark), stopMarks.contains(mark), toggled);
        cell.percentageWidth = 1.0 / marksPerRow;
        cell.iconCenter = mark == 0;
        cell.textCenter = cell.markFont = mark != 0;
        // The position in this list equals the mark, which MenuCameraMark relies on.
        markMenus.emplace_back(cell);
    }
}

void Camera::MenuCameraMark(int mark, bool hold) {
    theDoc.Trace();
    // None clears this camera alone. Switching a number on takes it from another camera of the
    // group; switching it off leaves a gap, with no renumbering.
    if (mark == 0)
        stopMarks.clear();
    else if (hold)
        AssignInsertStopMark(mark);
    else
        RemoveStopMark(mark);

    // One tap can change several cells: the first number unchecks None, and None unchecks the
    // rest.
    for (int cell = 0; cell < std::ssize(markMenus); ++cell)
        markMenus[cell]->SetChecked(cell == 0 ? stopMarks.empty() : stopMarks.contains(cell));
    // The whole group is redrawn because another camera may have lost its badge.
    RedrawGroup();
    theDoc.undo->SaveState();
}

void Camera::AddShotListMenu(DialogBox& dialog) {
    dialog.AddSection("Shot List");
    dialog.AddRow(FindShotVersions().empty() ? "Shot Description..." : "Add Version...",
                  Bind([this] { MenuAddVersion(); }), {"AddVersion", 0.7});
}

void Camera::MenuAddVersion(bool fromList) {
    theDoc.Trace();
    const auto answered = [this](ShotVersion& version, const NicknameAnswer& answer) {
        QuickNicknameCallback(version, answer);
    };
    theDoc.shotList->MakeAddVersionMenu(*this, Bind(answered), fromList);
}

void Camera::QuickNicknameCallback(ShotVersion& version, const NicknameAnswer& answer) {
    theDoc.Trace();
    // The version already exists when the answer arrives. Declining deletes it, then drops both
    // the creation and the deletion from the undo history.
    if (!answer.accepted) {
        version.MenuObjectDelete();
        theDoc.undo->Amnesia(cancelledVersionStates);
        return;
    }

    version.versionNickname = answer.nickname;
    // An answer without a description keeps the one already there.
    if (answer.description)
        version.versionDescription = *answer.description;
    version.VersionEditCleanup();
    theDoc.undo->SaveState();
}

void Camera::AddStoryboardMenu(DialogBox& dialog) {
    dialog.AddSection(theDoc.cameraModule->cameraAvailable ? "Storyboard / Viewfinder" : "Storyboard");
    Storyboard::AddPictureSourceRows(dialog, Bind([this] { MenuStoryboardSnapshot(); }),
                                     Bind([this] { MenuStoryboardImport(); }),
                                     {.snapshot = 0.9, .importAlone = 0.65, .importBeside = 0.85});
}

// The frame stands on the diagram while the picture is chosen, and edits and undo may come meanwhile; its
// failure takes back the state stored here.
void Camera::MenuStoryboardSnapshot() {
    if (!AdmitsStoryboard())
        return;
    MakeCameraStoryboard().PostCreateAction({.postAction = PostAction::Snapshot});
    theDoc.undo->SaveState();
}

void Camera::MenuStoryboardImport() {
    if (!AdmitsStoryboard())
        return;
    MakeCameraStoryboard().PostCreateAction({.postAction = PostAction::Browse});
    theDoc.undo->SaveState();
}

bool Camera::AdmitsStoryboard() const {
    // The second check is not run when the first fails, so one refusal is not followed by another.
    return theCanvas.AdmitsObjects() && theDoc.pictureManager->AdmitsPicture();
}

Storyboard& Camera::MakeCameraStoryboard() {
    theDoc.Trace();
    const std::vector<RotatorCamera*> facings = ShownFacings();
    // A camera facing angle 0 gets its frame 180 units to the left; with no facing shown, the
    // frame goes to the right.
    const double behind = facings.empty() ? 0 : facings.front()->angle + std::numbers::pi;
    const CreateRequest request{.type = ObjectKind::Storyboard,
                                .createLocal = Position() + MyMath::Polar(behind, storyboardDistance)};

    // A null first argument asks for a new object; MenuEditColorTypeCallback passes the camera
    // itself to change it in place. The cast relies on the requested kind.
    auto& frame = static_cast<Storyboard&>(*theCanvas.canvasMenus->CreateOrConfigure(nullptr, request));
    theCanvas.SelectObject(&frame);
    frame.SetAttachObjectID(UniqueID());
    frame.InitAttachBox();
    frame.DrawGraphics();
    // Behind the camera unless the plan or the toolbar is there.
    frame.PlaceClearWhenPictured();
    return frame;
}

Storyboard* Camera::GetNearestStoryboard(QPointF point) const {
    const Canvas::Objects frames = theCanvas.FindDependentsByObject(*this, 0, {ObjectKind::Storyboard});
    const auto nearest = std::ranges::min_element(frames, {}, [point](const CanvasObject* frame) {
        return MyMath::Distance(frame->GetVisualCenter(), point);
    });
    // Without frames the search returns the end, which becomes null. At equal distance the first
    // frame wins.
    return nearest == frames.end() ? nullptr : static_cast<Storyboard*>(*nearest);
}

void Camera::MenuEditColorType() {
    theDoc.Trace();
    const auto chosen = [this](const CreateRequest& choice) { MenuEditColorTypeCallback(choice); };
    theCanvas.canvasMenus->MenuChooseObjectType("Select Color/Type", Bind(chosen), ObjectFamily::Cameras);
}

void Camera::MenuEditColorTypeCallback(const CreateRequest& choice) {
    theDoc.Trace();
    theCanvas.canvasMenus->CreateOrConfigure(this, choice);
    DrawGraphics();
    // The shot's card shows the camera's colour.
    if (const std::vector<ShotVersion*> versions = FindShotVersions(); !versions.empty())
        versions.front()->VersionEditCleanup(true);
    theDoc.undo->SaveState();
}
