/*
 * Joins the shot cards in the arranger to the rest of the document: it creates and numbers shots,
 * moves versions into new ones, passes on selection and scrolling, and saves and loads the list.
 * Changes follow one pattern: the data is altered first, then RebuildShotsFromList marks the
 * cards, renders them and aligns the list. A few methods stop earlier and leave the rendering or
 * the alignment to the caller.
 */
#include "SidePanels/ShotList.h"

#include "Core/Document.h"
#include "Core/SceneSettings.h"
#include "Core/ScreenInteraction.h"
#include "Objects/Camera.h"
#include "Objects/ShotVersion.h"
#include "Platform/Display/Stage.h"
#include "SidePanels/Arranger/Arranger.h"
#include "SidePanels/Arranger/ShotListCamera.h"
#include "SidePanels/CollapseButton.h"
#include "SidePanels/ShotListMenu.h"

#include <unordered_set>

namespace {

constexpr double desktopWidth = 300;
constexpr double mobileWidth = 250;
constexpr const char* emptyHint = "To see your shots here, add a \"Shot Description\" to a Camera from its "
                                  "menu, or select \"New Shot\" in the above menu.";
constexpr const char* itemsElement = "ShotListItems";

/// A version stands for its shot, and so does a camera whose group has one.
ShotListCamera* ShotOf(CanvasObject* object) {
    if (auto* version = dynamic_cast<ShotVersion*>(object))
        return version->FindShotObject();
    if (auto* camera = dynamic_cast<Camera*>(object))
        return camera->FindShot();
    return nullptr;
}

} // namespace

ShotList::ShotList(Document& theDoc)
    : SidePanel(theDoc, PanelAlignment::Right, "Shot List", emptyHint),
      shotListArranger(Create<Arranger>(theDoc, localScale)) {
    AddBody(shotListArranger);
}

void ShotList::Init() {
    SidePanel::Init();
    RegisterButton(Create<ShotListMenu>(*this), Side::Inner);
    RegisterButton(Create<CollapseButton>(*this), Side::Outer);
    shotListArranger.listChangedCallback = Bind([this] { ListChangedCallback(); });
    // Called once by hand so that the hint suits the list as it stands, without waiting for a
    // first change.
    ListChangedCallback();
}

double ShotList::BoxWidth() const {
    const double wanted = (theDoc.desktopVersion ? desktopWidth : mobileWidth) * localScale;
    // Never more than half the app's width: at scale 1, a desktop panel of 300 in an app 500 wide
    // becomes 250.
    return std::floor(std::min(wanted, theDoc.app.Width() / 2));
}

void ShotList::DeclareState(int state) {
    theDoc.sceneSettings->shotListExpanded = state;
}

void ShotList::SetInitialState() {
    theDoc.Trace();
    // A phone starts with the panel shut, whatever the scene has stored; the stored state itself
    // isn't changed.
    PlaceAtOnce(theDoc.screen->smartPhone ? 0 : theDoc.sceneSettings->shotListExpanded);
    shotListArranger.ScrollToTop();
}

bool ShotList::WheelScroll(QPointF stagePoint, double steps) {
    // False tells the caller that the wheel wasn't used here: the panel is shut or hidden, or the
    // pointer is outside it.
    if (IsExpandedWidth() == 0 || !IsShowing() || !QRectF({}, Size()).contains(GlobalToLocal(stagePoint)))
        return false;
    shotListArranger.WheelScroll(steps);
    return true;
}

void ShotList::PositionAllBodies() {
    PositionBody(shotListArranger);
    shotListArranger.PositionPaneElements();
}

void ShotList::ListChangedCallback() {
    EmptyTextShowHide(shotListArranger.NumListItems() == 0);
}

ShotListCamera* ShotList::GetShotObjectByID(const QString& shotID) const {
    return dynamic_cast<ShotListCamera*>(shotListArranger.GetItemByID(shotID));
}

ShotListCamera& ShotList::InstantiateNewShotListCamera() {
    theDoc.Trace();
    auto& shot = Create<ShotListCamera>(shotListArranger);
    // Chosen before the card is inserted; otherwise its own initial 0 would count as taken.
    shot.shotCameraNumber = GetNextAvailableCameraNumber(0, shotListArranger.GetAllShotListCameras());
    shot.Init();
    shotListArranger.InsertListItem(shot);
    shotListArranger.NormalizeList();
    return shot;
}

ShotListCamera& ShotList::MakeNewShotListCamera() {
    // Creating and aligning are separate so that ExtractShotVersions can fill the new card before
    // anything is laid out.
    ShotListCamera& shot = InstantiateNewShotListCamera();
    shotListArranger.NormalizeAlignAnimate();
    return shot;
}

void ShotList::RemoveShotListCamera(const QString& shotID) {
    theDoc.Trace();
    if (ShotListCamera* shot = GetShotObjectByID(shotID))
        shotListArranger.DeleteListItem(*shot);
    shotListArranger.NormalizeAlignAnimate();
}

void ShotList::ResetShotList() {
    theDoc.Trace();
    shotListArranger.Reset();
}

// Gives the lowest free number from start upwards: with 0, 1 and 3 taken, start 0 gives 2 and
// start 3 gives 4. Numbers shared by several cards count once.
int ShotList::GetNextAvailableCameraNumber(int start, const Cards& cards) {
    std::unordered_set<int> taken;
    for (const ShotListCamera* card : cards)
        taken.insert(card->shotCameraNumber);

    int number = start;
    while (taken.contains(number))
        ++number;
    return number;
}

void ShotList::AssignCameraNumber(const QString& shotID, int number) {
    theDoc.Trace();
    ShotListCamera* shot = GetShotObjectByID(shotID);
    if (!shot || shot->shotCameraNumber == number)
        return;

    // The shot itself is left out, so the search below can't find it as the holder of its new
    // number, and its old number becomes free. With shots 0, 1 and 2, giving 0 to the last one
    // passes 2 to the former holder. That holder is still among the others with the contested
    // number, so it can't be given the same one again.
    const Cards others = shotListArranger.GetItemsByType<ShotListCamera>(shot);
    shot->shotCameraNumber = number;
    shot->BuildTitle();

    const auto holder = std::ranges::find(others, number, &ShotListCamera::shotCameraNumber);
    if (holder == others.end())
        return;
    // A displaced multicam shot stays with the cameras that it rolls with.
    const int start =
        IsMulticam(theDoc.sceneSettings->shotNumbering) ? number - number % multicamGroupSize : 0;
    (*holder)->shotCameraNumber = GetNextAvailableCameraNumber(start, others);
    (*holder)->BuildTitle();
}

int ShotList::MaxShotNumber() const {
    // Stays -1 for an empty list, below any real number, as numbers start at 0.
    int highest = -1;
    for (const ShotListCamera* shot : shotListArranger.GetAllShotListCameras())
        highest = std::max(highest, shot->shotCameraNumber);
    return highest;
}

void ShotList::ExtractShotVersions(const std::vector<ShotVersion*>& versions) {
    theDoc.Trace();
    if (versions.empty())
        return;

    // The first version speaks for all: only its shot is renumbered and rebuilt, so the versions
    // are expected to come from one shot.
    ShotListCamera* source = versions.front()->FindShotObject();
    // If the list covers the whole source shot, nothing is done: extracting would only swap one
    // shot for another and leave the old one empty.
    const auto isListed = [&](ShotVersion* version) {
        return std::ranges::find(versions, version) != versions.end();
    };
    // At the limit, the versions stay with the shot they were in.
    if ((source && std::ranges::all_of(source->FindShotVersions(), isListed)) || !AdmitsCard())
        return;

    ShotListCamera& shot = InstantiateNewShotListCamera();
    for (ShotVersion* version : versions)
        version->SetShotID(shot.UniqueID());

    // Both sides need new numbers. A source with 0, 1 and 2 that loses 1 closes up to 0 and 1, and
    // the new shot counts from 0.
    const Cards changed = source ? Cards{source, &shot} : Cards{&shot};
    for (ShotListCamera* card : changed)
        card->NormalizeVersionNumbers();
    RebuildShotsFromList(changed);
}

void ShotList::RebuildShotsFromList(const Cards& cards) {
    theDoc.Trace();
    if (cards.empty())
        return;

    for (ShotListCamera* card : cards) {
        card->BuildTitle();
        card->BuildContent();
    }
    // Rendering comes before the alignment because it sets the height of the cards' content, from
    // which their places in the list follow.
    Render();
    shotListArranger.AlignAndAnimate(Arranger::Pace::Immediate);
}

void ShotList::ReRenderAll() {
    RebuildShotsFromList(shotListArranger.GetAllShotListCameras());
}

void ShotList::Render(bool force) {
    shotListArranger.AutoRenderAllItems(force);
}

void ShotList::MonitorSelection(CanvasObject* object, bool force) {
    // An object that has no shot is passed on with a null card; the object itself goes along so
    // that a version can be told from its camera.
    shotListArranger.MonitorSelection(ShotOf(object), object, force);
}

XmlNode ShotList::WrapAsXML(XmlNode parent) const {
    XmlNode element = parent.AddChild("ShotList");
    shotListArranger.WrapItemsAsXML(element.AddChild(itemsElement));
    return element;
}

void ShotList::UnwrapXML(XmlNode element) {
    theDoc.Trace();
    for (const XmlNode items : element.Children(itemsElement))
        shotListArranger.UnwrapXML(items);
    // Versions that the restored state lacks are still on the canvas by now, and so in the cards.
    theDoc.RegisterPostLoad(Bind([this] { ReRenderAll(); }));
}
