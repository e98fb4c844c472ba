#pragma once

#include "Core/PreferenceKeys.h"
#include "Platform/XmlDocument.h"

#include <type_traits>

class Document;

/// The settings of one installation: one XML file with an element per key, held in memory and written
/// whole. It also names the current scene file, keeps the schedules and holds the encrypted store.
class Preferences {
public:
    // Seconds from one run to the next.
    static constexpr int updateInterval = 86'400;
    static constexpr int alertInterval = 21'600;
    static constexpr int syncInterval = 300;
    static constexpr auto preferencesFilename = "PlotvanePreferences.xml";

    explicit Preferences(Document& theDoc);

    /// Loads the file, or rebuilds it after a failed start, and makes the scene folders.
    void Init();
    /// Writes nothing while saving is disabled after a crash.
    void SavePreferences();
    void TotalReset();
    void ConfigureSystemSettings();
    void ChangeLogMarkRead();
    /// The preferences as indented XML, without the encrypted entries.
    QString PrintForReport() const;

    // Keys. `Set` changes the memory only; the value reaches the file with the next save.

    template <class Value>
    bool Has(PreferenceKey<Value> key) const {
        return prefsXML.Root().Has(key.name);
    }
    bool Get(Pref::Flag key) const;
    int Get(Pref::Count key) const;
    qint64 Get(Pref::EpochSeconds key) const;
    double Get(Pref::Real key) const;
    QString Get(Pref::Text key) const;
    Realm Get(PreferenceKey<Realm> key) const;

    template <class Value>
    void Set(PreferenceKey<Value> key, const std::type_identity_t<Value>& value) {
        prefsXML.Root().Set(key.name, value);
    }
    void Set(PreferenceKey<Realm> key, Realm realm);
    template <class Value>
    void SetIfAbsent(PreferenceKey<Value> key, const std::type_identity_t<Value>& value) {
        if (!Has(key))
            Set(key, value);
    }

    // The current scene file. Every setter but `SetDemoFilename` saves the preferences.

    /// Relative to its realm; "" when no file is current.
    QString CurrentFilename() const { return Get(Pref::currentFilename); }
    /// The absolute path; a folder when no file is current.
    QString ResolveCurrentFilename() const;
    QString CurrentParentName() const;
    bool IsNoFile() const;
    /// Whether the current file is the unsaved scene.
    bool IsDefaultFile() const;
    bool PathIsCurrentDoc(const QString& path) const;
    void SetCurrentFilename(const QString& path, Realm realm);
    /// Demo 1 or 2.
    void SetDemoFilename(int number);
    void SetDefaultFile();
    void SetNoFile();
    /// Makes a copy of the file the unsaved scene. False, with nothing changed, when the copy fails.
    bool CopyIntoDefault(const QString& file);

    // Schedules, in epoch seconds. Scheduling saves the preferences.

    static bool ShouldDoUpdateCheck() { return true; }
    qint64 NextUpdateCheck(bool soon = false) const;
    void ScheduleNextUpdateCheck(bool soon = false);
    bool IsTimeForUpdate() const;
    /// 0 seconds stands for `syncInterval`.
    qint64 NextAutoSync(int seconds = 0) const;
    void ScheduleNextAutoSync(int seconds = 0);
    bool IsTimeForAutoSync() const;
    qint64 NextAlertCheck(int seconds) const;
    void ScheduleNextAlert(bool soon = false);
    bool IsTimeForAlert() const;
    void SetMaxAlertTacho(int number);

    /// True when version `b` is newer than `a`.
    static bool VersionGreater(const QString& a, const QString& b, bool ignorePatch = true);

    /// The name under which the user owns scenes; "" when unknown.
    QString GetFullName() const;
    void SetSharedFolderName(const QString& folderKey, const QString& name);
    /// The key itself when no name is known.
    QString GetSharedFolderName(const QString& folderKey) const;

    // The encrypted store.

    /// Saves the preferences.
    void SetEncryptedStore(const QString& key, const QString& value);
    /// "" for what was never stored or cannot be deciphered.
    QString GetEncryptedStore(const QString& key) const;
    void SetInstallID(const QString& id);

    QString installID;
    /// A file ".disableSync" lies in the settings folder.
    bool disableSync = false;
    /// Makes the launch screen tell the user, once, that the encrypted store had to be reset.
    bool preferenceStoreReset = false;

private:
    QString FilePath() const;
    qint64 Now() const;
    void LoadPreferences();
    void InitDefaults();
    void AddMissingKeys();
    void ResetPreferencesXML();
    void ResetPreferencesWithRecovery();
    void LoadHackKeys();

    void LoadInstallID();
    QByteArray MakeSystemID() const;
    QByteArray CipherKey() const;
    QByteArray HashKey(const QString& key) const;
    QByteArray EncryptValue(const QString& value) const;
    QString DecryptValue(const QByteArray& text) const;

    Document& theDoc;
    const QByteArray systemID;
    XmlDocument prefsXML;
};
