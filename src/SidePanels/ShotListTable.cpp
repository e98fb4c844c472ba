// The rows that the PDF and CSV exports print.

#include "SidePanels/ShotList.h"

#include "Core/Document.h"
#include "Core/Preferences.h"
#include "Dialog/StaticAssets.h"
#include "Objects/Camera.h"
#include "Objects/ShotVersion.h"
#include "Objects/Storyboard.h"
#include "SidePanels/Arranger/Arranger.h"
#include "SidePanels/Arranger/ShotListCamera.h"

#include <tuple>

namespace {

// The place in the list breaks ties, so the rows of two shots never interleave.
bool ShotListTableSort(const ShotListTableItem& a, const ShotListTableItem& b) {
    // Compares by shot number, then place, then version. With two shots numbered 3 at places 1 and
    // 4, all rows of place 1 come before those of place 4.
    return std::tie(a.nativeShot, a.sequence, a.nativeVersion) <
           std::tie(b.nativeShot, b.sequence, b.nativeVersion);
}

bool ShotListSequenceSort(const ShotListTableItem& a, const ShotListTableItem& b) {
    // A place belongs to one shot only, so the shot number need not be compared.
    return std::tie(a.sequence, a.nativeVersion) < std::tie(b.sequence, b.nativeVersion);
}

ShotListTableItem MakeRow(const Document& theDoc, const ShotListCamera& shot, const ShotVersion& version,
                          bool several) {
    ShotListTableItem row;
    row.shot = theDoc.MakeCameraNumber(shot.shotCameraNumber);
    row.nativeShot = shot.shotCameraNumber;
    row.version = theDoc.MakeVersionNumber(version.versionNumber);
    row.nativeVersion = version.versionNumber;
    row.nickname = ShotListCamera::AutoNickname(version.versionNickname, several);
    row.description = version.versionDescription;
    row.typeName = StaticAssets::ResolveShotType(version.versionShotType);
    row.typeCode = version.versionShotType;
    row.lens = version.LensText();

    // Without a camera both colour texts stay empty and the storyboard stays unset.
    if (const Camera* camera = version.FindCamera()) {
        row.cameraColorIndex = QString::number(camera->ColorIndex());
        // Six digits with leading zeros, so 0x00ff00 prints as "00ff00". An index outside the
        // colour table throws here.
        row.cameraColorValue = QString::asprintf("%06x", Document::cameraColors.at(camera->ColorIndex()).rgb);
        row.storyboard = camera->GetNearestStoryboard(version.GetVisualCenter());
    }
    return row;
}

} // namespace

std::vector<ShotListTableItem> ShotList::GenerateTableData() const {
    theDoc.Trace();
    std::vector<ShotListTableItem> rows;
    int place = 0;
    for (const ShotListCamera* shot : shotListArranger.GetAllShotListCameras()) {
        const auto versions = shot->SortedVersions();
        for (const ShotVersion* version : versions) {
            // The reference holds only until the next emplace_back, which may move the rows, so
            // the rest of the row is filled in within this pass.
            ShotListTableItem& row = rows.emplace_back(MakeRow(theDoc, *shot, *version, versions.size() > 1));
            row.sequence = place;
            // Props, gear and crew belong to the shot, so one row carries them and the table does
            // not repeat them for each version.
            if (version == versions.front()) {
                row.props = shot->shotProps;
                row.gear = shot->shotEquipment;
                row.crew = shot->shotCrew;
            }
        }
        // Counts shots without versions too: shots with 2, 0 and 1 versions give rows with the
        // sequences 0, 0 and 2. The gap does no harm, as only the order matters to the sorting.
        ++place;
    }

    const bool displayOrder = theDoc.preferences->Get(Pref::shotListDisplayOrder);
    // Being stable, the sort leaves rows that are equal in every key in the order in which
    // SortedVersions gave them.
    std::ranges::stable_sort(rows, displayOrder ? ShotListSequenceSort : ShotListTableSort);
    return rows;
}
