#pragma once

#include "Canvas/Canvas.h"
#include "Core/SceneSettings.h"
#include "Core/UndoSystem.h"
#include "Dialog/DialogBox.h"
#include "Objects/Camera.h"
#include "Objects/ShotVersion.h"
#include "SidePanels/Arranger/Arranger.h"
#include "SidePanels/Arranger/ShotListCamera.h"
#include "SidePanels/ShotList.h"
#include "support/Editor.h"

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

/// A test that begins in the editor with the shot list open.
class Shots : public Program {
protected:
    void SetUp() override { StartWithOpenList(Device::Desktop()); }
    void StartWithOpenList(const Device& device);

    ShotList& List() const { return *Doc().shotList; }
    /// In shooting order.
    ShotListCamera& Card(int place) const {
        return *List().shotListArranger.GetAllShotListCameras().at(place);
    }
    ShotVersion& Version(int place, int number = 0) const { return *Card(place).SortedVersions().at(number); }
    /// Each card from the top as "A: first, second", with its versions' nicknames.
    QStringList Cards() const;
    /// Every text within the element that shows.
    static QStringList TextsIn(const Group& group);

    QPointF MenuButtonPoint() const;
    QPointF CollapseButtonPoint() const;
    QPointF TitlePoint(int place) const;
    QPointF RowPoint(int place, int number) const;
    void ChooseFromListMenu(const QString& row);

    /// A shot as "New Shot..." makes it, but with the camera at a place of the test's choice.
    Camera& AddShot(const QString& nickname, QPointF position);
    /// Shots side by side, one per nickname.
    void AddShots(const QStringList& nicknames);
    /// Through the camera's menu.
    void AddVersion(const Camera& camera, const QString& nickname);
    /// Opens a page of the version menu, replaces its text and confirms.
    void Enter(const QString& row, const QString& text);
    void CloseDialog() { PressKey(Qt::Key_Back); }

    /// The whole scene as its file would hold it.
    XmlDocument SceneFile() const;
};
