/*
 * Answers which versions a shot has by asking the canvas for those that carry its id; the card
 * keeps no list of its own, so an edit changes the versions first and then marks the card. The
 * Changed methods build on one another: they mark title or content and end in one rendering of the
 * whole list. Rendering the content stores each version's row bounds in the version, and taps, the
 * highlight and callouts all read those bounds.
 */
#include "SidePanels/Arranger/ShotListCamera.h"

#include "Canvas/Canvas.h"
#include "Core/Document.h"
#include "Objects/Camera.h"
#include "Objects/ShotVersion.h"
#include "SidePanels/Arranger/Arranger.h"
#include "SidePanels/ShotList.h"
#include "SidePanels/VersionMenu.h"
#include "Toolbox/StringUtils.h"

#include <QScopedValueRollback>

namespace {

/// Well above any number that can be typed; a stored number beyond it is damage.
constexpr int maxStoredShotNumber = 99999;

} // namespace

ShotListCamera::ShotListCamera(Arranger& arranger) : ArrangerItem(arranger, xmlName) {}

ShotListCamera::Versions ShotListCamera::FindShotVersions() const {
    return theDoc.canvas->GetShotVersionsByShotID(UniqueID());
}

// Sorting by the pair puts 1.0 before 1.1 and 1.1 before 2.0. Stability keeps equal numbers in the
// canvas's order, so renumbering gives the same result each time.
ShotListCamera::Versions ShotListCamera::SortedVersions() const {
    Versions versions = FindShotVersions();
    std::ranges::stable_sort(versions, {}, [](const ShotVersion* version) {
        return std::pair(version->versionNumber, version->versionSubNumber);
    });
    return versions;
}

void ShotListCamera::NormalizeVersionNumbers() {
    theDoc.Trace();
    int number = 0;
    for (ShotVersion* version : SortedVersions()) {
        version->versionNumber = number++;
        version->versionSubNumber = 0;
    }
}

void ShotListCamera::AbsorbVersion(ShotVersion& version) {
    theDoc.Trace();
    // Looked up before the id changes, since the old shot can't be found from the version
    // afterwards.
    ShotListCamera* previous = version.FindShotObject();
    version.SetShotID(UniqueID());
    // Only a sort key: the renumbering that follows replaces it with the version's place, so a
    // shot with versions 0, 1 and 2 gives the newcomer 3.
    version.versionNumber = ShotVersion::joiningNumber;
    NormalizeVersionNumbers();

    ShotList::Cards changed{this};
    // An emptied shot is deleted and must stay out of the cards to rebuild. If the version was
    // already in this shot, the card is listed twice, which merely marks it twice.
    if (previous && previous->NumShotVersions() == 0)
        theArranger.DeleteListItem(*previous);
    else if (previous)
        changed.push_back(previous);
    theDoc.shotList->RebuildShotsFromList(changed);
}

void ShotListCamera::RebuildShotLabels() const {
    for (ShotVersion* version : FindShotVersions())
        version->BuildCameraLabel();
}

void ShotListCamera::ShotDataChanged() {
    BuildTitle();
    theArranger.AutoRenderAllItems();
}

void ShotListCamera::VersionDataChanged() {
    // Marked before the call below, because that call ends in the rendering.
    BuildContent();
    ShotDataChanged();
}

void ShotListCamera::VersionNumbersChanged() {
    RebuildShotLabels();
    VersionDataChanged();
}

QString ShotListCamera::AutoNickname(const QString& nickname, bool several) {
    if (!nickname.isEmpty())
        return nickname;
    return several ? "Untitled Version" : "Untitled Shot";
}

// Each replacement is a single pass: "\r\n" becomes two spaces and then one, while a run of four
// spaces still leaves two.
QString ShotListCamera::NoReturn(QString text) {
    return text.replace('\r', ' ').replace('\n', ' ').replace(QLatin1String("  "), QLatin1String(" "));
}

std::optional<QPointF> ShotListCamera::GetVersionCalloutPosition(const ShotVersion& version) {
    if (version.ShotID() != UniqueID())
        return std::nullopt;
    // The row bounds are set by rendering, so marked content is rendered first; on a collapsed
    // card they could otherwise be out of date.
    EnsureContent();
    // Where the row settles: a prompt placed now stays put while the list slides.
    return content.LocalToGlobal({0, (version.shotListYStart + version.shotListYEnd) / 2}) + PendingSlide();
}

void ShotListCamera::TitleClick(QPointF /*point*/) {
    theDoc.Trace();
    const QScopedValueRollback immunity(theArranger.selectionImmunity, true);
    // A collapsed card opens on the first tap. An expanded one that isn't selected stays open and
    // is just selected; the next tap folds it.
    if (IsSelected() || !IsExpanded())
        SetExpanded(!IsExpanded());

    // Asked before SelectItem, so the camera is identified when the selection arrives and not on
    // each later fold.
    if (const Versions versions = FindShotVersions(); !IsSelected() && !versions.empty()) {
        if (Camera* camera = versions.front()->FindCamera())
            theDoc.canvas->IdentifyObject(*camera);
    }
    theArranger.SelectItem(*this);
    theArranger.AutoRenderAllItems();
}

void ShotListCamera::ContentClick(QPointF point) {
    theDoc.Trace();
    const Versions versions = FindShotVersions();
    const auto tapped = std::ranges::find_if(versions, [y = point.y()](const ShotVersion* version) {
        // Both bounds are exclusive. Neighbouring rows share an edge, so a tap exactly on it hits
        // neither, and a tap on the shot texts below the last row does nothing.
        return version->shotListYStart < y && y < version->shotListYEnd;
    });
    if (tapped == versions.end())
        return;

    ShotVersion& version = **tapped;
    // The first tap on a row selects the version; a tap on the row already held as selected opens
    // its menu instead.
    if (lastSelectedVersion.Get() == &version) {
        VersionMenu::VersionMenuAtShotListPosition(version);
        return;
    }
    const QScopedValueRollback immunity(theArranger.selectionImmunity, true);
    theArranger.SelectItem(*this, &version);
    theDoc.canvas->IdentifyObject(version);
}

void ShotListCamera::SetContentSelection(bool select, CanvasObject* reference) {
    // The cast gives null for a camera or a missing reference, which hides the bar.
    lastSelectedVersion = select ? dynamic_cast<ShotVersion*>(reference) : nullptr;
    PlaceSelectionBar();
}

void ShotListCamera::PlaceSelectionBar() {
    const ShotVersion* version = lastSelectedVersion.Get();
    // The version may have moved to another shot since it was selected; its bounds then describe a
    // row on that card.
    const bool shown = version && version->ShotID() == UniqueID();
    contentSelectionBar.SetVisible(shown);
    if (shown) {
        contentSelectionBar.SetY(version->shotListYStart);
        contentSelectionBar.SetHeight(version->shotListYEnd - version->shotListYStart);
    }
}

void ShotListCamera::AdditionalWrapXML(XmlNode element) const {
    element.Add("shotCameraNumber", shotCameraNumber);
    element.Add("shotCrew", StringUtils::EncodeBreaks(shotCrew));
    element.Add("shotProps", StringUtils::EncodeBreaks(shotProps));
    element.Add("shotEquipment", StringUtils::EncodeBreaks(shotEquipment));
}

void ShotListCamera::AdditionalUnwrapXML(XmlNode element) {
    // An absent text is read as an empty one. Line breaks are decoded here because
    // AdditionalWrapXML encodes them.
    const auto text = [element](const char* name) {
        return StringUtils::DecodeBreaks(element.Text(name).value_or(QString()));
    };
    shotCameraNumber = element.Integer("shotCameraNumber", 0, maxStoredShotNumber).value_or(0);
    shotCrew = text("shotCrew");
    shotProps = text("shotProps");
    shotEquipment = text("shotEquipment");
}
