/*
 * Shows one folder at a time in a dialog box for opening, saving or organizing scenes. BuildFrame
 * runs once and makes the bands around the list; BuildDirectory runs again for each folder and
 * fills the list and the location band. The folder shown is kept in the preferences: Navigate
 * writes it, ValidateLocation corrects it and the path methods read it. Clicks on rows lead to
 * DownLevel or MenuSelectFile, and `orgPhase` decides which rows can be used while files are being
 * organized.
 */
#include "Launch/FileBrowser.h"

#include "Core/Document.h"
#include "Core/FileEssentials.h"
#include "Core/Preferences.h"
#include "Core/ScreenInteraction.h"
#include "Dialog/DialogBox.h"
#include "Dialog/QuickScroller.h"
#include "Platform/Display/Label.h"

#include <QDir>

namespace {

// Layout units.
constexpr double boxWidth = 500;
constexpr double phoneBoxWidth = 800;
constexpr double boxHeight = 700;
constexpr double bandHeight = 22;
constexpr double bandFontSize = 13;
constexpr double bandIndent = 8;

constexpr quint32 locationColor = 0x454C56;
constexpr auto sceneIcon = "BrowserScene";

const char* FolderIcon(const QString& name) {
    if (name == FileEssentials::factoryTemplatesName)
        return "BrowserFolderLocked";
    if (name == FileEssentials::myTemplatesName)
        return "BrowserFolderStar";
    return name == FileEssentials::importedName ? "BrowserFolderImported" : "BrowserFolder";
}

} // namespace

FileBrowser& FileBrowser::Create(Document& theDoc, const Request& request) {
    theDoc.Trace();
    auto& box = ::Create<DialogBox>(theDoc);
    box.Init(request.title, theDoc.screen->smartPhone ? phoneBoxWidth : boxWidth, boxHeight,
             Modality::Modeless);
    auto& browser = ::Create<FileBrowser>(box, request);
    box.Adopt(browser);
    browser.BuildFrame();
    browser.BuildDirectory();
    // BuildFrame makes no header in Open mode, so this may be null.
    if (browser.header)
        browser.header->ShowTextArea();
    return browser;
}

FileBrowser::FileBrowser(DialogBox& box, Request request)
    : theDoc(box.theDoc), box(box), request(std::move(request)) {}

// The order of the calls is the order on the screen, as AddBand puts each band under what its area
// already holds: the location below the header, the warning below the organize buttons.
void FileBrowser::BuildFrame() {
    box.alternateBackground = Qt::white;
    box.useSavedScrollPositions = false;
    box.closeBoxShow = request.mode == BrowserMode::Open;

    if (request.mode != BrowserMode::Open)
        BuildHeader();
    locationLabel = AddBand(box.GetHeaderGroup(), Rgb(locationColor), {}, TextAlign::Left);
    if (request.mode == BrowserMode::Organize)
        BuildOrganizeFooter();
    if (!request.warningText.isEmpty())
        AddBand(box.GetFooterGroup(), Rgb(request.warningColor), request.warningText, TextAlign::Center);
}

// At scale 1, a dialog 500 wide gets a band of 500 x 22 with a label 484 wide, whose top is (22 -
// 13) / 2 = 4.5, rounded to 5. The area grows by the band, which gives the next one its place.
Label& FileBrowser::AddBand(Group& area, const QColor& color, const QString& text, TextAlign align) {
    const double scale = box.LocalScale();
    auto& band = area.Add<Group>();
    band.SetY(area.Height());
    band.SetSize(std::round(box.DialogWidth()), std::round(bandHeight * scale));
    band.SetBackground(color);
    area.SetHeight(band.Y() + band.Height());

    const TextStyle style{.size = bandFontSize * scale, .bold = true, .color = Qt::white, .align = align};
    auto& label = band.Add<Label>(text, style);
    label.SetWidth(band.Width() - 2 * bandIndent * scale);
    label.SetMaxLines(1);
    label.SetPosition(std::round(bandIndent * scale), std::round((band.Height() - style.size) / 2));
    return label;
}

void FileBrowser::BuildDirectory() {
    theDoc.Trace();
    // Has to come first, as it may reset the location that everything below reads.
    ValidateLocation();
    ReadEntries();
    if (!Location().isEmpty())
        box.ShowBackButton(Bind([this](DialogBox&) { UpLevel(); }));

    for (const FolderEntry& entry : entries) {
        if (entry.isFolder)
            AddFolderRow(entry);
        else if (request.fileTypes.contains(entry.Extension()))
            AddFileRow(entry);
    }
    // An unreadable folder yields no entries either, so the note asks isReadable to tell the two
    // cases apart.
    if (!entries.empty())
        box.AddSeparator();
    else
        AddNoteRow(QDir(FolderShown()).isReadable() ? "(Empty Folder)" : "(Unreadable Folder)");

    locationLabel->SetText(LocationText());
    box.Build();
    // So that a name can be typed at any time, without a click into the field.
    if (request.mode == BrowserMode::Save && theDoc.desktopVersion)
        header->field.Focus();
}

void FileBrowser::ReloadDirectory() {
    QuickScroller& scroller = box.Scroller();
    // Read before the old rows go, and set again once the new ones are built.
    const double position = scroller.VerticalScrollPosition();
    box.SoftDestruct();
    BuildDirectory();
    scroller.SetVerticalScrollPosition(position);
    scroller.AutoContainAll();
}

// The stored location may no longer fit: its folder may be gone, or it may lie in the factory
// templates, which are accepted only in Open mode. Whatever fails the tests falls back to the root
// of Docs.
void FileBrowser::ValidateLocation() {
    const FileEssentials& files = *theDoc.files;
    const QString folder = FolderShown();
    const bool amongScenes = CurrentRealm() == Realm::Docs && !files.ExtractLocalPath(folder).isEmpty();
    // The slash added to both paths makes whole folder names count: for "/a/Factory", the folder
    // "/a/Factory2" is refused, while "/a/Factory" itself is accepted.
    const bool amongTemplates = CurrentRealm() == Realm::Factory && request.mode == BrowserMode::Open &&
                                (folder + u'/').startsWith(files.factoryTemplatesDir + u'/');
    if (!(amongScenes || amongTemplates) || !QFileInfo(folder).isDir())
        SetLocation({}, Realm::Docs);
}

void FileBrowser::ReadEntries() {
    entries = FolderListing::Read(FolderShown());
    std::erase_if(entries, [](const FolderEntry& entry) {
        return !entry.isFolder && entry.name == FileEssentials::defaultFilename;
    });
    // The factory templates are added by hand, at the root only and only if their folder exists.
    // This precedes the sort, which then gives them their place among the other entries.
    if (Location().isEmpty()) {
        if (FolderEntry factory = FolderListing::Entry(theDoc.files->factoryTemplatesDir); factory.isFolder)
            entries.push_back(std::move(factory));
    }
    FolderListing::SortDirectory(entries);
}

bool FileBrowser::IsFactoryFolder(const FolderEntry& entry) const {
    // Compared by path, since another folder may bear the same name.
    return entry.path == theDoc.files->factoryTemplatesDir;
}

void FileBrowser::AddFolderRow(const FolderEntry& folder) {
    const QString title = theDoc.preferences->GetSharedFolderName(folder.name);
    if (orgPhase == Phase::SelectingFiles && IsOrganizable(folder))
        return AddCheckRow(folder, title, FolderIcon(folder.name));

    const bool readOnly = IsFactoryFolder(folder) && request.mode != BrowserMode::Open;
    // A folder cannot be moved into itself, so the chosen ones and all within them stay closed
    // while a destination is sought.
    const bool beingMoved = orgPhase == Phase::BrowsingDestination && IsWithinSelection(folder.path);
    // The callback holds its own copy of the entry, because the rebuild that it sets off replaces
    // `entries`.
    box.AddSubMenu(title, Bind([this, folder](DialogBox&) { DownLevel(folder); }), FolderIcon(folder.name))
        .itemEnabled = !readOnly && !beingMoved;
}

void FileBrowser::AddFileRow(const FolderEntry& file) {
    if (orgPhase == Phase::SelectingFiles)
        return AddCheckRow(file, file.BaseName(), sceneIcon);

    auto& row = box.AddRow(file.BaseName(), Bind([this, file] { MenuSelectFile(file); }), sceneIcon);
    row.signalOnly = request.mode != BrowserMode::Open;
    row.itemSelectable = orgPhase != Phase::BrowsingDestination;
}

void FileBrowser::AddNoteRow(const QString& note) {
    auto& row = box.AddRow(note);
    row.textCenter = true;
    row.itemEnabled = false;
}

// The root gives an empty text. "A/B" gives "A / B /" if the names have no other form for display:
// the trim takes the last blank but leaves the slash.
QString FileBrowser::LocationText() const {
    QString text;
    for (const QString& folder : Location().split(u'/', Qt::SkipEmptyParts))
        text += theDoc.preferences->GetSharedFolderName(folder) + " / ";
    return text.trimmed();
}

QString FileBrowser::Location() const {
    return theDoc.preferences->Get(Pref::currentBrowseLocation);
}

Realm FileBrowser::CurrentRealm() const {
    return theDoc.preferences->Get(Pref::currentBrowseRealm);
}

void FileBrowser::SetLocation(const QString& location, Realm realm) {
    theDoc.preferences->Set(Pref::currentBrowseLocation, location);
    theDoc.preferences->Set(Pref::currentBrowseRealm, realm);
}

QString FileBrowser::PathOf(const QString& name) const {
    return Location().isEmpty() ? name : Location() + u'/' + name;
}

QString FileBrowser::AbsolutePathOf(const QString& name) const {
    return theDoc.files->Resolve(PathOf(name), CurrentRealm());
}

void FileBrowser::DownLevel(const FolderEntry& folder) {
    // The realm changes only on the way into the factory folder; the folders below inherit it.
    Navigate(PathOf(folder.name), IsFactoryFolder(folder) ? Realm::Factory : CurrentRealm());
}

void FileBrowser::UpLevel() {
    // "A/B/C" becomes "A/B", and "A" becomes the empty location of the root.
    Navigate(Location().section(u'/', 0, -2), CurrentRealm());
}

void FileBrowser::Navigate(const QString& location, Realm realm) {
    theDoc.Trace();
    ReturnLabelMode();
    // Has to precede BuildDirectory, which finds the folder through the preferences.
    SetLocation(location, realm);
    if (request.mode == BrowserMode::Organize) {
        if (orgPhase == Phase::Renaming)
            orgPhase = Phase::BrowsingSource;
        // Only a move takes the choice along: "Delete" must never act on what is out of sight.
        if (orgPhase != Phase::BrowsingDestination)
            selectedFiles.clear();
        AutoOrganizeButtons();
        AutoHeaderButtons();
    }
    BuildDirectory();
}

void FileBrowser::MenuSelectFile(const FolderEntry& file) {
    theDoc.Trace();
    switch (request.mode) {
    case BrowserMode::Open:
        // Saved before the callback, so that the location is kept whatever the receiver does next.
        theDoc.preferences->SavePreferences();
        request.callback(PathOf(file.name), CurrentRealm());
        break;
    case BrowserMode::Save:
        header->field.SetText(file.BaseName());
        // Selected as a whole, so that typing replaces the proposed name.
        header->field.Select(0, static_cast<int>(file.BaseName().size()));
        if (theDoc.desktopVersion)
            header->field.Focus();
        break;
    case BrowserMode::Organize: StartChoosing({file.path}); break;
    }
}
