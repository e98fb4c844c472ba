/*
 * Drives the file browser through taps and typing and compares what it shows, what it answers and
 * what it does to the files on disk. Opening and saving end in a callback with a path and a realm,
 * which the fixture collects in `answers`. Organizing changes the files directly, so those tests
 * look at the folder tree afterwards. Tests write their files before they browse to the folder,
 * and the place to start from is passed through the preferences.
 */
#include "HomeScreen.h"

#include "Launch/FileBrowser.h"

#include <QDirIterator>

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

namespace {

class Browser : public HomeScreen {
protected:
    void Browse(BrowserMode mode, const QString& location, Realm realm = Realm::Docs) {
        // The browser takes its starting place from the preferences, so both have to be set before
        // it is created.
        Doc().preferences->Set(Pref::currentBrowseLocation, location);
        Doc().preferences->Set(Pref::currentBrowseRealm, realm);
        const auto record = [this](const QString& path, Realm chosen) { answers.emplace_back(path, chosen); };
        Do([&] {
            FileBrowser::Create(Doc(), {.title = "Scenes", .mode = mode, .callback = Doc().Bind(record)});
        });
        Settle();
    }
    void GoUp() { TapArtwork("DialogBack"); }

    QStringList RowsThat(const std::function<bool(const NormalMenuItem&)>& test) const {
        // Members of the menu item can be passed as the test, since std::function calls them on
        // the row it is given. Titles keep the order of the rows.
        QStringList titles;
        for (const NormalMenuItem* row : Dialog().Items<NormalMenuItem>()) {
            if (test(*row))
                titles << row->Title();
        }
        return titles;
    }
    QStringList CheckRows() const { return RowsThat(&NormalMenuItem::hasCheckbox); }
    QStringList GreyRows() const { return RowsThat(std::not_fn(&NormalMenuItem::itemEnabled)); }

    /// Every file and folder below a folder.
    QStringList Tree(const QString& folder) const {
        QStringList paths;
        // Hidden entries are included so that a leftover temporary file would show up. The
        // iterator promises no order, hence the sort.
        QDirIterator entries(PathOf(folder), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                             QDirIterator::Subdirectories);
        while (entries.hasNext())
            paths << QDir(PathOf(folder)).relativeFilePath(entries.next());
        paths.sort();
        return paths;
    }

    std::vector<std::pair<QString, Realm>> answers;
};

TEST(FolderListing, SortsNaturallyFromAnyStartingOrder) {
    // Scenes come before folders. Names that read as a number go first by value, with 0x10 as 16
    // and 1e2 as 100, while "1a" and "nan" sort as text. Numbers inside a name count by value too:
    // "Scene 2" precedes "Scene 10", and "Take 1.25" precedes "Take 1.5". Case is ignored, so
    // "scene b" falls between "Scene A" and "Zed".
    const QStringList sorted{"-1.qmr",      "1.5.qmr",      "9.qmr",       "10.qmr",      "0x10.qmr",
                             "1e2.qmr",     "1a.qmr",       "Act.qmr",     "Act 2.qmr",   "nan.qmr",
                             "Scene 2.qmr", "Scene 10.qmr", "Scene A.qmr", "scene b.qmr", "Zed.qmr",
                             "Alpha",       "Take 1.25",    "Take 1.5"};
    std::vector<FolderEntry> entries;
    for (const QString& name : sorted)
        entries.push_back({.name = name, .path = name, .isFolder = !name.endsWith(".qmr")});

    // The fixed seed makes a failure repeatable. Many shuffles are tried because a faulty
    // comparison can still give the right order from a lucky start.
    QRandomGenerator random(1);
    for (int round = 0; round < 20; ++round) {
        std::shuffle(entries.begin(), entries.end(), random);
        FolderListing::SortDirectory(entries);
        QStringList names;
        for (const FolderEntry& entry : entries)
            names << entry.name;
        ASSERT_EQ(names, sorted);
    }
}

TEST_F(Browser, ListsScenesThenFoldersAndHandsBackPathAndRealm) {
    for (const char* path :
         {"Zed.qmr", "Loud.QMR", "notes.txt", "Untitled Scene.qmr", "Shared With Me/k7/Pilot.qmr"})
        Write(path);
    Write(Doc().files->factoryTemplatesDir + "/Dinner.qmr");
    // The folder is called k7 on disk. Rows and the heading show the given name, but the path in
    // the answer keeps k7.
    Doc().preferences->SetSharedFolderName("k7", "Ann's Film");

    Browse(BrowserMode::Open, "");
    KeepScreenshot("browser-open");
    // The text file, the scene with the upper-case ending and the unsaved "Untitled Scene" are not
    // listed.
    EXPECT_THAT(Rows(), ElementsAre("Zed", "Factory Templates", "Imported", "My Scenes", "My Templates",
                                    "Shared With Me"));
    Choose("Imported");
    // A folder without entries shows one grey row in place of a list.
    EXPECT_THAT(GreyRows(), ElementsAre("(Empty Folder)"));
    GoUp();
    Choose("Factory Templates");
    GoUp();
    Choose("Shared With Me");
    Choose("Ann's Film");
    EXPECT_TRUE(Shows("Shared With Me / Ann's Film /"));
    Choose("Pilot");
    Browse(BrowserMode::Open, "Factory Templates", Realm::Factory);
    Choose("Dinner");
    EXPECT_THAT(answers, ElementsAre(Pair("Shared With Me/k7/Pilot.qmr", Realm::Docs),
                                     Pair("Factory Templates/Dinner.qmr", Realm::Factory)));

    // The remembered place outlasts a new launch, so the browser opens in the factory templates
    // again.
    Launch();
    Choose("Open Scene");
    EXPECT_THAT(Rows(), ElementsAre("Dinner"));
}

TEST_F(Browser, StartsAtTheRootWhenTheRememberedPlaceWillNotDo) {
    // In turn: a folder that doesn't exist, a way out of the root, another realm, and the factory
    // templates, which can be opened from but not saved to.
    for (const auto& [location, realm] :
         {std::pair("Gone", Realm::Docs), std::pair("..", Realm::Docs), std::pair("/", Realm::External),
          std::pair("Factory Templates", Realm::Factory)}) {
        Browse(BrowserMode::Save, location, realm);
        // The greyed "Factory Templates" row and the missing back button together show that the
        // browser is at the root.
        EXPECT_THAT(GreyRows(), ElementsAre("Factory Templates")) << location;
        EXPECT_FALSE(Dialog().HasBackButton());
    }
}

TEST_F(Browser, SavingRefusesReservedAndEmptyNamesAndAsksBeforeOverwriting) {
    Write("My Scenes/Take.qmr");
    // Blanks, a lone question mark and the two dot names are treated as if nothing had been
    // entered.
    for (const char* name : {"  ", "?", ".", ".."}) {
        Browse(BrowserMode::Save, "My Scenes");
        Enter(name);
        EXPECT_EQ(DialogTitle(), "No Scene Name Entered");
    }
    // The first round declines to overwrite, so `answers` must still be empty when the second
    // begins. The second agrees and yields the one answer.
    for (const char* button : {"Cancel", "OK"}) {
        EXPECT_THAT(answers, IsEmpty());
        Browse(BrowserMode::Save, "My Scenes");
        // The reserved name gives no answer and leaves the browser open, so the row "Take" can be
        // chosen next and its name is the one submitted.
        Enter("Untitled Scene");
        Choose("Take");
        TapArtwork("PromptOK");
        EXPECT_TRUE(Shows("The scene \"Take\" already exists."));
        Choose(button);
    }
    EXPECT_THAT(answers, ElementsAre(Pair("My Scenes/Take.qmr", Realm::Docs)));
}

TEST_F(Browser, MakingAFolderKeepsTheSceneNameThatWasTyped) {
    Browse(BrowserMode::Save, "My Scenes");
    Type("Opening");
    TapArtwork("BrowserAddFolder");
    Type("Act 1");
    KeepScreenshot("browser-naming");
    TapArtwork("BrowserAcceptNaming");
    // "Imported" is refused as a folder name. The third naming is dropped by choosing the row "Act
    // 1", which enters that folder.
    TapArtwork("BrowserAddFolder");
    Enter("Imported");
    TapArtwork("BrowserAddFolder");
    Choose("Act 1");
    // The return key submits "Opening", typed before any of the folders, and the path follows the
    // folder now on view.
    Type("\n");

    EXPECT_THAT(Tree("My Scenes"), ElementsAre("Act 1"));
    EXPECT_THAT(answers, ElementsAre(Pair("My Scenes/Act 1/Opening.qmr", Realm::Docs)));
}

TEST_F(Browser, StandingAndSharedFoldersCannotBeChosen) {
    for (const char* path : {"Trash/Old.qmr", "Mine/Trash/A.qmr", "Shared With Me/k7/Pilot.qmr",
                             "Shared With Me/k7/Act/Deep/B.qmr"})
        Write(path);
    Doc().preferences->SetSharedFolderName("k7", "Ann's Film");

    // The trash is protected at the root but not inside "Mine". A shared folder and the folders
    // directly in it can't be ticked, whereas its scenes and deeper folders such as "Deep" can.
    for (const auto& [location, expected] :
         std::vector<std::pair<QString, QStringList>>{{"", {"Imported", "Mine"}},
                                                      {"Mine", {"Trash"}},
                                                      {"Shared With Me", {}},
                                                      {"Shared With Me/k7", {"Pilot"}},
                                                      {"Shared With Me/k7/Act", {"Deep"}}}) {
        Browse(BrowserMode::Organize, location);
        Choose("Choose...");
        EXPECT_EQ(CheckRows(), expected);
    }
}

TEST_F(Browser, AMoveReplacesNothingAndNeverLeadsIntoItself) {
    Write("My Scenes/Scene.qmr", "moved");
    Write("My Scenes/Act/Inner.qmr");
    Write("My Scenes/Act 2/Scene.qmr", "resident");

    Browse(BrowserMode::Organize, "My Scenes");
    Choose("Scene");
    Choose("Act");
    KeepScreenshot("browser-choosing");
    // Two rows are ticked at this point, and tapping Rename must leave that choice intact for the
    // move.
    Choose("Rename");
    Choose("Move");
    // "Act" is itself being moved, so it can't be entered as a destination.
    EXPECT_THAT(GreyRows(), ElementsAre("Act"));
    Choose("Act 2");
    Choose("Browse to destination, then tap here");

    // The list is now that of "Act 2". The scene that was there keeps its name and the newcomer
    // becomes "Scene-1".
    EXPECT_THAT(Rows(), ElementsAre("Scene", "Scene-1", "Act"));
    EXPECT_EQ(Content("My Scenes/Act 2/Scene.qmr"), "resident");
    EXPECT_EQ(Content("My Scenes/Act 2/Scene-1.qmr"), "moved");

    // Moving a scene to the folder it is already in must change nothing, above all not produce a
    // "Scene-2".
    Choose("Scene");
    Choose("Move");
    Choose("Browse to destination, then tap here");
    EXPECT_THAT(Rows(), ElementsAre("Scene", "Scene-1", "Act"));
}

TEST_F(Browser, DeleteKeepsThePathUnderTheTrashAndOnlyTakesWhatIsInSight) {
    Write("My Scenes/Act 1/Scene.qmr");
    Write("My Scenes/Act 1/Keep.qmr");
    Browse(BrowserMode::Organize, "My Scenes/Act 1");
    Choose("Scene");
    Choose("Delete");
    EXPECT_THAT(Rows(), ElementsAre("Keep"));

    // "Keep" is ticked and then left behind by going up. Deleting from there must not touch it, so
    // the trash holds just the first scene, under its former path.
    Choose("Keep");
    GoUp();
    Choose("Delete");
    EXPECT_THAT(Tree("Trash"), ElementsAre("My Scenes", "My Scenes/Act 1", "My Scenes/Act 1/Scene.qmr"));
}

TEST_F(Browser, RenamingReplacesNothingAndStaysInsideTheFolder) {
    Write("My Scenes/Take.qmr");
    Write("My Scenes/Plan.qmr");
    Write("My Scenes/Day 1.5/A.qmr");
    Browse(BrowserMode::Organize, "My Scenes");
    const auto beginRename = [&](const QString& row) {
        Choose("Choose...");
        Choose(row);
        Choose("Rename");
    };

    // Entering the same name again must not count as a clash with itself, which would make it
    // "Take-1".
    beginRename("Take");
    Enter("Take");
    beginRename("Take");
    // The name of a standing folder is refused and "Take" stays. The next try meets an existing
    // "Plan" and ends as "Plan-1".
    Enter("My Templates");
    beginRename("Take");
    Enter("Plan");
    beginRename("Day 1.5");
    // Typing adds to the name on offer. The result "Day 1.5b" shows that a folder's ".5" is not
    // cut off like a file ending.
    Type("b\n");
    Settle();
    beginRename("Day 1.5b");
    // Each of these is refused with the naming still open, so the next can be entered without
    // starting again.
    for (const char* name : {"", ".", "..", "../"})
        Enter(name);
    TapArtwork("BrowserCancelNaming");
    TapArtwork("BrowserAddFolder");
    Enter("..");

    EXPECT_THAT(Tree("My Scenes"), ElementsAre("Day 1.5b", "Day 1.5b/A.qmr", "Plan-1.qmr", "Plan.qmr"));
}

TEST_F(Browser, ANamingClosedBesideTheBrowserKeepsAChangedName) {
    constexpr QPointF besideTheBrowser{5, 500};
    Write("My Scenes/Take.qmr");
    Browse(BrowserMode::Organize, "My Scenes");
    Choose("Take");
    Choose("Rename");
    // A changed name is taken even though the naming is closed by a tap outside and not confirmed.
    Retype("Day 1");
    Tap(besideTheBrowser);
    EXPECT_FALSE(Doc().currentDialog);

    // An untouched name is no answer.
    for (const QString& name : {QString(), QString("Props")}) {
        Browse(BrowserMode::Organize, "My Scenes");
        TapArtwork("BrowserAddFolder");
        if (!name.isEmpty())
            Retype(name);
        Tap(besideTheBrowser);
        EXPECT_FALSE(Doc().currentDialog);
    }
    Browse(BrowserMode::Organize, "My Scenes");
    Choose("Day 1");
    Choose("Rename");
    Tap(besideTheBrowser);
    EXPECT_THAT(Tree("My Scenes"), ElementsAre("Day 1.qmr", "Props"));
}

TEST_F(Browser, ARenameOrFolderThatFailsIsReportedAndLeavesNoTrace) {
    // Common file systems allow at most 255 characters or bytes in a name, so both attempts fail
    // in the system call.
    const QString tooLong(300, u'x');
    Write("My Scenes/Take.qmr");
    Browse(BrowserMode::Organize, "My Scenes");
    Choose("Take");
    Choose("Rename");
    Enter(tooLong);
    EXPECT_EQ(DialogTitle(), "Rename Error");
    Choose("OK");

    // The browser is back once the error is dismissed, so the next naming can start from it.
    TapArtwork("BrowserAddFolder");
    Enter(tooLong);
    EXPECT_EQ(DialogTitle(), "Folder Error");
    EXPECT_THAT(Tree("My Scenes"), ElementsAre("Take.qmr"));
}

TEST_F(Browser, AHugeFolderDrawsOnlyTheRowsInSightAndKeepsItsPlaceWhenChoosingBegins) {
    // Opening a file for writing is enough to create it empty.
    for (int number = 1; number <= 5000; ++number)
        QFile(PathOf(QString("My Scenes/Scene %1.qmr").arg(number))).open(QFile::WriteOnly);
    Browse(BrowserMode::Organize, "My Scenes");
    // The rows include those out of sight, and the natural order puts number 5000 last.
    EXPECT_EQ(Rows().value(4999), "Scene 5000");

    Choose("Scene 4000");
    // Having a picture marks the rows that are drawn. Scene 4000 must be among them after it was
    // ticked, or the list would have jumped when choosing began.
    const QStringList drawn = RowsThat(&NormalMenuItem::HasPicture);
    EXPECT_LT(drawn.size(), 50);
    EXPECT_TRUE(drawn.contains("Scene 4000"));
    EXPECT_THAT(RowsThat(&NormalMenuItem::checkState), ElementsAre("Scene 4000"));
}

TEST_F(Browser, FitsAPhone) {
    Launch(Device::Phone());
    Write("Opening.qmr");
    Browse(BrowserMode::Organize, "");
    Choose("Opening");
    KeepScreenshot("browser-phone");
    // The stage of the phone is 1136 x 640, and the buttons have to lie within it to be tapped.
    EXPECT_TRUE(QRectF(0, 0, 1136, 640).contains(Dialog().GetFooterGroup().StageBounds()));
    Choose("Delete");
    EXPECT_TRUE(Exists("Trash/Opening.qmr"));
}

} // namespace
