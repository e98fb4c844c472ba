/*
 * Brings a device and the service into step, then breaks one thing, such as the listing, the
 * device's memory of the last run, the account, a folder, a download or the database, and checks
 * that no scene is deleted, overwritten or passed to another account for it. What a run decides
 * rests on three states: the scenes folder, the service's store, and the sync database with its id
 * file. Several tests run twice, since a wrong note taken in one run may do its damage only in the
 * next. `SetUp` forgets its own requests, so checks on requests see just those of the test.
 */
#include "sync/SyncDevice.h"

#include "Core/FileEssentials.h"
#include "Core/Preferences.h"
#include "Platform/SqlDatabase.h"
#include "support/FullDisk.h"

#include <ctime>

using testing::IsEmpty;

namespace {

/// Two scenes are on the device and on the service.
class InStep : public Syncing {
protected:
    // The files get the early time 1000, so that edits which tests date 2000 or 3000 are newer.
    void SetUp() override {
        for (const QString& path : both.keys())
            laptop.Write(path, both[path], 1000);
        ASSERT_TRUE(laptop.RunSync());
        server.ForgetRequests();
    }

    void AnswerListing(const QByteArray& json) { server.Answer("GetDirectoryListing", {.body = json}); }

    /// Turns the device's state into one that an earlier version left.
    static void MakeOlder(SyncDevice& device, const std::vector<const char*>& statements) {
        SqlDatabase older;
        // Works on the device's own database file, behind the engine's back. A failed assertion
        // leaves just this function, which is why callers wrap it in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(older.Open(device.Doc().files->syncDBFile));
        for (const char* statement : statements)
            older.Execute(statement);
        ASSERT_FALSE(older.Error());
    }

    /// Signs bob in and starts a run, which must not offer him the device's scenes; were it to, the offer
    /// is taken, so that what would cross shows in his store.
    static void SignInBobUnasked(SyncDevice& device) {
        device.SignInAs("bob");
        device.StartSync();
        // Waiting for the end alone would hang if the offer came up, as the run then waits for an
        // answer. The run may still be going on return, so callers finish it.
        device.WaitUntil([&] { return device.SyncEnded() || device.Shows("Upload the"); });
        EXPECT_FALSE(device.Shows("Upload the"));
        if (device.Shows("Upload the"))
            device.Choose("Upload");
    }

    const SceneFiles both{{"Act 1/Bar.qmr", "bar"}, {"Roof.qmr", "roof"}};
};

TEST_F(InStep, AnEmptyListingDeletesNothing) {
    // One reply has no listing in it at all, the other a well-formed one with no files.
    for (const char* listing : {"{}", R"({"directoryListing": {"files": {}}, "errorMessage": ""})"}) {
        AnswerListing(listing);
        ASSERT_TRUE(laptop.RunSync());
        EXPECT_EQ(laptop.Scenes(), both);
        // This run gets the true listing again, and would act on any deletion that the first had
        // noted.
        ASSERT_TRUE(laptop.RunSync());
    }
    EXPECT_EQ(Stored(), both);
}

TEST_F(InStep, WithoutItsMemoryARunOnlyCopies) {
    const FileEssentials& files = *laptop.Doc().files;
    // Overwrites the database from the given byte to its end. From 0 nothing readable is left;
    // from 4,096 bytes before the end the start stays intact, so the damage need not show on
    // opening.
    const auto damage = [&](qsizetype from) {
        QByteArray bytes = SafeFile::Read(files.syncDBFile).value();
        std::fill(bytes.begin() + from, bytes.end(), '!');
        ASSERT_FALSE(SafeFile::Write(files.syncDBFile, bytes));
    };
    const std::function<void()> losses[] = {
        [&] { QFile::remove(files.syncIDDocFile); },
        [&] { laptop.Write("syncid.txt", "from another device\n"); },
        [&] { QFile::remove(files.syncDBFile); },
        [&] { damage(0); },
        [&] { damage(QFileInfo(files.syncDBFile).size() - 4096); },
    };
    for (const auto& lose : losses) {
        lose();
        // Now each side lacks one scene: the device Roof, the service Bar. With its memory a run
        // would take both for deletions and carry them over. Without it, it cannot tell a deletion
        // from a scene not yet copied, so both must come back.
        laptop.Remove("Roof.qmr");
        server.RemoveFile("ann", "Act 1/Bar.qmr");
        ASSERT_TRUE(laptop.RunSync());
        EXPECT_EQ(laptop.Scenes(), both);
        EXPECT_EQ(Stored(), both);
    }
}

TEST_F(InStep, AnotherAccountIsAskedFirstTrashesNothingAndGetsNothingThatOthersShare) {
    server.AddAccount({"bob", "secret"});
    server.PutFile("bob", "Bob.qmr", "bob");
    server.ShareFolder("ann", "Act 1", "bob");
    // Made here and never synced, unlike ann's scenes.
    laptop.Write("Notes.qmr", "notes");
    laptop.SignInAs("bob");
    // Starts a run, checks the wording of the offer, presses the button and tells whether the run
    // completed. Declining ends the run as not completed.
    const auto answer = [&](const QString& question, const QString& button) {
        laptop.StartSync();
        laptop.WaitUntil([&] { return laptop.Shows("Upload the"); });
        EXPECT_TRUE(laptop.Shows(question));
        laptop.Choose(button);
        return laptop.FinishSync();
    };
    // Three scenes are on the device, but Bar and Roof were synced with ann's account, so the
    // offer counts Notes alone.
    EXPECT_FALSE(answer("Upload the 1 scene on this device to bob's account?", "Not Now"));
    // The automatic run asks again, and sends nothing either.
    laptop.Doc().preferences->Set(Pref::autoSync2, true);
    // 301 seconds, just past the time after which an automatic run is due.
    laptop.TheHost().SkipTime(301'000);
    laptop.WaitUntil([&] { return laptop.Shows("Upload the 1 scene"); });
    laptop.Choose("Not Now");
    laptop.StepFrames(10);
    laptop.Doc().preferences->Set(Pref::autoSync2, false);
    // The question comes before any contact with the service, so two refusals leave no request
    // behind.
    EXPECT_THAT(server.Requests(), IsEmpty());

    ASSERT_TRUE(answer("Upload the 1 scene on this device to bob's account?", "Upload"));
    // A scene shared by another user lies in a folder named after the owner's key. It is a second
    // copy, beside ann's own Act 1/Bar.qmr, which stays where it was.
    const QString shared = server.UserKey("ann") + "/Act 1/Bar.qmr";
    EXPECT_EQ(laptop.Scenes().keys(),
              QStringList({"Act 1/Bar.qmr", "Bob.qmr", "Notes.qmr", "Roof.qmr", shared}));
    EXPECT_EQ(Stored("bob").keys(), QStringList({"Bob.qmr", "Notes.qmr"}));
    ASSERT_TRUE(laptop.RunSync());

    // Back with the state of the other account: what went to or came through bob's account stays out of
    // ann's.
    laptop.SignInAs("ann");
    server.ForgetRequests();
    // Five scenes are on the device by now, and the offer counts two. Bob.qmr, Notes.qmr and the
    // shared copy belong to bob's side and stay on the device without being uploaded.
    ASSERT_TRUE(answer("Upload the 2 scenes on this device to ann's account?", "Upload"));
    ASSERT_TRUE(laptop.RunSync());
    EXPECT_EQ(Stored().keys(), QStringList({"Act 1/Bar.qmr", "Roof.qmr"}));
    EXPECT_EQ(laptop.Scenes()["Bob.qmr"], "bob");
    EXPECT_EQ(laptop.Scenes()["Notes.qmr"], "notes");
    EXPECT_THAT(server.Requests("DeleteFiles"), IsEmpty());
    EXPECT_TRUE(laptop.Scenes().contains(shared));
}

TEST_F(InStep, ScenesSyncedBeforeAnUpgradeAndSinceStayOutOfAnotherAccount) {
    // The state as the version before wrote it, without origins and the columns that came with them.
    ASSERT_NO_FATAL_FAILURE(
        MakeOlder(laptop, {"DROP TABLE origins", "ALTER TABLE syncrecords DROP COLUMN uploadedhash",
                           "ALTER TABLE syncrecords DROP COLUMN supersededhashes"}));
    laptop.Write("Act 1/Cue.qmr", "made and synced after the upgrade");
    // The first run on the older state has to note whose scenes these are, for the two synced
    // before as well as for the new one. A scene without such a note would be offered to bob.
    ASSERT_TRUE(laptop.RunSync());
    ASSERT_EQ(Stored().size(), 3);

    server.AddAccount({"bob", "secret"});
    SignInBobUnasked(laptop);
    ASSERT_TRUE(laptop.FinishSync());
    EXPECT_THAT(Stored("bob"), IsEmpty());
    EXPECT_EQ(laptop.Scenes().keys(), QStringList({"Act 1/Bar.qmr", "Act 1/Cue.qmr", "Roof.qmr"}));
    EXPECT_THAT(laptop.Trash(), IsEmpty());
}

TEST_F(InStep, AnOlderStateTakesItsOwnerForTheAccountOfWhatItSynced) {
    // Each state as a version before left it, which the next account finds without a run in between: at
    // first without origins, then with origins of downloads only; and one whose origins cannot be read.
    const std::vector<std::vector<const char*>> states{
        {"DROP TABLE origins", "DELETE FROM keys WHERE key = 'originsnoted'",
         "ALTER TABLE syncrecords DROP COLUMN uploadedhash"},
        {"DELETE FROM origins", "DELETE FROM keys WHERE key = 'originsnoted'",
         "ALTER TABLE syncrecords DROP COLUMN keptuploadhash"},
        {"DROP TABLE origins", "CREATE TABLE origins (path TEXT UNIQUE)"},
    };
    server.AddAccount({"bob", "secret"});
    for (const auto& statements : states) {
        SCOPED_TRACE(statements.front());
        // Each state gets a device of its own, as the statements spoil it. Its first run brings
        // down ann's scenes and uploads one made here, so both downloads and uploads are covered.
        SyncDevice device{server, "ann"};
        device.Write("Made Here.qmr", "made and synced");
        ASSERT_TRUE(device.RunSync());
        const SceneFiles scenes = device.Scenes();
        ASSERT_NO_FATAL_FAILURE(MakeOlder(device, statements));
        SignInBobUnasked(device);
        // A run that cannot read them goes no further.
        device.FinishSync();
        EXPECT_THAT(Stored("bob"), IsEmpty());
        EXPECT_EQ(device.Scenes(), scenes);
        EXPECT_THAT(device.Trash(), IsEmpty());
    }
}

TEST_F(InStep, AFolderThatIsOutOfSightIsNotDeleted) {
    const QString root = laptop.Doc().files->documentsRoot;
    // With the whole root gone, the run must fail and not take every scene for deleted.
    ASSERT_TRUE(QDir().rename(root, laptop.HomePath("Unplugged")));
    EXPECT_FALSE(laptop.RunSync());
    ASSERT_TRUE(QDir().rename(laptop.HomePath("Unplugged"), root));

    // Moved to another disk and linked.
    ASSERT_TRUE(QDir().rename(laptop.PathOf("Act 1"), laptop.HomePath("Elsewhere")));
    ASSERT_TRUE(QFile::link(laptop.HomePath("Elsewhere"), laptop.PathOf("Act 1")));
    ASSERT_TRUE(laptop.RunSync());
    // The scenes behind the link still count as present: nothing is deleted on the service, and
    // nothing is transferred.
    EXPECT_EQ(Stored(), both);
    EXPECT_THAT(server.Requests("/files/"), IsEmpty());
}

TEST_F(InStep, AFolderThatCannotBeReadFailsTheRun) {
    // Permissions would not stop every user that runs the tests, but a path that is too long does.
    const QString deep = QString(QString(200, 'd') + '/').repeated(12);
    QDir home(laptop.HomePath());
    ASSERT_TRUE(home.mkpath("Deep/" + deep) && home.mkpath(laptop.PathOf(deep)));
    // A path of that length cannot be made in one go, so the halves are built apart and one is
    // then moved into the other.
    ASSERT_TRUE(home.rename("Deep", laptop.PathOf(deep + "Deep")));
    EXPECT_FALSE(laptop.RunSync());
    EXPECT_TRUE(laptop.Shows("cannot be read"));
    EXPECT_THAT(server.Requests(), IsEmpty());
    // Takes the halves apart again, so that both can be reached by their paths.
    home.rename(laptop.PathOf(deep + "Deep"), "Deep");
}

TEST_F(InStep, NoListedPathLeadsOutOfTheScenesFolder) {
    QDir().mkpath(laptop.HomePath("Elsewhere"));
    ASSERT_TRUE(QFile::link(laptop.HomePath("Elsewhere"), laptop.PathOf("Link")));
    // Four ways out: up through the parent, by an absolute path, through a link inside the folder,
    // and into the trash.
    for (const QString& path : QStringList{"../x.qmr", laptop.HomePath("x.qmr"), "Link/x.qmr", "Trash/x.qmr"})
        server.PutFile("ann", path, "intruder");
    ASSERT_TRUE(laptop.RunSync());
    // The first run leaves these files out. The second must not conclude from their absence that
    // they were deleted here, and ask the service to delete them.
    ASSERT_TRUE(laptop.RunSync());
    EXPECT_THAT(server.Requests("/files/"), IsEmpty());
    EXPECT_THAT(server.Requests("DeleteFiles"), IsEmpty());
}

TEST_F(InStep, AddressesAreWebAddressesAndTheTokenStaysWithTheService) {
    // The address points at a local file that exists and has the three bytes that the listing
    // promises, so neither a missing file nor a wrong size would stop the copy.
    AnswerListing(R"({"directoryListing": {"files": {"Roof.qmr": {"size": 3, "md5": "1", "modified": 5,
        "url": "file://)" +
                  laptop.PathOf("Act 1/Bar.qmr").toUtf8() + R"("}, "Act 1/Bar.qmr": {}}}})");
    EXPECT_FALSE(laptop.RunSync());
    EXPECT_EQ(laptop.Scenes(), both);

    const DevServer stranger;
    // The listing request carries the session, so it must not follow a redirect to another server.
    server.Answer("GetDirectoryListing", {.status = 302, .headers = {{"Location", stranger.Url()}}});
    EXPECT_FALSE(laptop.RunSync());
    EXPECT_THAT(stranger.Requests(), IsEmpty());

    laptop.Write("Roof.qmr", "edited");
    ASSERT_TRUE(laptop.RunSync());
    // Uploads go to the address that the service names for the file, and must not carry the
    // session along.
    EXPECT_EQ(server.Requests("PUT /files").at(0).Header("appSession"), "");
}

TEST_F(InStep, ABadDownloadLeavesTheFileAndIsTriedAgain) {
    const QByteArray newer(200'000, 'n');
    server.PutFile("ann", "Roof.qmr", newer);
    // Too few bytes, the right number of wrong bytes, the right bytes under an error status, and a
    // connection that breaks off.
    for (const Dev::Reply& reply :
         {Dev::Reply{.body = "short"}, Dev::Reply{.body = newer.toUpper()},
          Dev::Reply{.status = 404, .body = newer}, Dev::Reply{.body = newer, .cut = true}}) {
        server.Answer("GET /files", reply);
        // Content that does not match is left for a later run, and this one completes. The error
        // status and the broken connection fail the run.
        EXPECT_EQ(laptop.RunSync(), reply.status == 200 && !reply.cut) << reply.status;
        EXPECT_EQ(laptop.Scenes(), both);
    }
    {
        // There is room for half of the 200,000 bytes, so the write fails on the way. The limit
        // ends with this block, before the run that succeeds.
        const FullDisk full(100'000);
        EXPECT_FALSE(laptop.RunSync());
        EXPECT_TRUE(laptop.Shows("could not be written"));
        EXPECT_EQ(laptop.Scenes(), both);
    }
    ASSERT_TRUE(laptop.RunSync());
    EXPECT_EQ(laptop.Scenes()["Roof.qmr"], newer);
}

TEST_F(InStep, ASceneSavedWhileItsDownloadIsUnderWayIsNotOverwritten) {
    server.PutFile("ann", "Roof.qmr", "theirs", 2000);
    server.Inject(Dev::Fault::Stall, "GET /files");
    laptop.StartSync();
    WaitForRequest("GET /files");
    // Saved after the listing, so the run has decided on the download without knowing of it. It
    // must look at the file again before putting the download in place. The next run then finds
    // 3000 newer than 2000 and uploads it.
    laptop.Write("Roof.qmr", "mine", 3000);
    server.Release();
    ASSERT_TRUE(laptop.FinishSync());
    ASSERT_TRUE(laptop.RunSync());
    EXPECT_EQ(Stored()["Roof.qmr"], "mine");
}

TEST_F(InStep, ALostConfirmationDoesNotTurnOurOwnChangeAgainstUs) {
    laptop.Write("Roof.qmr", "second", 2000);
    // The service stores the upload, but the device does not hear of it. `always` makes every
    // further attempt lose its reply too.
    server.Inject(Dev::Fault::LoseReply, "PUT /files", DevServer::always);
    EXPECT_FALSE(laptop.RunSync());
    server.Heal();
    // The service now has "second", which the device has not seen confirmed, and the device has
    // "third". The run must know "second" for its own work and not treat it as a change made
    // elsewhere.
    laptop.Write("Roof.qmr", "third", 3000);
    ASSERT_TRUE(laptop.RunSync());
    EXPECT_EQ(Stored()["Roof.qmr"], "third");

    laptop.Remove("Roof.qmr");
    server.Inject(Dev::Fault::LoseReply, "DeleteFiles", DevServer::always);
    EXPECT_FALSE(laptop.RunSync());
    // The service has deleted the scene without the device knowing. The scene made again must be
    // uploaded, not removed to match.
    laptop.Write("Roof.qmr", "third");
    ASSERT_TRUE(laptop.RunSync());
    EXPECT_EQ(Stored()["Roof.qmr"], "third");
}

TEST_F(InStep, NamesThatDifferOnlyInLetterCaseNeverOverwriteEachOther) {
    // The service's change must reach the scene under its new spelling, not appear beside it as a
    // second file.
    ASSERT_TRUE(QFile::rename(laptop.PathOf("Roof.qmr"), laptop.PathOf("roof.qmr")));
    server.PutFile("ann", "Roof.qmr", "newer");
    ASSERT_TRUE(laptop.RunSync());
    EXPECT_EQ(laptop.Scenes(), (SceneFiles{{"Act 1/Bar.qmr", "bar"}, {"roof.qmr", "newer"}}));

    // Needs a file system that tells letter case apart. Just one edit has a clear target: roof.qmr
    // goes up to Roof.qmr, with which it is already paired. The twin ROOF.qmr and the three
    // spellings of Cellar stay where they are, in neither direction.
    laptop.Write("ROOF.qmr", "a twin");
    laptop.Write("roof.qmr", "edited");
    laptop.Write("Cellar.qmr", "one");
    laptop.Write("cellar.qmr", "two");
    server.PutFile("ann", "CELLAR.qmr", "three");
    const SceneFiles before = laptop.Scenes();
    ASSERT_TRUE(laptop.RunSync());
    EXPECT_EQ(laptop.Scenes(), before);
    EXPECT_EQ(Stored(),
              (SceneFiles{{"Act 1/Bar.qmr", "bar"}, {"CELLAR.qmr", "three"}, {"Roof.qmr", "edited"}}));
}

TEST_F(InStep, ADatabaseThatCannotBeOpenedEndsTheRun) {
    const QString file = laptop.Doc().files->syncDBFile;
    // A folder in the file's place also keeps a new database from being created there.
    ASSERT_TRUE(QFile::remove(file) && QDir().mkpath(file));
    EXPECT_FALSE(laptop.RunSync());
    EXPECT_EQ(laptop.DialogTitle(), "Sync Database Error");
    EXPECT_THAT(server.Requests(), IsEmpty());
}

TEST_F(Syncing, ARunOverTwoThousandUnchangedScenesIsQuick) {
    // As hashed by an earlier run, which would take these tests 8,000 frames.
    SyncDatabase& database = laptop.Engine().Database();
    // One transaction for the 2,000 records spares a commit for each.
    database.InTransaction([&] {
        for (int scene = 0; scene < 2000; ++scene) {
            const QString path = QString("Act %1/Scene %2.qmr").arg(scene % 40).arg(scene);
            laptop.Write(path, path.toUtf8());
            server.PutFile("ann", path, path.toUtf8());
            const LocalFile file = LocalFile::Of(path, QFileInfo(laptop.PathOf(path)));
            SyncRecord record;
            SyncDecision::NoteLocalFile(record, file);
            // Stores the hash along with the file's state, so the run finds the scene unchanged
            // and need not hash it.
            SyncDecision::NoteIndexed(record, file, SyncIndexer::Hash(path.toUtf8()));
            database.WriteRecord(record);
        }
    });
    // This run matches the records with the service's files. Only the next one, with nothing left
    // to do, is timed.
    ASSERT_TRUE(laptop.RunSync());

    // The service's threads and the sanitizers' work are not the program's.
    const auto threadSeconds = [] {
        timespec time{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
        return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) / 1e9;
    };
#ifdef __SANITIZE_ADDRESS__
    constexpr double limit = 10;
#else
    constexpr double limit = 1;
#endif
    const double start = threadSeconds();
    ASSERT_TRUE(laptop.RunSync());
    const double seconds = threadSeconds() - start;
    RecordProperty("seconds", std::to_string(seconds));
    EXPECT_LT(seconds, limit);
    // A quick run proves little if it moved files, so this makes sure that none went either way.
    EXPECT_THAT(server.Requests("/files/"), IsEmpty());
}

} // namespace
