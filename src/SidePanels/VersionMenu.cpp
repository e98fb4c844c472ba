/*
 * Opens a dialog for a shot version and fills its main page with rows that lead to the edit pages.
 * Both entry points first make sure that the version has a shot, then open a box and let a
 * short-lived VersionMenu fill it. Rows hand a copy of that object to their callbacks, and edit
 * pages come back through ReturnToMainPage(), which builds the page anew from the current values.
 * The shared texts are described by one table, whose member pointers serve both the rows and their
 * edit page.
 */
#include "SidePanels/VersionMenu.h"

#include "Core/Document.h"
#include "Dialog/CalloutArrow.h"
#include "Dialog/StaticAssets.h"
#include "Objects/Camera.h"
#include "Objects/ShotVersion.h"
#include "SidePanels/Arranger/ShotListCamera.h"

namespace {

constexpr double menuWidth = 270;
constexpr double actionIconScale = 0.6;
/// Beyond this many characters, each one widens the shot's cell at the cost of the version's.
constexpr qsizetype shotCellCharacters = 8;
constexpr double widthPerCharacter = 0.01;

QString CleanText(const QString& text) {
    return text.isEmpty() ? "Not Set" : text;
}

} // namespace

// Callbacks keep references to these entries, so they must outlive an open menu, which static
// storage guarantees.
const std::array<VersionMenu::ShotField, 3> VersionMenu::shotFields{{
    {"Props", "Edit Props", &ShotListCamera::shotProps, Capitalization::Word,
     "Enter props separated with commas. If you properly separate props with commas, Plotvane can "
     "distinguish between them."},
    {"Gear", "Edit Equipment", &ShotListCamera::shotEquipment, Capitalization::Word,
     "Enter equipment separated with commas. If you properly separate equipment with commas, Plotvane can "
     "distinguish between them."},
    {"Crew", "Edit Crew", &ShotListCamera::shotCrew, Capitalization::Sentence,
     "Assign crew members to work on shots."},
}};

VersionMenu::VersionMenu(ShotVersion& version, DialogBox& box)
    : theDoc(version.theDoc), version(version), box(box) {}

void VersionMenu::OpenAtLabel(ShotVersion& version) {
    if (!EnsureShot(version))
        return;

    auto& box =
        DialogBox::Open(version.theDoc, {}, menuWidth, Modality::Modeless, Placement::Callout, version);
    // The VersionMenu is a temporary that is gone after this statement; what lives on are the
    // copies in the callbacks.
    VersionMenu(version, box).ImplementVersionMenu(false);
}

void VersionMenu::VersionMenuAtShotListPosition(ShotVersion& version) {
    if (!EnsureShot(version))
        return;

    const QPointF row = version.FindShotObject()->GetVersionCalloutPosition(version).value();
    auto& box = DialogBox::Open(version.theDoc, {}, menuWidth, Modality::Modeless, Placement::ToLeft, row);
    VersionMenu(version, box).ImplementVersionMenu(true);
}

bool VersionMenu::EnsureShot(ShotVersion& version) {
    if (version.FindShotObject())
        return true;
    version.MenuObjectDelete();
    return false;
}

ShotListCamera& VersionMenu::Shot() const {
    // Looks the shot up on each call instead of holding it, and dereferences the result unchecked,
    // so the version must still have a shot.
    return *Ref<ShotListCamera>(version.FindShotObject());
}

void VersionMenu::ImplementVersionMenu(bool fromList) const {
    theDoc.Trace();
    box.SetTitle(Shot().NumShotVersions() > 1 ? "Edit Version" : "Edit Shot Description");
    box.cancelClickThrough = fromList;

    AddNumberRows();
    AddVersionRows();
    box.SetScrollBreak();
    AddShotRows();
    box.AddSection("Settings");
    AddPageRow("Show Fields In Label...", &VersionMenu::MenuShowFields);
    AddActionRows(fromList);

    box.Build();
    if (!fromList)
        theDoc.calloutArrow->Activate(version, box);
}

void VersionMenu::ReturnToMainPage() const {
    ImplementVersionMenu(false);
}

template <class Page>
NormalMenuItem& VersionMenu::AddPageRow(const QString& title, Page page) const {
    // std::invoke accepts both kinds of page: a member function such as MenuEditNickname() and a
    // lambda that takes the menu, as AddShotRows() passes.
    return box.AddSubMenu(title, version.Bind([*this, page](DialogBox&) { std::invoke(page, *this); }));
}

void VersionMenu::AddNumberRows() const {
    const QString shotText = theDoc.MakeCameraNumber(Shot().shotCameraNumber, NumberStyle::Long);
    const QString versionText = theDoc.MakeVersionNumber(version.versionNumber, NumberStyle::Long);
    const auto extraCharacters = std::max<qsizetype>(shotText.size() - shotCellCharacters, 0);
    // Both cells start at half the line. A shot text of 11 characters has 3 extra, so its cell
    // gets 0.53 and the version's 0.47; a text of 8 or fewer leaves them equal.
    const double shotShare = 0.5 + static_cast<double>(extraCharacters) * widthPerCharacter;

    box.AddSection("Shot / Version");
    AddPageRow(' ' + shotText, &VersionMenu::MenuEditCameraNumber).percentageWidth = shotShare;
    AddPageRow(' ' + versionText, &VersionMenu::MenuEditVersionNumber).percentageWidth = 1 - shotShare;
}

void VersionMenu::AddVersionRows() const {
    box.AddSection("Nickname");
    AddPageRow(CleanText(version.versionNickname), &VersionMenu::MenuEditNickname).textBlock = true;
    box.AddSection("Long Description");
    AddPageRow(CleanText(version.versionDescription), &VersionMenu::MenuEditDescription).textBlock = true;

    box.AddSection("This Version");
    AddPageRow("Type", &VersionMenu::MenuEditShotType)
        .SetRightLabel(CleanText(StaticAssets::ResolveShotType(version.versionShotType)));
    AddPageRow("Lens", &VersionMenu::MenuEditLens).SetRightLabel(CleanText(version.LensText()));
}

void VersionMenu::AddShotRows() const {
    box.AddSection("All Versions");
    for (const ShotField& field : shotFields) {
        // Captures a reference to the table entry itself, not to a loop copy, because the row is
        // used after the loop has ended.
        AddPageRow(field.rowTitle, [&field](const VersionMenu& menu) {
            menu.MenuGeneralShotField(field);
        }).SetRightLabel(CleanText(Shot().*field.text));
    }
}

void VersionMenu::AddActionRows(bool fromList) const {
    box.AddSection("Add / Remove");
    const auto addVersion = [*this, fromList] {
        // The camera is looked up again when the row is pressed, since it may have gone after the
        // row was built.
        if (Camera* camera = version.FindCamera())
            camera->MenuAddVersion(fromList);
    };
    box.AddRow("Add Version...", version.Bind(addVersion), {"AddVersion", actionIconScale}).itemEnabled =
        version.FindCamera() != nullptr;
    box.AddRow(Shot().NumShotVersions() > 1 ? "Delete Version" : "Delete From Shot-List",
               version.Bind([*this] { version.MenuObjectDelete(); }), {"RowDelete", actionIconScale});
}
