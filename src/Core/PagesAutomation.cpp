/*
 * Spreads the cameras over numbered pages by shot, by camera colour or by multicam group. Each
 * automation starts with ResetAllImplement, so earlier page assignments and names are dropped,
 * then works out page numbers, writes them into the onPages text of the objects and names the
 * pages. The shot and multicam runs finish by collecting the cameras still without a page on one
 * further page, within the limit of 20.
 */
#include "Core/Pages.h"

#include "Canvas/Canvas.h"
#include "Core/Document.h"
#include "Core/SceneSettings.h"
#include "Dialog/DialogBox.h"
#include "Objects/Camera.h"
#include "Objects/ShotVersion.h"
#include "SidePanels/Arranger/Arranger.h"
#include "SidePanels/Arranger/ShotListCamera.h"
#include "SidePanels/ShotList.h"

#include <algorithm>
#include <map>

namespace {

constexpr double menuWidth = 350;

/// The last page takes whatever would go beyond it.
int Capped(int page) {
    return std::min(page, Pages::maxPageNames);
}

// Replaces the pages of the whole group, so its other cameras no longer count as unassigned in the
// loops that test onPages.
void PutGroupOnPage(Camera& camera, int page) {
    for (CanvasObject* member : camera.GetCameraGroup())
        member->onPages = QString::number(page);
}

/// Gives the keys the pages 1, 2, 3 ... in ascending order.
void NumberPages(std::map<int, int>& pages) {
    // The map iterates by ascending key: keys 3, 7 and 12 get pages 1, 2 and 3. From the 20th key
    // on, all share page 20.
    int next = 1;
    for (auto& [key, page] : pages)
        page = Capped(next++);
}

} // namespace

void Pages::BuildAutomatePagesMenu() {
    theDoc.Trace();
    if (theDoc.IsDialogBusy())
        return;
    DialogBox& box = DialogBox::Open(theDoc, "Automate Pages", menuWidth, Modality::Modeless);
    box.AddRow("One camera color per page", Bind([this] { CameraColorPerPage(); }));
    // Only under a multicam scheme does a shot number divided by multicamGroupSize give a group,
    // so the row is disabled otherwise.
    box.AddRow("One multicam group per page", Bind([this] { AutomateMulticam(); })).itemEnabled =
        IsMulticam(theDoc.sceneSettings->shotNumbering);
    box.AddRow("One shot per page", Bind([this] { AutomationXPerPage(1); }));
    box.AddRow("Two shots per page", Bind([this] { AutomationXPerPage(2); }));
    box.AddRow("Three shots per page", Bind([this] { AutomationXPerPage(3); }));
    box.AddButtons({{"Cancel", 130}}, {});
    box.Build();
}

void Pages::AutomationXPerPage(int numPerPage) {
    theDoc.Trace();
    ResetAllImplement();
    int shotsPlaced = 0;
    int lastNamedPage = 0;
    // With two shots per page, counts 0 and 1 give page 1, and counts 2 and 3 give page 2.
    const auto nextPage = [&] { return Capped(shotsPlaced / numPerPage + 1); };

    for (const ShotListCamera* shot : theDoc.shotList->shotListArranger.GetAllShotListCamerasSequential()) {
        const int page = nextPage();
        // Counted before the check for versions, so a shot that has none still takes up its place
        // on the page.
        ++shotsPlaced;
        const auto versions = theDoc.canvas->GetShotVersionsByShotID(shot->UniqueID());
        if (versions.empty())
            continue;
        ShotVersion& version = *versions.front();
        // A page is named after the first shot on it that has a version. Later shots on the same
        // page, including those that pile up on page 20, leave the name alone.
        if (page > lastNamedPage) {
            NamePage(page, version.versionNickname.isEmpty() ? "Untitled Shot" : version.versionNickname);
            lastNamedPage = page;
        }
        if (Camera* camera = version.FindCamera())
            PutGroupOnPage(*camera, page);
    }
    // The count now covers all shots, so four shots at two per page send the remaining cameras to
    // page 3.
    HandleUnassignedObjects(nextPage());
    theDoc.SetEdited();
}

void Pages::CameraColorPerPage() {
    theDoc.Trace();
    ResetAllImplement();
    const std::vector<Camera*> cameras = theDoc.canvas->GetAllCameras();
    std::map<int, int> pageOfColor;
    // This pass only collects the colours in use; the pages stay 0 until NumberPages fills them
    // in.
    for (const Camera* camera : cameras)
        pageOfColor.try_emplace(camera->ColorIndex());
    NumberPages(pageOfColor);
    for (const auto& [color, page] : pageOfColor)
        NamePage(page, Document::cameraColors.at(color).name);

    // Pages are appended here, not replaced, because a group may hold cameras of several colours:
    // with colours on pages 1 and 3, its members end up with "1,3" and show on both.
    for (Camera* camera : cameras) {
        const QString page = QString::number(pageOfColor.at(camera->ColorIndex()));
        for (Camera* member : Camera::CamerasInGroupOf(*camera))
            member->onPages += member->onPages.isEmpty() ? page : u',' + page;
    }
    theDoc.SetEdited();
}

void Pages::AutomateMulticam() {
    theDoc.Trace();
    ResetAllImplement();
    std::map<int, int> pageOfGroup;
    for (const ShotListCamera* shot : theDoc.shotList->shotListArranger.GetAllShotListCamerasSequential())
        pageOfGroup.try_emplace(shot->shotCameraNumber / multicamGroupSize);
    NumberPages(pageOfGroup);

    for (Camera* camera : theDoc.canvas->GetAllCameras()) {
        // An earlier camera of the same group has already placed this one.
        if (!camera->onPages.isEmpty())
            continue;
        const auto versions = camera->FindShotVersions();
        const ShotListCamera* shot = versions.empty() ? nullptr : versions.front()->FindShotObject();
        if (!shot)
            continue;
        // The lookup throws for an unknown group, so it relies on the shot being among those
        // listed by the arranger above. Shot number 305, for example, belongs to group 3.
        const int page = pageOfGroup.at(shot->shotCameraNumber / multicamGroupSize);
        PutGroupOnPage(*camera, page);
        NamePage(page, "Multicam " + theDoc.MakeMulticamMajorNumber(shot->shotCameraNumber));
    }
    HandleUnassignedObjects(Capped(static_cast<int>(pageOfGroup.size()) + 1));
    theDoc.SetEdited();
}

// The test is repeated for each camera because placing one fills in its whole group. If no camera
// is left over, the page is not renamed.
void Pages::HandleUnassignedObjects(int page) {
    for (Camera* camera : theDoc.canvas->GetAllCameras()) {
        if (!camera->onPages.isEmpty())
            continue;
        PutGroupOnPage(*camera, page);
        NamePage(page, "Miscellaneous Shots");
    }
}
