// New shots and versions, and the dialog that names them.

#include "SidePanels/ShotList.h"

#include "Canvas/Canvas.h"
#include "Core/Document.h"
#include "Core/SceneLimits.h"
#include "Core/ScreenInteraction.h"
#include "Core/UndoSystem.h"
#include "Dialog/CalloutArrow.h"
#include "Dialog/DialogBox.h"
#include "Dialog/FormRows.h"
#include "Objects/Camera.h"
#include "Objects/ShotVersion.h"
#include "SidePanels/Arranger/Arranger.h"
#include "SidePanels/Arranger/ShotListCamera.h"

#include <numbers>

namespace {

constexpr QPointF newCameraPosition{-250, 250};
constexpr double facingUp = -std::numbers::pi / 2;
/// From the camera's clearance down to the middle of a new label.
constexpr double labelGap = 25;
/// How far a new shot's camera looks to the right for a place where nothing lies.
constexpr int clearSteps = 100;
constexpr double clearStep = 75;
/// From a camera's centre to the edge of its body, in diagram units.
constexpr double bodyReach = 25;

constexpr double dialogWidth = 250;
constexpr double buttonWidth = 110;
constexpr int nicknameLines = 2;
constexpr int descriptionLines = 4;
constexpr double promptMargin = 6;
constexpr const char* nicknamePrompt = "Add a Nickname (optional)";

/// To the right of where the first shot's camera goes, clear of every object; failing that, of cameras.
void PlaceClear(Camera& camera) {
    Canvas& canvas = *camera.theDoc.canvas;
    // The body alone: the lines of its field of view may cross anything.
    const double reach = bodyReach * canvas.Zoom();
    const QRectF body(camera.LocalToGlobal({}) - QPointF(reach, reach), QSizeF(2 * reach, 2 * reach));
    const double stepOnStage = clearStep * canvas.Zoom();
    for (int step = 0; step < clearSteps; ++step) {
        if (canvas.IsClear(body.translated(step * stepOnStage, 0), {&camera}, false)) {
            camera.SetPosition(camera.Position() + QPointF(step * clearStep, 0));
            return;
        }
    }
    canvas.MoveToCleanPosition(camera);
}

} // namespace

bool ShotList::AdmitsCard() {
    return SceneLimits::Admits(theDoc, SceneLimits::shotCards, shotListArranger.NumListItems());
}

bool ShotList::AdmitsNewShot() {
    return theDoc.canvas->AdmitsObjects(2) && AdmitsCard();
}

ShotVersion& ShotList::PlaceVersion(Camera& camera) {
    auto& version = Create<ShotVersion>(theDoc);
    version.SetPosition(camera.X(), camera.Y() + camera.AttachBoxLineClearance() + labelGap);
    version.SetAttachObjectID(camera.UniqueID());
    version.AddSelfToCorrectLayer();
    return version;
}

void ShotList::CommitVersion(ShotVersion& version, ShotListCamera& shot) {
    version.versionNumber = ShotVersion::joiningNumber;
    shot.NormalizeVersionNumbers();
    shot.RebuildShotLabels();
    shot.BuildAndRender();

    version.InitAttachBox();
    version.UpdateVisibility();
    version.CalculateConstrainedPosition();
    theDoc.canvas->SelectObject(&version);
    theDoc.undo->SaveState();
}

void ShotList::NewShotSubmit(const NicknameAnswer& naming) {
    theDoc.Trace();
    auto& camera = Create<Camera>(theDoc);
    camera.SetPosition(newCameraPosition);
    camera.AddSelfToCorrectLayer();
    camera.AddAngle(facingUp);
    camera.UpdateVisibility();
    camera.DrawGraphics();
    PlaceClear(camera);
    camera.JoinTimeline();

    ShotVersion& version = PlaceVersion(camera);
    version.ShotAttachOrProvision(camera);
    version.versionNickname = naming.nickname;
    version.versionDescription = naming.description.value_or(QString());
    CommitVersion(version, *version.FindShotObject());
}

void ShotList::MakeAddVersionMenu(Camera& camera, AddVersionCallback callback, bool fromList) {
    theDoc.Trace();
    // The first version of a camera's group starts a card.
    const bool newCard = camera.FindShotVersions().empty();
    if (!theDoc.canvas->AdmitsObjects() || (newCard && !AdmitsCard()))
        return;
    ShotVersion& version = PlaceVersion(camera);
    theDoc.canvas->MoveToCleanPosition(version);
    const bool startsShot = version.ShotAttachOrProvision(camera) == 1;
    ShotListCamera* shot = version.FindShotObject();
    if (!shot)
        return;
    CommitVersion(version, *shot);

    const std::optional<QPointF> row = fromList ? shot->GetVersionCalloutPosition(version) : std::nullopt;
    MakeNewShotMenu(startsShot ? "Shot Nickname" : "Version Nickname",
                    row ? Placement::ToLeft : Placement::Callout, row ? Anchor(*row) : Anchor(version),
                    version.Bind([&version, callback = std::move(callback)](const NicknameAnswer& answer) {
                        callback(version, answer);
                    }));
}

void ShotList::MakeNewShotMenu(const QString& title, Placement placement, const Anchor& anchor,
                               Callback<void(const NicknameAnswer&)> callback) {
    theDoc.Trace();
    // A phone's keyboard leaves room for one box and the buttons only.
    const bool phone = theDoc.screen->smartPhone;
    auto& box = DialogBox::Open(theDoc, title, dialogWidth, Modality::Modeless, placement, anchor);

    if (!phone)
        AddCenteredText(box, nicknamePrompt, promptMargin, promptMargin);
    const Ref<MenuTextBox> nickBox = box.AddTextBox({}, nicknameLines);
    nickBox->autoCapitalize = Capitalization::Word;

    Ref<MenuTextBox> longBox;
    if (!phone) {
        AddCenteredText(box, "Long Description (optional)", promptMargin, promptMargin);
        longBox = box.AddTextBox({}, descriptionLines);
    }

    const auto answer = [nickBox, longBox, callback = std::move(callback)](bool accepted) {
        callback({.accepted = accepted,
                  .nickname = nickBox->Text(),
                  .description = longBox ? std::optional(longBox->Text()) : std::nullopt});
    };
    box.AddButtons({{"OK", buttonWidth}, {"Cancel", buttonWidth}},
                   Bind([answer](int button) { answer(button == 0); }));
    // Closed in another way, what was typed is kept; with nothing typed it is a Cancel.
    box.dismissCallback = Bind([answer, nickBox, longBox] {
        answer(nickBox->Text() != nickBox->preFilledText ||
               (longBox && longBox->Text() != longBox->preFilledText));
    });
    if (phone)
        AddCenteredText(box, nicknamePrompt, promptMargin, promptMargin);

    box.Build();
    if (longBox)
        longBox->ActivateTextBox(false);
    nickBox->ActivateTextBox();
    theDoc.calloutArrow->Activate(anchor, box);
}
