/*
 * Checks the preferences file: what a first start creates, which stored values survive, and when
 * the file is repaired or reset. Most tests write the XML themselves, start the program on it, and
 * compare the values in memory with the file's new content. Others cover the timing of scheduled
 * checks, odd key names, the layout of encrypted entries and the comparison of versions. The
 * preferences are read at start, so a changed file needs another start to take effect.
 */
#include "Core/Preferences.h"
#include "Platform/Cipher.h"
#include "Platform/SafeFile.h"
#include "Platform/Settings.h"
#include "support/Editor.h"

#include <QCryptographicHash>

namespace {

class PreferencesFile : public Program {
protected:
    Preferences& Prefs() const { return *Doc().preferences; }
    QString Path() const { return HomePath("Settings/PlotvanePreferences.xml"); }
    // value() throws when the file can't be read, so the file has to exist by now.
    QByteArray Content() const { return SafeFile::Read(Path()).value(); }

    void StartWith(const QByteArray& content) {
        QDir().mkpath(HomePath("Settings"));
        // SafeFile::Write reports failure as true, hence the inverted check here and in the other
        // tests.
        ASSERT_FALSE(SafeFile::Write(Path(), content));
        Start();
    }
    void StartWithKeys(const QByteArray& keys) {
        StartWith("<PlotvanePreferences>" + keys + "</PlotvanePreferences>");
    }
};

TEST_F(PreferencesFile, AFirstStartMakesTheFoldersAndAPrivateFile) {
    Start();

    EXPECT_THAT(QDir(HomePath("Documents/Plotvane Scenes")).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
                testing::ElementsAre("Imported", "My Scenes", "My Templates", "Shared With Me"));
    EXPECT_FALSE(QFile::permissions(Path()) & (QFile::ReadGroup | QFile::ReadOther));
    EXPECT_TRUE(Content().contains("\n  <userKey>Not Signed In</userKey>\n"));
    EXPECT_FALSE(Prefs().disableSync);

    // The length is that of a UUID with hyphens and no braces. The ID must survive the restart
    // below although its plain text is not in the file.
    const QString id = Prefs().installID;
    EXPECT_EQ(id.size(), 36);
    EXPECT_FALSE(Content().contains(id.toUtf8()));
    // The marker file switches syncing off by its mere presence, without any content.
    ASSERT_FALSE(SafeFile::Write(HomePath("Settings/.disableSync"), ""));
    Start();
    EXPECT_EQ(Prefs().installID, id);
    EXPECT_TRUE(Prefs().disableSync);
}

TEST_F(PreferencesFile, StoredKeysAreKeptAndStaleOnesMended) {
    StartWithKeys(
        "<currentVersionNumber>0.923.0</currentVersionNumber><pdfLens>false</pdfLens><future>1</future>"
        "<currentFileRealm>docs</currentFileRealm><currentFilename>Gone.qmr</currentFilename>"
        "<installID>in the clear</installID><firstName>Dee</firstName>");

    // A stored false is kept, while pdfCrew, which the file lacks, gets its default of true. The
    // realm is kept too, but the scene it names does not exist, so no file counts as open.
    EXPECT_FALSE(Prefs().Get(Pref::pdfLens));
    EXPECT_TRUE(Prefs().Get(Pref::pdfCrew));
    EXPECT_EQ(Prefs().Get(Pref::currentFileRealm), Realm::Docs);
    EXPECT_TRUE(Prefs().IsNoFile());
    EXPECT_EQ(Prefs().GetFullName(), "");
    // A key that the program does not know must not be lost when the file is written again.
    EXPECT_TRUE(Content().contains("<future>1</future>"));
    EXPECT_FALSE(Content().contains("in the clear"));
}

TEST_F(PreferencesFile, ASaveMendsAFileThatNoLongerReadsAsThePreferencesOrIsOpenToOthers) {
    Start();
    const QByteArray saved = Content();

    ASSERT_FALSE(SafeFile::Write(Path(), "<PlotvanePreferences/>"));
    // No preference changes in this test, so each save has to notice from the file itself that
    // something is wrong with it.
    Prefs().SavePreferences();
    EXPECT_EQ(Content(), saved);

    ASSERT_TRUE(QFile::setPermissions(Path(), QFile::permissions(Path()) | QFile::ReadOther));
    Prefs().SavePreferences();
    EXPECT_FALSE(QFile::permissions(Path()) & (QFile::ReadGroup | QFile::ReadOther));
    EXPECT_EQ(Content(), saved);

    ASSERT_TRUE(QFile::remove(Path()));
    Prefs().SavePreferences();
    EXPECT_EQ(Content(), saved);
}

TEST_F(PreferencesFile, AnOldOrDamagedFileIsReset) {
    // This version is old enough for a full reset, while the 0.923.0 used above keeps its values.
    StartWithKeys("<currentVersionNumber>0.922.50</currentVersionNumber><pdfLens>false</pdfLens>");
    EXPECT_TRUE(Prefs().Get(Pref::pdfLens));
    EXPECT_EQ(Prefs().Get(Pref::changeLogLength), 1);

    // The first text is cut off and the second is well-formed XML under a foreign root; both count
    // as corrupt, and the user is told.
    for (const char* content :
         {"<PlotvanePreferences><pdfLens>false", "<Other><pdfLens>false</pdfLens></Other>"}) {
        StartWith(content);
        EXPECT_TRUE(Prefs().Get(Pref::pdfLens));
        EXPECT_TRUE(Shows("Preferences file was corrupt and was reset."));
    }
}

TEST_F(PreferencesFile, SchedulesFallDueOnTime) {
    Start();
    // The last column is the wait in seconds: the time is not yet due when exactly that much has
    // passed, but it is one second later. A sync after 300 seconds is refused at 300 and allowed
    // at 301.
    const struct {
        std::function<void()> schedule;
        bool (Preferences::*isDue)() const;
        qint64 seconds;
    } cases[] = {
        {[&] { Prefs().ScheduleNextAutoSync(); }, &Preferences::IsTimeForAutoSync, 300},
        {[&] { Prefs().ScheduleNextAutoSync(3); }, &Preferences::IsTimeForAutoSync, 3},
        {[&] { Prefs().ScheduleNextAlert(); }, &Preferences::IsTimeForAlert, 21'600},
        {[&] { Prefs().ScheduleNextAlert(true); }, &Preferences::IsTimeForAlert, 600},
        {[&] { Prefs().ScheduleNextUpdateCheck(); }, &Preferences::IsTimeForUpdate, 86'400},
        {[&] { Prefs().ScheduleNextUpdateCheck(true); }, &Preferences::IsTimeForUpdate, 60},
    };
    for (const auto& each : cases) {
        each.schedule();
        TheHost().SkipTime(each.seconds * 1000);
        EXPECT_FALSE((Prefs().*each.isDue)()) << each.seconds;
        TheHost().SkipTime(1000);
        EXPECT_TRUE((Prefs().*each.isDue)()) << each.seconds;
    }
}

TEST_F(PreferencesFile, AnyFolderKeySurvivesARestart) {
    // Keys become part of XML element names, where spaces, brackets and ampersands are not
    // allowed. "a_x0020_b" looks like an escaped "a b", and the two must stay apart.
    const QStringList keys{"ab-12", "a b", "a_x0020_b", "<x>&", "é:"};
    Start();
    for (const QString& key : keys)
        Prefs().SetSharedFolderName(key, "Name of " + key);
    Prefs().SavePreferences();
    Start();

    for (const QString& key : keys)
        EXPECT_EQ(Prefs().GetSharedFolderName(key), "Name of " + key);
    // A folder without a stored name is shown by its key.
    EXPECT_EQ(Prefs().GetSharedFolderName("unknown"), "unknown");
    EXPECT_TRUE(Content().contains("<sharekey_ab-12>"));
}

TEST_F(PreferencesFile, TheEncryptedStoreKeepsItsFormat) {
    Start();
    const auto md5 = [](const QByteArray& text) {
        return QCryptographicHash::hash(text, QCryptographicHash::Md5).toHex();
    };
    const QByteArray systemID = md5(HomePath("Documents").toUtf8());
    // Stores the value, reads it back, and returns the raw Base64 text. The entry's element name
    // is a hash of the key and the system ID, so the key itself does not appear in the file.
    const auto store = [&](const QString& value) {
        Prefs().SetEncryptedStore("appSession", value);
        EXPECT_EQ(Prefs().GetEncryptedStore("appSession"), value);
        return XmlDocument::Parse(Content())->Root().Child("a_" + md5("appSession" + systemID)).Utf8();
    };

    EXPECT_EQ(store("").size(), 12);
    // Eight bytes of prefix and eight of data make 16 bytes, or 24 Base64 characters, so a value
    // that fills its block gets no padding block.
    EXPECT_EQ(store("12345678").size(), 24);
    // Storing the same text twice gives different entries.
    EXPECT_NE(store("пароль"), store("пароль"));

    const QByteArray entry = QByteArray::fromBase64(store("123456789"));
    // The first 8 bytes of an entry go to the cipher separately and the rest is the encrypted
    // text. Nine characters are padded with zero bytes to 16, the next multiple of eight.
    EXPECT_EQ(Cipher::Decrypt(Doc().settings->storeKeyText.toUtf8() + systemID, entry.left(8), entry.mid(8)),
              QByteArray("123456789").leftJustified(16, '\0'));
    EXPECT_FALSE(Prefs().PrintForReport().contains("<a_"));
    EXPECT_EQ(Prefs().GetEncryptedStore("never stored"), "");

    // One byte less leaves 15 bytes of encrypted text, which is not a whole number of blocks. Such
    // an entry reads as empty and must not stop the program from starting.
    StartWith(Content().replace(entry.toBase64(), entry.chopped(1).toBase64()));
    EXPECT_EQ(Prefs().GetEncryptedStore("appSession"), "");
}

TEST(Versions, CompareByTheirParts) {
    // The result is true when the second version is the later one. By default the third part is
    // ignored; passing false includes it. Parts compare as numbers, so 1.10 is later than 1.9, and
    // an earlier part that differs settles the matter before "x" is looked at.
    EXPECT_FALSE(Preferences::VersionGreater("1.2.3", "1.2.9"));
    EXPECT_TRUE(Preferences::VersionGreater("1.2.3", "1.2.9", false));
    EXPECT_TRUE(Preferences::VersionGreater("1.9", "1.10"));
    EXPECT_FALSE(Preferences::VersionGreater("2", "1.999.x", false));
}

} // namespace
