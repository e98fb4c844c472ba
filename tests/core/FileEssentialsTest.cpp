/*
 * Checks the handling of scene files on a real folder: taking names apart, finding free ones,
 * rescuing unsaved work, keeping recovery copies, and moving or deleting files. Write and Content
 * work with paths relative to the documents folder, and "../" reaches beside it. The common rule
 * is that no content gets lost: where a name is taken, one of the files gets a number instead of
 * being overwritten. Start runs the application's start again, which is when the folder is renamed
 * and unsaved work is rescued.
 */
#include "SceneFiles.h"

using testing::ElementsAre;

namespace {

TEST(FileNames, AreTakenApart) {
    EXPECT_EQ(FileEssentials::ExtractFilename("My Scenes/Take.qmr"), "Take");
    EXPECT_EQ(FileEssentials::ExtractFilename("C:\\Scenes\\Take.qmr"), "Take");
    // Only the lowercase ending is cut off, so this name stays whole.
    EXPECT_EQ(FileEssentials::ExtractFilename("Take.QMR"), "Take.QMR");
    EXPECT_EQ(FileEssentials::ExtractExtension("a.b.qmr"), "qmr");
    EXPECT_EQ(FileEssentials::ExtractExtension("abc"), "");
    EXPECT_EQ(FileEssentials::ExtractTopLevelFolder("My Templates/Sub/A.qmr"), "My Templates");
}

TEST_F(SceneFiles, ATakenNameCountsUp) {
    // The cases build on each other: Scene.qmr becomes Scene-2 because the first case left
    // Scene-1.qmr behind, whereas a.b and Folder begin at 1. An existing number is raised and what
    // follows it is dropped, as in Take-3b.
    const std::pair<const char*, const char*> cases[] = {
        {"Scene-1.qmr", "Scene-2.qmr"}, {"Scene.qmr", "Scene-2.qmr"}, {"Take-3b.qmr", "Take-4.qmr"},
        {"17.qmr", "18.qmr"},           {"a.b.qmr", "a.b-1.qmr"},     {"Folder", "Folder-1"},
    };
    for (const auto& [taken, free] : cases) {
        // A free name is returned unchanged. Only after the file is written does the same call
        // have to count.
        EXPECT_EQ(FileEssentials::MakeFilenameUnique(PathOf(taken)), PathOf(taken));
        Write(taken, "");
        EXPECT_EQ(FileEssentials::MakeFilenameUnique(PathOf(taken)), PathOf(free));
    }
}

TEST_F(SceneFiles, TheLegacyFolderIsRenamedOnlyOntoAFreeName) {
    Write("Scenes/Old.qmr", "old");
    Start();
    EXPECT_TRUE(Exists("Scenes/Old.qmr"));

    // QDir::rmdir removes only an empty folder, so this frees the name without touching a scene.
    QDir().rmdir(PathOf("My Scenes"));
    Start();
    EXPECT_EQ(Content("My Scenes/Old.qmr"), "old");
}

TEST_F(SceneFiles, AStartAfterAFailedOneRescuesTheUnsavedScene) {
    Write("Imported/Recovered Scene.qmr", "earlier");
    const QByteArray unsaved = SaveAs("Untitled Scene.qmr");
    Doc().preferences->Set(Pref::saveAsCount, 3);
    Doc().preferences->Set(Pref::syncAccountName, "dee");
    Doc().preferences->SetEncryptedStore("appSession", "token");

    // This start is left unfinished, and so the next one finds a failed start before it.
    StartWithoutWaiting();
    Start();

    EXPECT_TRUE(Shows("Your unsaved work has been moved to \"Imported/Recovered Scene\"."));
    // The rescued scene gets the plain name that the message mentions, and the earlier file moves
    // on to -1.
    EXPECT_EQ(Content("Imported/Recovered Scene.qmr"), unsaved);
    EXPECT_EQ(Content("Imported/Recovered Scene-1.qmr"), "earlier");
    // The account name survives the failed start, while the counter and the stored session are
    // reset.
    EXPECT_EQ(Doc().preferences->Get(Pref::syncAccountName), "dee");
    EXPECT_EQ(Doc().preferences->Get(Pref::saveAsCount), 0);
    EXPECT_EQ(Doc().preferences->GetEncryptedStore("appSession"), "");

    Start();
    EXPECT_EQ(DialogTitle(), "");
}

TEST_F(SceneFiles, TheThreeNewestRecoveryCopiesAreKept) {
    FileEssentials& files = *Doc().files;
    // Nothing has been written to the current file yet, so this leaves no copy.
    files.SaveRecoveryFile();
    EXPECT_FALSE(files.CheckRecoveryFiles());

    for (const char* content : {"first", "second", "--", "fourth"}) {
        Write(CurrentFile(), content);
        files.SaveRecoveryFile();
    }
    // The first of the four copies had to make room. "--" takes one of the three places but is not
    // returned as a scene, which leaves two, newest first.
    EXPECT_THAT(files.ReadRecoveryFiles(), ElementsAre("fourth", "second"));

    files.ScheduleDeleteRecoveryFiles(true);
    EXPECT_FALSE(files.CheckRecoveryFiles());
}

TEST_F(SceneFiles, TheTrashMirrorsTheScenesFolder) {
    FileEssentials& files = *Doc().files;
    Write("Trash/My Scenes/Sub/A.qmr", "old");
    Write("Trash/My Scenes/Sub/A-1.qmr", "older");
    Write("Trash/My Scenes/Sub/B.qmr", "kept");
    Write("My Scenes/Sub/A.qmr", "new");
    Write("My Scenes/Sub/B.qmr", "kept");
    // This name merely begins like Trash and is an ordinary folder, which can be moved. The next
    // one lies outside the documents folder and can't.
    Write("Trashy/Sub/C.qmr", "c");
    Write("../Plotvane Scenes 2/D.qmr", "d");

    // Nothing there is replaced, and nothing is there twice.
    EXPECT_TRUE(files.MoveToTrash(PathOf("My Scenes/Sub")));
    EXPECT_FALSE(Exists("My Scenes/Sub"));
    EXPECT_EQ(Content("Trash/My Scenes/Sub/A.qmr"), "old");
    EXPECT_EQ(Content("Trash/My Scenes/Sub/A-1.qmr"), "older");
    // A and A-1 are taken by other contents, so the new A becomes A-2. B is in the trash with the
    // same content already and gets no second copy.
    EXPECT_EQ(Content("Trash/My Scenes/Sub/A-2.qmr"), "new");
    EXPECT_EQ(Content("Trash/My Scenes/Sub/B.qmr"), "kept");
    // QDir counts "." and ".." too, hence the 2 beside the four files.
    EXPECT_EQ(QDir(PathOf("Trash/My Scenes/Sub")).count(), 2 + 4);

    EXPECT_EQ(files.KeepInTrash("My Scenes/Sub/A.qmr", "newer").keptAs, "My Scenes/Sub/A-3.qmr");
    // The content is compared with the numbered files as well: "older" is found in A-1, and that
    // name is returned without writing a file.
    EXPECT_EQ(files.KeepInTrash("My Scenes/Sub/A.qmr", "older").keptAs, "My Scenes/Sub/A-1.qmr");
    EXPECT_EQ(Content("Trash/My Scenes/Sub/A-3.qmr"), "newer");
    EXPECT_EQ(QDir(PathOf("Trash/My Scenes/Sub")).count(), 2 + 5);

    // What is in the trash already, or outside the documents folder, is refused without an error
    // being shown.
    EXPECT_FALSE(files.MoveToTrash(PathOf("Trash/My Scenes/Sub/A.qmr")));
    EXPECT_FALSE(files.MoveToTrash(files.documentsRoot + "/../Plotvane Scenes 2/D.qmr"));
    EXPECT_FALSE(Doc().logging->ShowsError());

    // A file now stands where the trash needs a folder of that name, so the move fails, this time
    // with a message.
    Write("Trash/Trashy", "in the way");
    EXPECT_FALSE(files.MoveToTrash(PathOf("Trashy/Sub/C.qmr")));
    EXPECT_TRUE(Shows("could not be moved to the trash"));

    QFile::remove(PathOf("Trash/Trashy"));
    EXPECT_TRUE(files.MoveToTrash(PathOf("Trashy/Sub/C.qmr")));
    // The file has gone, and with it the need for Sub and then for Trashy, which are both empty.
    files.AutoDeleteParentDirectory(PathOf("Trashy/Sub/C.qmr"));
    EXPECT_FALSE(Exists("Trashy"));
}

TEST_F(SceneFiles, QueuedFilesGoTwoMinutesAfterTheLastOfThem) {
    Write("../a.txt", "");
    Write("../folder/b.txt", "");
    // Moves the clock on, given in seconds, and runs frames so that what has become due is carried
    // out.
    const auto pass = [&](qint64 seconds) {
        TheHost().SkipTime(seconds * 1000);
        StepFrames();
    };

    Doc().files->ScheduleForDeletion(PathOf("../a.txt"));
    pass(100);
    Doc().files->ScheduleForDeletion(PathOf("../folder"));
    // This makes 219 seconds for a.txt but only 119 since the folder was queued, and the last
    // entry sets the time for both. Two more seconds pass the limit of 120.
    pass(119);
    EXPECT_TRUE(Exists("../a.txt"));
    pass(2);
    EXPECT_FALSE(Exists("../a.txt"));
    EXPECT_FALSE(Exists("../folder"));
}

} // namespace
