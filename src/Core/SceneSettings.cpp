/*
 * Holds the settings that are kept with a scene and carries them to and from its XML element.
 * Reading starts from the defaults and lays the element's values over them; writing first brings
 * the owner up to date, so it changes the object as well. One table of label switches serves the
 * defaults, the writer and the reader, which keeps the three in step. The numbering dialog applies
 * a chosen scheme to the scene at once, and its second button also copies both schemes to the
 * preferences, where the next reset to defaults picks them up.
 */
#include "Core/SceneSettings.h"

#include "Canvas/Canvas.h"
#include "Core/Document.h"
#include "Core/FileEssentials.h"
#include "Core/Pages.h"
#include "Core/Preferences.h"
#include "Core/SceneFormat.h"
#include "Core/ScreenInteraction.h"
#include "Dialog/DialogBox.h"
#include "SidePanels/ShotList.h"

#include <array>
#include <limits>

namespace {

constexpr QChar listSeparator = u'|';
constexpr double dialogWidth = 300;
constexpr int cameraRadioGroup = 1;
constexpr int versionRadioGroup = 2;
// Has to match the place of "Set as Default" in the button list of `MenuShotNumbering`, counted
// from 0.
constexpr int setAsDefaultButton = 1;

// Ties an XML element to the member that it fills. The pointer to member lets plain loops reset,
// write and read the switches, so a new switch needs a row here and a field, but no further code
// in those methods.
struct LabelSwitch {
    const char* element;
    bool SceneSettings::*field;
    bool onByDefault;
};
// The element names are part of the file format: after a renaming, the switches in existing files
// would no longer be found and would fall back to `onByDefault`.
constexpr auto labelSwitches = std::to_array<LabelSwitch>({
    {"showFieldShotNumber", &SceneSettings::showFieldShotNumber, true},
    {"showFieldNickname", &SceneSettings::showFieldNickname, true},
    {"showFieldLens", &SceneSettings::showFieldLens, false},
    {"showFieldType", &SceneSettings::showFieldType, false},
    {"showFieldProps", &SceneSettings::showFieldProps, false},
    {"showFieldCrew", &SceneSettings::showFieldCrew, false},
    {"showFieldEquipment", &SceneSettings::showFieldEquipment, false},
});

/// Older files name their first pages one by one.
constexpr std::array legacyPageElements{"page1Name", "page2Name", "page3Name", "page4Name", "page5Name"};

template <class Scheme>
struct SchemeRow {
    Scheme scheme;
    const char* title;
};
// The order of the rows is only the order in the dialog. Files and preferences store the number of
// the enumerator, so rows may move, but renumbering the enumerators would change the meaning of
// stored values.
constexpr auto shotSchemeRows = std::to_array<SchemeRow<ShotNumbering>>({
    {ShotNumbering::CamLetter, "Cam A, B, C"},
    {ShotNumbering::CamNumber, "Cam 1, 2, 3"},
    {ShotNumbering::CamNumberPadded, "Cam 0001, 0002, 0003"},
    {ShotNumbering::ShotLetter, "Shot A, B, C"},
    {ShotNumbering::ShotNumber, "Shot 1, 2, 3"},
    {ShotNumbering::ShotNumberPadded, "Shot 0001, 0002, 0003"},
    {ShotNumbering::MultiCamLetterNumber, "MultiCam A-1, A-2, A-3"},
    {ShotNumbering::MultiCamNumberLetter, "MultiCam 3-A, 3-B, 3-C"},
});
constexpr auto versionSchemeRows = std::to_array<SchemeRow<VersionNumbering>>({
    {VersionNumbering::Number, "Version 1, 2, 3"},
    {VersionNumbering::Letter, "Version A, B, C"},
    {VersionNumbering::Numeral, "Version I, II, III"},
});

/// An absent child leaves the field alone; one that is no number gives 0.
template <class Field>
void ReadInteger(XmlNode element, const char* name, Field& field) {
    using Limits = std::numeric_limits<int>;
    if (element.Has(name))
        field = static_cast<Field>(element.Integer(name, Limits::min(), Limits::max()).value_or(0));
}

} // namespace

// The defaults read the numbering schemes from `theDoc.preferences`, so the preferences must exist
// before this object is made.
SceneSettings::SceneSettings(Document& theDoc) : theDoc(theDoc) {
    DefaultValues();
}

void SceneSettings::DefaultValues() {
    theDoc.Trace();
    for (const LabelSwitch& labelSwitch : labelSwitches)
        this->*labelSwitch.field = labelSwitch.onByDefault;
    demoScene = false;
    demoName.clear();
    DefaultPageNames();
    shotNumbering = static_cast<ShotNumbering>(theDoc.preferences->Get(Pref::shotNumbering));
    versionNumbering = static_cast<VersionNumbering>(theDoc.preferences->Get(Pref::versionNumbering));
    owners.clear();
    openMode = OpenMode::Normal;
}

// The demo's name counts only while the scene is still in the default file. Once the current file
// is another one, that file's name is used, even if `demoScene` is still set.
QString SceneSettings::ExportName() const {
    const Preferences& preferences = *theDoc.preferences;
    if (demoScene && !demoName.isEmpty() && preferences.IsDefaultFile())
        return demoName;
    return FileEssentials::ExtractFilename(preferences.CurrentFilename());
}

// `fill` with a size also resizes the list, so surplus names of an earlier scene go, and
// `ReadPageNames` can index the entries straight away.
void SceneSettings::DefaultPageNames() {
    pageNames.fill(Pages::defaultPageName, Pages::maxPageNames);
}

XmlNode SceneSettings::WrapAsXML(XmlNode parent) {
    theDoc.Trace();
    XmlNode element = parent.AddChild(SceneFormat::sceneSettings);
    for (const LabelSwitch& labelSwitch : labelSwitches)
        element.Add(labelSwitch.element, this->*labelSwitch.field);

    // The separator is taken out of a copy, so the names in memory keep it. A page called "A|B" is
    // written as "AB"; left as it was, it would come back as two pages and shift the names after
    // it.
    QStringList names = pageNames;
    for (QString& name : names)
        name.remove(listSeparator);
    element.Add("pageNames", names.join(listSeparator));
    element.Add("shotListExpanded", shotListExpanded);
    element.Add("demoScene", demoScene);
    if (demoScene && !demoName.isEmpty())
        element.Add("demoName", demoName);
    element.Add("shotNumbering", static_cast<int>(shotNumbering));
    element.Add("versionNumbering", static_cast<int>(versionNumbering));
    // Must come before the owners are added, or the file would carry those from before this save.
    UpdateOwner();
    element.Add("owners", owners);
    return element;
}

void SceneSettings::UnwrapXML(XmlNode element) {
    theDoc.Trace();
    DefaultValues();
    for (const LabelSwitch& labelSwitch : labelSwitches) {
        // Only the exact opposite of the default changes a switch; an absent element or unexpected
        // text gives the default. With the text "0", `showFieldShotNumber` stays on and
        // `showFieldLens` stays off.
        const auto text = element.Text(labelSwitch.element);
        this->*labelSwitch.field = labelSwitch.onByDefault ? text != "false" : text == "true";
    }
    ReadPageNames(element);
    // `DefaultValues` does not touch this field, so a file without the element leaves the list as
    // the user has it.
    ReadInteger(element, "shotListExpanded", shotListExpanded);
    element.Read("demoScene", demoScene);
    element.Read("demoName", demoName);
    ReadInteger(element, "shotNumbering", shotNumbering);
    ReadInteger(element, "versionNumbering", versionNumbering);
    element.Read("owners", owners);
}

// Relies on `DefaultPageNames` having filled the list, and on `Pages::maxPageNames` being no less
// than the number of legacy elements, since it writes by index.
void SceneSettings::ReadPageNames(XmlNode element) {
    for (std::size_t i = 0; i < legacyPageElements.size(); ++i)
        element.Read(legacyPageElements[i], pageNames[i]);
    // Read last, so the joined form wins over the single elements. The split replaces the whole
    // list and may leave it short: "Stage|Lobby" gives two names, and the loop below fills up the
    // rest. More names than the minimum are all kept.
    if (const auto joined = element.Text("pageNames"))
        pageNames = joined->split(listSeparator);
    while (pageNames.size() < Pages::maxPageNames)
        pageNames << Pages::defaultPageName;
}

// Splitting an empty string would give a list with one empty name, so a scene without owners would
// seem to have one.
QStringList SceneSettings::GetOwners() const {
    return owners.isEmpty() ? QStringList() : owners.split(listSeparator);
}

// Without a user name, the owners and the open mode stay as they are. A scene in the imported
// place is written without owners. Otherwise the user replaces all earlier owners: "A|B" saved by
// user C becomes "C", and the open mode returns to normal because the ownership is now settled.
void SceneSettings::UpdateOwner() {
    const QString user = theDoc.preferences->GetFullName();
    if (user.isEmpty())
        return;
    if (theDoc.files->CurrentFilenameInImported()) {
        owners.clear();
        return;
    }
    owners = user;
    openMode = OpenMode::Normal;
}

void SceneSettings::MenuShotNumbering() {
    theDoc.Trace();
    // Closes a dialog that is already open. If that dialog keeps the closing tap to itself, this
    // one does not open.
    if (theDoc.screen->AutoCancelDialog())
        return;
    DialogBox& box = DialogBox::Open(theDoc, "Shot Numbering", dialogWidth, Modality::Modeless);
    box.AddSection("Camera Numbering");
    for (const auto& row : shotSchemeRows) {
        // `row` is captured by copy because the handler runs long after the loop has ended.
        box.AddRadio(row.title, cameraRadioGroup, row.scheme == shotNumbering,
                     Bind([this, row] { MenuCameraNumbering(row.scheme); }));
    }
    box.AddSection("Version Numbering");
    for (const auto& row : versionSchemeRows) {
        box.AddRadio(row.title, versionRadioGroup, row.scheme == versionNumbering,
                     Bind([this, row] { MenuVersionNumbering(row.scheme); }));
    }
    box.AddButtons({{"OK", 110}, {"Set as Default", 160}},
                   Bind([this](int button) { ButtonNumberingOK(button); }));
    box.Build();
}

// The choice takes effect on the spot and nothing remembers the earlier scheme, so closing the
// dialog does not undo it.
void SceneSettings::MenuCameraNumbering(ShotNumbering scheme) {
    shotNumbering = scheme;
    theDoc.SetEdited();
    WrapNumberingChange();
}

void SceneSettings::MenuVersionNumbering(VersionNumbering scheme) {
    versionNumbering = scheme;
    theDoc.SetEdited();
    WrapNumberingChange();
}

void SceneSettings::WrapNumberingChange() {
    theDoc.Trace();
    theDoc.canvas->RebuildAllShotVersionLabels();
    theDoc.shotList->ReRenderAll();
}

// By now the scene already has the chosen schemes, so "OK" has nothing left to apply. The other
// button stores both schemes, including one that was not changed in this dialog.
void SceneSettings::ButtonNumberingOK(int button) {
    theDoc.Trace();
    if (button != setAsDefaultButton)
        return;
    theDoc.preferences->Set(Pref::shotNumbering, static_cast<int>(shotNumbering));
    theDoc.preferences->Set(Pref::versionNumbering, static_cast<int>(versionNumbering));
    theDoc.preferences->SavePreferences();
}
