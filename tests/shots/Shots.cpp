/*
 * Turns the steps of a test into input for the editor, and reads the panel back as plain strings
 * and points. The points are worked out from where the panel and its cards are at the moment of
 * the call, so one kept from before a slide or a scroll goes stale.
 */
#include "Shots.h"

#include "Core/ScreenInteraction.h"
#include "Platform/Display/Stage.h"

void Shots::StartWithOpenList(const Device& device) {
    StartEditor(device);
    Tap({Doc().app.Width() - 10, 10});
    ResetView(Doc().screen->guiScale);
}

QStringList Shots::Cards() const {
    QStringList cards;
    for (const ShotListCamera* card : List().shotListArranger.GetAllShotListCameras()) {
        QStringList names;
        for (const ShotVersion* version : card->SortedVersions()) {
            // Version numbers within a card count from 0 without gaps. A break is reported here
            // without stopping the test.
            EXPECT_EQ(version->versionNumber, names.size());
            names << version->versionNickname;
        }
        cards << Doc().MakeCameraNumber(card->shotCameraNumber) + ": " + names.join(", ");
    }
    return cards;
}

QStringList Shots::TextsIn(const Group& group) {
    QStringList texts;
    for (const Element* child : group.Children()) {
        // Skips a hidden group together with everything inside it.
        if (!child->IsVisible())
            continue;
        if (const auto* label = dynamic_cast<const Label*>(child))
            texts << label->Text();
        else if (const auto* inner = dynamic_cast<const Group*>(child))
            texts << TextsIn(*inner);
    }
    return texts;
}

QPointF Shots::MenuButtonPoint() const {
    return List().LocalToGlobal({List().panelButtonWidth / 2, List().titleBarHeight / 2});
}

QPointF Shots::CollapseButtonPoint() const {
    // Both buttons have the same width, so this is the middle of the one at the far end.
    return MenuButtonPoint() + QPointF(List().Width() - List().panelButtonWidth, 0);
}

QPointF Shots::TitlePoint(int place) const {
    return Card(place).LocalToGlobal(QPointF(120, 20) * List().localScale);
}

QPointF Shots::RowPoint(int place, int number) const {
    return *Card(place).GetVersionCalloutPosition(Version(place, number)) + QPointF(120, 0);
}

void Shots::ChooseFromListMenu(const QString& row) {
    Tap(MenuButtonPoint());
    Choose(row);
}

Camera& Shots::AddShot(const QString& nickname, QPointF position) {
    Camera* camera = nullptr;
    Do([&] {
        List().NewShotSubmit({.accepted = true, .nickname = nickname, .description = {}});
        // A submitted shot leaves its version label selected, and the camera is reached through
        // that.
        camera = static_cast<ShotVersion*>(Doc().canvas->SelectedObject())->FindCamera();
        camera->SetPosition(position);
        camera->FindAllDependents();
        camera->UpdateDependents();
        // Replaces the state saved with the camera at its first place by one with the new place,
        // so that a single undo takes the shot back.
        Doc().undo->Amnesia(1);
        Doc().undo->SaveState();
    });
    Settle();
    return *camera;
}

void Shots::AddShots(const QStringList& nicknames) {
    QPointF position(-500, 200);
    for (const QString& nickname : nicknames) {
        AddShot(nickname, position);
        position.rx() += 200;
    }
}

void Shots::AddVersion(const Camera& camera, const QString& nickname) {
    OpenMenuOf(camera.UniqueID());
    // A camera without a version offers Shot Description... in its menu instead.
    Choose(Rows().contains("Add Version...") ? "Add Version..." : "Shot Description...");
    Type(nickname);
    Choose("OK");
}

void Shots::Enter(const QString& row, const QString& text) {
    Choose(row);
    Retype(text);
    Choose("OK");
}

XmlDocument Shots::SceneFile() const {
    XmlDocument file("PlotvaneDocument");
    Doc().WrapDocumentAsXML(file.Root());
    return file;
}
