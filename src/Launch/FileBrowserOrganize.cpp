/*
 * Lets the user tick entries and then trash, move or rename them. orgPhase drives it: from
 * BrowsingSource, StartChoosing enters SelectingFiles, from which a move goes on to
 * BrowsingDestination and a rename to Renaming; finishing or cancelling leads back to
 * BrowsingSource. The ticked paths in selectedFiles outlive these changes of phase and of folder,
 * and the next StartChoosing replaces them. Buttons, header and rows are derived from the phase,
 * so it has to be set before they are refreshed.
 */
#include "Launch/FileBrowser.h"

#include "Core/Document.h"
#include "Core/FileEssentials.h"
#include "Core/Preferences.h"
#include "Dialog/DialogBox.h"
#include "Dialog/Separator.h"
#include "Platform/SafeFile.h"
#include "Toolbox/GUID.h"

#include <QFileInfo>
#include <QSet>

namespace {

// Layout units.
constexpr double rowMargin = 5;
constexpr double firstButtonWidth = 110;
constexpr double actionButtonWidth = 105;
constexpr double destinationButtonWidth = 330;

constexpr quint32 rowColor = 0xF0F2F5;
constexpr quint32 green = 0x77FF77;
constexpr quint32 orange = 0xFBB25F;

/// Renames in two steps, which also changes the case of a name on a disk that ignores it.
SafeFile::Error MoveByWayOf(const QString& from, const QString& temporary, const QString& to) {
    if (auto error = SafeFile::Move(from, temporary))
        return error;
    auto error = SafeFile::Move(temporary, to);
    // If the second step fails, the entry gets its old name back. Only when that fails too does
    // the message give the temporary name, since the user would otherwise not find the entry.
    if (error && SafeFile::Move(temporary, from))
        return QString("%1. It is now called \"%2\".").arg(*error, QFileInfo(temporary).fileName());
    // Empty when both steps worked; otherwise the reason, with the entry back under its old name.
    return error;
}

} // namespace

void FileBrowser::BuildOrganizeFooter() {
    box.footerBuffer = 0;
    // The leading "::" is needed because the class has a Create of its own, which would hide the
    // global one.
    box.RegisterItemInFooter(::Create<Separator>(box));

    organizeRow = MakeButtonRow();
    chooseButton =
        AddButton(*organizeRow, "Choose...", firstButtonWidth, green, &FileBrowser::ChooseOrCancel);
    deleteButton =
        AddButton(*organizeRow, "Delete", actionButtonWidth, orange, &FileBrowser::DeleteSelection);
    moveButton = AddButton(*organizeRow, "Move", actionButtonWidth, orange, &FileBrowser::StartMove);
    renameButton = AddButton(*organizeRow, "Rename", actionButtonWidth, orange, &FileBrowser::StartRename);
    // This row and moveRow are never visible together, so only one of them has to add to the
    // footer.
    box.RegisterItemInFooter(*organizeRow, /*grow=*/false);

    moveRow = MakeButtonRow();
    AddButton(*moveRow, "Cancel", firstButtonWidth, green, &FileBrowser::ChooseOrCancel);
    AddButton(*moveRow, "Browse to destination, then tap here", destinationButtonWidth, orange,
              &FileBrowser::MoveSelection);
    box.RegisterItemInFooter(*moveRow);
    // Reads both rows and the stored buttons, so it must come after they are all made.
    AutoOrganizeButtons();
}

MenuButtonRow& FileBrowser::MakeButtonRow() {
    auto& row = ::Create<MenuButtonRow>(box);
    row.rowMargin = rowMargin;
    row.alternateBackground = Rgb(rowColor);
    row.actionClose = false;
    return row;
}

PushButton& FileBrowser::AddButton(MenuButtonRow& row, const QString& title, double width, quint32 accent,
                                   void (FileBrowser::*action)()) {
    PushButton& button = row.RegisterButton(title, width);
    button.SetAccentColor(Rgb(accent));
    button.SetEmphasized(true);
    button.clicked.Connect(Bind([this, action] { (this->*action)(); }));
    return button;
}

// Leaves selectedFiles alone, because a move needs the selection while the user browses for the
// destination.
void FileBrowser::SetOrganizeMode(Phase phase) {
    theDoc.Trace();
    orgPhase = phase;
    AutoOrganizeButtons();
    AutoHeaderButtons();
    ReloadDirectory();
}

void FileBrowser::AutoOrganizeButtons() {
    moveRow->SetVisible(orgPhase == Phase::BrowsingDestination);
    organizeRow->SetVisible(!moveRow->IsVisible());
    // Matches ChooseOrCancel, which starts choosing in BrowsingSource and cancels in the other
    // phases.
    chooseButton->SetCaption(orgPhase == Phase::BrowsingSource ? "Choose..." : "Cancel");

    const bool choosing = orgPhase == Phase::SelectingFiles;
    for (const auto& button : {deleteButton, moveButton, renameButton})
        button->SetEmphasized(choosing);
    deleteButton->SetEnabled(choosing && !selectedFiles.isEmpty());
    moveButton->SetEnabled(choosing && !selectedFiles.isEmpty());
    // A rename works on the first selected path only, so exactly one must be ticked. This
    // condition also guarantees StartRename a selection that is not empty.
    renameButton->SetEnabled(choosing && selectedFiles.size() == 1);
}

bool FileBrowser::IsOrganizable(const FolderEntry& folder) const {
    const FileEssentials& files = *theDoc.files;
    const QStringList standing{files.factoryTemplatesDir, files.myTemplatesDir, files.partnerScenesDirectory,
                               files.scenesDirectory, files.trashDir};
    // The last test covers what lies directly in a shared folder: for the location "A/B" it looks
    // at "B".
    return !standing.contains(folder.path) && !IsSharedFolder(folder.name) &&
           !IsSharedFolder(Location().section(u'/', -1));
}

bool FileBrowser::IsSharedFolder(const QString& name) const {
    // A folder counts as shared when the preferences know it by a different name.
    return theDoc.preferences->GetSharedFolderName(name) != name;
}

bool FileBrowser::IsWithinSelection(const QString& path) const {
    return std::ranges::any_of(selectedFiles, [&](const QString& chosen) {
        // The added slash keeps siblings apart: with "/s/Act" chosen, "/s/Act/One" is within the
        // selection but "/s/Act 2" is not.
        return path == chosen || path.startsWith(chosen + u'/');
    });
}

void FileBrowser::AddCheckRow(const FolderEntry& entry, const QString& title, const char* iconName) {
    box.AddCheck(title, selectedFiles.contains(entry.path),
                 Bind([this, path = entry.path](bool ticked) { FileToggle(path, ticked); }), iconName);
}

void FileBrowser::FileToggle(const QString& path, bool ticked) {
    // A tick during a rename cancels the rename instead of changing the selection under it.
    if (labelMode != LabelMode::Normal)
        return EndNaming();

    const QSet<QString> before(selectedFiles.begin(), selectedFiles.end());
    selectedFiles.clear();
    // Rebuilt from the rows, not appended to, so the selection keeps their order: with C chosen,
    // ticking A gives A, C. Paths that are not in the folder shown drop out.
    for (const FolderEntry& entry : entries) {
        if (entry.path == path ? ticked : before.contains(entry.path))
            selectedFiles << entry.path;
    }
    AutoOrganizeButtons();
}

void FileBrowser::StartChoosing(const QStringList& ticked) {
    // A folder may be half named when "Choose..." is tapped, so the field gets its old text back
    // first.
    ReturnLabelMode();
    selectedFiles = ticked;
    SetOrganizeMode(Phase::SelectingFiles);
}

void FileBrowser::ChooseOrCancel() {
    if (orgPhase == Phase::BrowsingSource)
        StartChoosing({});
    else
        EndNaming();
}

void FileBrowser::DeleteSelection() {
    theDoc.Trace();
    for (const QString& path : std::as_const(selectedFiles))
        theDoc.files->MoveToTrash(path);
    SetOrganizeMode(Phase::BrowsingSource);
}

void FileBrowser::StartMove() {
    SetOrganizeMode(Phase::BrowsingDestination);
}

void FileBrowser::MoveSelection() {
    theDoc.Trace();
    for (const QString& path : std::as_const(selectedFiles)) {
        const FolderEntry entry = FolderListing::Entry(path);
        const QString target = AbsolutePathOf(entry.name);
        // The selected entries come from one folder, so if one is already in the destination, the
        // rest are as well.
        if (target == path)
            break;
        // The first failure ends the loop; entries moved before it stay in the destination.
        if (const auto error = SafeFile::Move(path, FileEssentials::MakeFilenameUnique(target)))
            return ReportFailure("Move Error", entry.BaseName(), "could not be moved.\r\r" + *error);
    }
    SetOrganizeMode(Phase::BrowsingSource);
}

void FileBrowser::StartRename() {
    theDoc.Trace();
    // Set without SetOrganizeMode, so the list is not reloaded. It must precede StartNaming, which
    // updates the add-folder icon from the phase.
    orgPhase = Phase::Renaming;
    AutoOrganizeButtons();
    StartNaming(LabelMode::Rename, FolderListing::Entry(selectedFiles.first()).BaseName(),
                FileBrowserHeader::Caret::AtEnd);
}

void FileBrowser::Rename(const QString& name) {
    theDoc.Trace();
    // Read before the attempt, because Entry looks at the disk: a folder no longer at its path
    // would not be recognised as one, and its name could lose the part after a dot.
    const QString oldName = FolderListing::Entry(selectedFiles.first()).BaseName();
    if (const auto error = RenameChosen(name))
        return ReportFailure("Rename Error", oldName, "could not be renamed.\r\r" + *error);
    EndNaming();
}

SafeFile::Error FileBrowser::RenameChosen(const QString& name) {
    const FolderEntry entry = FolderListing::Entry(selectedFiles.first());
    // The user types no extension, so the entry's own is put back. The target lies in the folder
    // shown, which must therefore still be the one that holds the entry.
    const QString target = AbsolutePathOf(FileEssentials::RecombineName(name, entry.Extension()));
    // An unchanged name is a success without touching the disk.
    if (target == entry.path)
        return {};
    return MoveByWayOf(entry.path, TemporaryPath(entry.Extension()),
                       FileEssentials::MakeFilenameUnique(target));
}

// Draws new identifiers until one is free. The path lies in the folder shown, beside the final
// name.
QString FileBrowser::TemporaryPath(const QString& extension) const {
    QString path;
    do
        path = AbsolutePathOf(FileEssentials::RecombineName(theDoc.guid->create(), extension));
    while (QFileInfo::exists(path));
    return path;
}
