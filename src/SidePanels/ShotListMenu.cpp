/*
 * Opens the shot list's menu as a modeless box below its button and carries out the chosen
 * command. A new shot takes two steps: a dialog asks for its name, then an accepted answer goes to
 * the shot list, which creates the shot. Renumbering also waits for an answer, then writes the
 * numbers straight into the cards and reports the change to the scene settings and the document.
 */
#include "SidePanels/ShotListMenu.h"

#include "Core/Document.h"
#include "Core/SceneSettings.h"
#include "Core/ScreenInteraction.h"
#include "Dialog/DialogAlert.h"
#include "Dialog/DialogBox.h"
#include "SidePanels/Arranger/Arranger.h"
#include "SidePanels/Arranger/ShotListCamera.h"
#include "SidePanels/ShotList.h"

namespace {

constexpr double menuIconScale = 0.8;
constexpr double menuWidth = 250;

} // namespace

ShotListMenu::ShotListMenu(ShotList& shotList) : MenuButton(shotList, menuIconScale), theShotList(shotList) {}

QPointF ShotListMenu::BottomCenter() const {
    return LocalToGlobal({Width() / 2, Height()});
}

void ShotListMenu::Action() {
    theDoc.Trace();
    if (theDoc.screen->AutoCancelDialog())
        return;

    auto& box =
        DialogBox::Open(theDoc, "Shot List", menuWidth, Modality::Modeless, Placement::Below, BottomCenter());
    box.AddRow("New Shot...", Bind([this] { MenuNewShot(); }));
    box.AddRow("Shot Numbering...", Bind([this] { theDoc.sceneSettings->MenuShotNumbering(); }));
    // Multicam numbers say which cameras roll together; counting them through would lose that.
    box.AddRow("Renumber...", Bind([this] { MenuRenumber(); })).itemEnabled =
        !IsMulticam(theDoc.sceneSettings->shotNumbering);
    box.Build();
}

void ShotListMenu::MenuNewShot() {
    theDoc.Trace();
    // The limit is tested before the name is asked for, because NewShotSubmit adds the shot
    // without testing it again.
    if (theDoc.screen->AutoCancelDialog() || !theShotList.AdmitsNewShot())
        return;

    theShotList.MakeNewShotMenu("New Shot", Placement::Below, BottomCenter(),
                                Bind([this](const NicknameAnswer& answer) {
                                    if (answer.accepted)
                                        theShotList.NewShotSubmit(answer);
                                }));
}

void ShotListMenu::MenuRenumber() {
    theDoc.Trace();
    DialogAlert::Ask(theDoc, "Renumber", "Renumber with current shooting order?", {"OK", "Cancel"},
                     Bind([this](int button) {
                         if (button == 0)
                             MenuRenumberOK();
                     }));
}

void ShotListMenu::MenuRenumberOK() {
    theDoc.Trace();
    // Numbers follow the arranger's order and start at 0, whatever the cards held: 4, 7, 7 become
    // 0, 1, 2, so gaps and duplicates disappear.
    int number = 0;
    for (ShotListCamera* shot : theShotList.shotListArranger.GetAllShotListCameras())
        shot->shotCameraNumber = number++;
    theDoc.sceneSettings->WrapNumberingChange();
    theDoc.SetEdited();
}
