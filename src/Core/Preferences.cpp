/*
 * Holds the preferences as an XML tree in memory and mirrors it to one file in the settings
 * folder. Loading starts from an empty tree, takes over the stored one if it is usable, fills in
 * missing keys and saves the result. The typed Get and Set methods work on the tree alone; a
 * change reaches the disk with the next SavePreferences, which many of the setters call
 * themselves. The schedules are stored as epoch seconds and compared with the host's clock.
 */
#include "Core/Preferences.h"

#include "Core/Document.h"
#include "Core/FileEssentials.h"
#include "Core/Logging.h"
#include "Core/ScreenInteraction.h"
#include "Platform/Host.h"
#include "Platform/SafeFile.h"
#include "Sync/Sync.h"
#include "Toolbox/MyMath.h"

#include <QDir>
#include <QFileInfo>

#include <array>
#include <limits>

namespace {

// LoadPreferences accepts only a file with this root name, so changing it would make existing
// files count as corrupt and be reset.
constexpr auto rootName = "PlotvanePreferences";
// Preferences stored by a version below this one are discarded by InitDefaults.
constexpr auto oldestKnownFormat = "0.923.14";

constexpr int firstAlertSeconds = 900;
constexpr int firstSyncSeconds = 10;
constexpr int soonUpdateSeconds = 60;
constexpr int soonAlertSeconds = 600;

struct RealmName {
    Realm realm;
    const char* text;
};
// These texts are what the file stores. Changing one makes realms already saved under it read as
// Unknown.
constexpr std::array realmNames{RealmName{Realm::Docs, "DOCS"}, RealmName{Realm::Factory, "FACTORY"},
                                RealmName{Realm::External, "EXTERNAL"}};

// Packs three version parts into one number that can be compared: "0.923.14" becomes (0 * 10000 +
// 923) * 10000 + 14 = 9230014. A missing or non-numeric part counts as 0, and the order holds only
// while the second and third parts stay below 10000.
qint64 VersionValue(const QString& version, bool ignorePatch) {
    constexpr qint64 partBase = 10'000;
    const auto part = [&](int index) { return qint64{version.section(u'.', index, index).toInt()}; };
    return (part(0) * partBase + part(1)) * partBase + (ignorePatch ? 0 : part(2));
}

/// The key comes from the sync service. What an element name cannot hold is written as _xHHHH_.
QByteArray SharedFolderElement(const QString& folderKey) {
    // The prefix also ensures that the name starts with a letter, whatever the key starts with.
    QString name = "sharekey_";
    for (qsizetype i = 0; i < folderKey.size(); ++i) {
        const QChar c = folderKey[i];
        const bool allowed =
            c.unicode() < 0x80 && (c.isLetterOrNumber() || c == u'-' || c == u'.' || c == u'_');
        // An underscore before an x is escaped too, so that two different keys cannot give the
        // same name. The key "a/b" becomes "sharekey_a_x002f_b", while a literal "_x" becomes
        // "_x005f_x".
        const bool looksEscaped = QStringView(folderKey).mid(i).startsWith(u"_x");
        if (allowed && !looksEscaped)
            name += c;
        else
            name += QString("_x%1_").arg(uint{c.unicode()}, 4, 16, QChar(u'0'));
    }
    return name.toLatin1();
}

} // namespace

Preferences::Preferences(Document& theDoc) : theDoc(theDoc), systemID(MakeSystemID()), prefsXML(rootName) {}

void Preferences::Init() {
    theDoc.Trace();
    if (theDoc.recoveredFromCrash)
        ResetPreferencesWithRecovery();
    else
        LoadPreferences();
    theDoc.files->AutoCreateDefaultFolders();
}

QString Preferences::FilePath() const {
    return QDir(theDoc.files->settingsDir).filePath(preferencesFilename);
}

qint64 Preferences::Now() const {
    return MyMath::GetEpochTime(theDoc.host.GetClock());
}

void Preferences::LoadPreferences() {
    theDoc.Trace();
    ResetPreferencesXML();
    if (QFileInfo::exists(FilePath())) {
        // An unreadable file is treated as empty text. If nothing usable comes out, the empty tree
        // stays, and InitDefaults below fills it as on a first start.
        auto stored = XmlDocument::Parse(SafeFile::Read(FilePath()).value_or(QByteArray()));
        if (stored && stored->Root().Name() == rootName)
            prefsXML = std::move(*stored);
        else
            theDoc.logging->LogError("Preferences file was corrupt and was reset.");
    }
    InitDefaults();
    SavePreferences();
    LoadInstallID();
    LoadHackKeys();
}

void Preferences::LoadHackKeys() {
    // Only the presence of the file counts; its content is not read.
    disableSync = QDir(theDoc.files->settingsDir).exists(".disableSync");
}

void Preferences::SavePreferences() {
    // After a global error the file on disk is left as it was last saved.
    if (theDoc.globalErrorHappened)
        return;
    theDoc.Trace();
    // Must come before the tree is printed, so that the file names the version that wrote it.
    // InitDefaults has to see the old version first, which is why loading saves only after it.
    Set(Pref::currentVersionNumber, theDoc.VersionInfo());
    const QString path = FilePath();
    const QByteArray text = prefsXML.Root().Print();
    // Every change of mode saves them, and a write waits for the disk: a file that already reads the same,
    // readable by its owner alone, is left as it is.
    constexpr auto ownerOnly =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser;
    // Any permission for group or others forces a rewrite even if the text is the same, which
    // brings the file back to owner-only access.
    if ((QFileInfo(path).permissions() & ~ownerOnly) == 0 && SafeFile::Read(path) == text)
        return;
    // Not worth interrupting anybody for: the old file stays whole, and the next save tries again.
    std::ignore = SafeFile::Write(path, text, SafeFile::Access::OwnerOnly);
}

void Preferences::ResetPreferencesXML() {
    prefsXML = XmlDocument(rootName);
}

void Preferences::InitDefaults() {
    theDoc.Trace();
    // VersionGreater tells whether its second argument is the newer one, so this is true for
    // stored versions older than oldestKnownFormat: 0.923.2 is reset, 0.923.14 is kept.
    if (Has(Pref::currentVersionNumber) &&
        VersionGreater(Get(Pref::currentVersionNumber), oldestKnownFormat)) {
        theDoc.logging->LogError("Preferences file reset due to new format");
        ResetPreferencesXML();
        Set(Pref::currentVersionNumber, theDoc.VersionInfo());
        // Any length but 0 or the true one brings up the change log.
        Set(Pref::changeLogLength, 1);
    }
    // Runs after the possible reset, so that a discarded tree is filled again. The checks below
    // can then rely on the keys being there.
    AddMissingKeys();

    // Realm names are compared with case, so the lower-case spelling would otherwise read as
    // Unknown. It is corrected before the next check, which needs the realm to find the file.
    if (prefsXML.Root().Text(Pref::currentFileRealm.name) == "docs")
        Set(Pref::currentFileRealm, Realm::Docs);
    // A scene that has been moved or deleted since is forgotten, and the program counts as having
    // no file.
    if (!QFileInfo::exists(ResolveCurrentFilename()))
        Set(Pref::currentFilename, "");
    if (Has(Pref::installID))
        Set(Pref::installID, "");

    // Without a sync provider, stored Dropbox tokens and the sync database have no use and are
    // removed. The sync object may not exist yet at this point.
    if (Get(Pref::syncProvider).isEmpty()) {
        SetEncryptedStore("dropboxAccessTokenKey", "");
        SetEncryptedStore("dropboxAccessTokenSecret", "");
        if (theDoc.sync)
            theDoc.sync->RemoveDatabase();
    }
}

// Stored values are kept, so a key added here also reaches existing files at their next load. The
// scheduled times are counted from now, which gives a new installation its first sync after 10
// seconds and its first alert check after 900.
void Preferences::AddMissingKeys() {
    SetIfAbsent(Pref::currentVersionNumber, theDoc.VersionInfo());
    SetIfAbsent(Pref::fullScreen, !theDoc.screen->largeScreen);
    SetIfAbsent(Pref::qmrAppSession, "");
    SetIfAbsent(Pref::advertisedTutorials, false);
    SetIfAbsent(Pref::imagePropTutorial, false);
    SetIfAbsent(Pref::changeLogLength, 0);
    SetIfAbsent(Pref::currentFileRealm, Realm::Docs);
    SetIfAbsent(Pref::currentFilename, "");
    SetIfAbsent(Pref::didSaveExpansion, false);
    SetIfAbsent(Pref::currentBrowseLocation, "");
    SetIfAbsent(Pref::currentBrowseRealm, Realm::Docs);
    SetIfAbsent(Pref::newSceneCount, 0);
    SetIfAbsent(Pref::saveAsCount, 0);
    SetIfAbsent(Pref::nextUpdateCheck, NextUpdateCheck());
    SetIfAbsent(Pref::nextAlertCheck, NextAlertCheck(firstAlertSeconds));
    SetIfAbsent(Pref::nextAlertTacho, 0);
    SetIfAbsent(Pref::autoAddCameraRoll, true);
    SetIfAbsent(Pref::syncProvider, "");
    SetIfAbsent(Pref::autoSync2, false);
    SetIfAbsent(Pref::nextAutoSync, NextAutoSync(firstSyncSeconds));
    SetIfAbsent(Pref::shotNumbering, 0);
    SetIfAbsent(Pref::versionNumbering, 0);
    SetIfAbsent(Pref::pdfTypeName, false);
    SetIfAbsent(Pref::pdfTypeCode, true);
    SetIfAbsent(Pref::pdfLens, true);
    SetIfAbsent(Pref::pdfProps, true);
    SetIfAbsent(Pref::pdfGear, true);
    SetIfAbsent(Pref::pdfCrew, true);
    SetIfAbsent(Pref::pdfStoryboards, true);
    SetIfAbsent(Pref::formatsCount, 0);
    SetIfAbsent(Pref::pdfFrameForAction, true);
    SetIfAbsent(Pref::pdfSplitDiagramPages, true);
    SetIfAbsent(Pref::pdfNoMasterPage, false);
    SetIfAbsent(Pref::exportAsPDF, true);
    SetIfAbsent(Pref::userKey, "Not Signed In");
    SetIfAbsent(Pref::emailAddress, "");
}

// Starts over with defaults after a crash but carries three sync and folder settings across. The
// normal load comes first because it reads and validates the file and sets disableSync.
void Preferences::ResetPreferencesWithRecovery() {
    theDoc.Trace();
    LoadPreferences();
    // The old tree is moved aside, and prefsXML has to be given a new one before it is used again.
    const XmlDocument before = std::move(prefsXML);
    ResetPreferencesXML();
    InitDefaults();
    for (const Pref::Text key : {Pref::syncProvider, Pref::syncAccountName, Pref::createDefaultFolders}) {
        if (const QString value = before.Root().Child(key.name).Text(); !value.isEmpty())
            Set(key, value);
    }
    SavePreferences();
}

// Unlike the recovery, this carries nothing over from the old tree.
void Preferences::TotalReset() {
    theDoc.Trace();
    ResetPreferencesXML();
    InitDefaults();
    SavePreferences();
}

void Preferences::ConfigureSystemSettings() {
    theDoc.Trace();
    theDoc.screen->ConfigureFullScreen(Get(Pref::fullScreen));
}

void Preferences::ChangeLogMarkRead() {
    theDoc.Trace();
}

bool Preferences::Get(Pref::Flag key) const {
    return prefsXML.Root().Bool(key.name).value_or(false);
}

int Preferences::Get(Pref::Count key) const {
    using Limits = std::numeric_limits<int>;
    return prefsXML.Root().Integer(key.name, Limits::min(), Limits::max()).value_or(0);
}

qint64 Preferences::Get(Pref::EpochSeconds key) const {
    return prefsXML.Root().Integer64(key.name).value_or(0);
}

double Preferences::Get(Pref::Real key) const {
    return prefsXML.Root().Number(key.name).value_or(0);
}

QString Preferences::Get(Pref::Text key) const {
    return prefsXML.Root().Child(key.name).Text();
}

// A missing entry and an unlisted text both give Unknown. Set writes an empty text for a realm
// without a name, which reads back as Unknown too.
Realm Preferences::Get(PreferenceKey<Realm> key) const {
    const QString text = Get(Pref::Text{key.name});
    const auto found =
        std::ranges::find_if(realmNames, [&](const RealmName& name) { return text == name.text; });
    return found == realmNames.end() ? Realm::Unknown : found->realm;
}

void Preferences::Set(PreferenceKey<Realm> key, Realm realm) {
    const auto found = std::ranges::find(realmNames, realm, &RealmName::realm);
    prefsXML.Root().Set(key.name, found == realmNames.end() ? "" : found->text);
}

QString Preferences::ResolveCurrentFilename() const {
    return theDoc.files->Resolve(CurrentFilename(), Get(Pref::currentFileRealm));
}

// Gives only the last folder of the path: "Film" for a scene at ".../Scenes/Film/a.qmr".
QString Preferences::CurrentParentName() const {
    return QFileInfo(ResolveCurrentFilename()).dir().dirName();
}

bool Preferences::IsNoFile() const {
    return CurrentFilename().isEmpty();
}

bool Preferences::IsDefaultFile() const {
    return CurrentFilename() == FileEssentials::defaultFilename && Get(Pref::currentFileRealm) == Realm::Docs;
}

bool Preferences::PathIsCurrentDoc(const QString& path) const {
    // Without a current file the stored name is empty, and the first test keeps an empty path from
    // matching it.
    return !IsNoFile() && path == CurrentFilename();
}

void Preferences::SetCurrentFilename(const QString& path, Realm realm) {
    theDoc.Trace();
    Set(Pref::currentFilename, path);
    Set(Pref::currentFileRealm, realm);
    SavePreferences();
}

// Changes the tree without saving it, unlike SetCurrentFilename. Numbers other than 1 and 2 leave
// the current file as it is.
void Preferences::SetDemoFilename(int number) {
    if (number != 1 && number != 2)
        return;
    const QString name = number == 1 ? "Demo 1 - Simple Scene.qmr" : "Demo 2 - Prison Scene.qmr";
    Set(Pref::currentFilename, FileEssentials::factoryTemplatesName + "/Demo Scenes/" + name);
    Set(Pref::currentFileRealm, Realm::Factory);
}

void Preferences::SetDefaultFile() {
    SetCurrentFilename(FileEssentials::defaultFilename, Realm::Docs);
}

void Preferences::SetNoFile() {
    SetCurrentFilename("", Realm::Docs);
}

bool Preferences::CopyIntoDefault(const QString& file) {
    theDoc.Trace();
    // A true result from Copy means failure here: the current filename then stays unchanged and
    // the caller gets false.
    if (SafeFile::Copy(file, theDoc.files->Resolve(FileEssentials::defaultFilename, Realm::Docs)))
        return false;
    SetDefaultFile();
    return true;
}

qint64 Preferences::NextUpdateCheck(bool soon) const {
    return Now() + (soon ? soonUpdateSeconds : updateInterval);
}

void Preferences::ScheduleNextUpdateCheck(bool soon) {
    Set(Pref::nextUpdateCheck, NextUpdateCheck(soon));
    SavePreferences();
}

bool Preferences::IsTimeForUpdate() const {
    return Now() > Get(Pref::nextUpdateCheck);
}

qint64 Preferences::NextAutoSync(int seconds) const {
    // Zero stands for the regular interval, so it cannot be used to ask for a sync at once; a
    // small number such as 10 can bring one forward.
    return Now() + (seconds == 0 ? syncInterval : seconds);
}

void Preferences::ScheduleNextAutoSync(int seconds) {
    Set(Pref::nextAutoSync, NextAutoSync(seconds));
    SavePreferences();
}

bool Preferences::IsTimeForAutoSync() const {
    // The time itself is not yet due, only the second after it. A missing entry reads as 0 and is
    // due immediately.
    return Now() > Get(Pref::nextAutoSync);
}

qint64 Preferences::NextAlertCheck(int seconds) const {
    return Now() + seconds;
}

void Preferences::ScheduleNextAlert(bool soon) {
    Set(Pref::nextAlertCheck, NextAlertCheck(soon ? soonAlertSeconds : alertInterval));
    SavePreferences();
}

bool Preferences::IsTimeForAlert() const {
    return Now() > Get(Pref::nextAlertCheck);
}

void Preferences::SetMaxAlertTacho(int number) {
    // The number only ever rises. With 7 stored, 5 and 7 are ignored without a save, and 8 is
    // stored.
    if (number <= Get(Pref::nextAlertTacho))
        return;
    Set(Pref::nextAlertTacho, number);
    SavePreferences();
}

// True when b is newer than a; equal versions give false. With ignorePatch, 1.2.3 and 1.2.9 count
// as equal.
bool Preferences::VersionGreater(const QString& a, const QString& b, bool ignorePatch) {
    return VersionValue(b, ignorePatch) > VersionValue(a, ignorePatch);
}

QString Preferences::GetFullName() const {
    // Both entries must exist, but they may be empty. With one missing the result is empty, not
    // half a name.
    if (!Has(Pref::firstName) || !Has(Pref::lastName))
        return {};
    return Get(Pref::firstName) + u' ' + Get(Pref::lastName);
}

void Preferences::SetSharedFolderName(const QString& folderKey, const QString& name) {
    // Only the tree is changed; the name reaches the disk with the next SavePreferences.
    prefsXML.Root().Set(SharedFolderElement(folderKey).constData(), name);
}

QString Preferences::GetSharedFolderName(const QString& folderKey) const {
    // A folder without a stored name is shown by its key. The lookup must build the element name
    // exactly as the setter does, so both use SharedFolderElement.
    return prefsXML.Root().Text(SharedFolderElement(folderKey).constData()).value_or(folderKey);
}
