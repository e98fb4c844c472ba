/*
 * Syncs two devices of one account, laptop and tablet, with a development server, and checks that
 * when both have edited a scene one copy wins everywhere and the other stays in a trash. The third
 * argument of Write is the time of the edit in seconds, and server.SetTime sets the time at which
 * an upload is listed; of an edit here and an upload there, the later wins. The order of the runs
 * therefore matters as much as the times. The last tests turn to lost files, lost sessions and
 * reset connections.
 */
#include "sync/SyncDevice.h"

#include "Core/FileEssentials.h"
#include "Core/Preferences.h"
#include "Core/ScreenInteraction.h"
#include "Sync/QMRAccount.h"

using testing::IsEmpty;

namespace {

/// Both devices of ann's have "Bar.qmr" as the service has it.
class BothInStep : public Syncing {
protected:
    void SetUp() override {
        laptop.Write("Bar.qmr", "bar", 1000);
        SyncBoth();
        ASSERT_EQ(tablet.Scenes()["Bar.qmr"], "bar");
        server.ForgetRequests();
    }

    // With the laptop first, its change reaches the tablet within one call; a change of the
    // tablet's reaches the laptop only by a second call.
    void SyncBoth() {
        ASSERT_TRUE(laptop.RunSync());
        ASSERT_TRUE(tablet.RunSync());
    }

    SyncDevice tablet{server, "ann"};
};

TEST_F(BothInStep, OfTwoEditsSyncedAtTheSameMomentTheFirstIsKeptInItsTrashWithoutAWord) {
    laptop.Write("Bar.qmr", "the laptop's edit", 2000);
    tablet.Write("Bar.qmr", "the tablet's edit, two seconds later", 2002);
    // With the laptop's listing held back, the tablet starts before the laptop has sent anything.
    // Waiting for the request first makes sure that it is the laptop's listing that is held.
    server.Inject(Dev::Fault::HoldListing, "GetDirectoryListing");
    laptop.StartSync();
    EXPECT_EQ(laptop.Doc().screen->activeBackgroundTask, BackgroundTask::Sync);
    WaitForRequest("GetDirectoryListing");
    tablet.StartSync();
    ASSERT_TRUE(tablet.FinishSync()) << tablet.VisibleTexts().join(" | ").toStdString();
    ASSERT_TRUE(laptop.FinishSync()) << laptop.VisibleTexts().join(" | ").toStdString();
    EXPECT_EQ(laptop.Doc().screen->activeBackgroundTask, BackgroundTask::None);
    // Each saw only its own change, so both were sent.
    EXPECT_EQ(server.Requests("PUT /files").size(), 2);

    SyncBoth();
    SyncBoth();
    const QByteArray winner = Stored()["Bar.qmr"];
    SyncDevice& losing = winner == "the laptop's edit" ? tablet : laptop;
    const QByteArray loser =
        &losing == &laptop ? "the laptop's edit" : "the tablet's edit, two seconds later";
    EXPECT_EQ(laptop.Scenes()["Bar.qmr"], winner);
    EXPECT_EQ(tablet.Scenes()["Bar.qmr"], winner);
    // It reached the service, so it is no edit that the service never had; yet no one else has it.
    EXPECT_EQ(losing.Trash(), (SceneFiles{{"Bar (last upload).qmr", loser}}));
    EXPECT_EQ(losing.DialogTitle(), "");
}

TEST_F(BothInStep, WhicheverCopyWinsByItsTimeTheOtherIsKeptInATrash) {
    // The laptop's upload arrives after the tablet's edit, and is listed at its arrival.
    laptop.Write("Bar.qmr", "the laptop's edit", 2000);
    tablet.Write("Bar.qmr", "the tablet's later edit", 2010);
    // The laptop's edit of 2000 is listed at 2020, later than the tablet's of 2010, and so wins
    // although it was made first.
    server.SetTime(2020);
    SyncBoth();
    EXPECT_EQ(tablet.Scenes()["Bar.qmr"], "the laptop's edit");
    EXPECT_EQ(tablet.Trash()["Bar.qmr"], "the tablet's later edit");

    // Now the local copy is the newer one: the service's goes to the trash before it is replaced.
    tablet.Write("Bar.qmr", "the tablet's edit", 3000);
    laptop.Write("Bar.qmr", "the laptop's newer edit", 3010);
    // Now the tablet's upload is listed at 3005 and the laptop's edit is of 3010, so the laptop
    // sends its own. The tablet has to run first for its copy to be there to lose.
    server.SetTime(3005);
    ASSERT_TRUE(tablet.RunSync());
    ASSERT_TRUE(laptop.RunSync());
    EXPECT_EQ(laptop.Trash()["Bar.qmr"], "the tablet's edit");
    EXPECT_EQ(Stored()["Bar.qmr"], "the laptop's newer edit");
    ASSERT_TRUE(tablet.RunSync());
    EXPECT_EQ(tablet.Scenes()["Bar.qmr"], "the laptop's newer edit");
    // Its own upload, which the laptop has kept as well, in a place apart from the edit that lost.
    EXPECT_EQ(tablet.Trash(), (SceneFiles{{"Bar.qmr", "the tablet's later edit"},
                                          {"Bar (last upload).qmr", "the tablet's edit"}}));
}

TEST_F(BothInStep, TwoEditsOfOneSizeInOneSecondEndAlikeEverywhere) {
    // Both have five bytes and the time 2000, so neither size nor time tells them apart. The
    // laptop's is there first and stays; the second round must not set the two swapping.
    laptop.Write("Bar.qmr", "x=1.5", 2000);
    tablet.Write("Bar.qmr", "x=2.5", 2000);
    server.SetTime(2000);
    SyncBoth();
    SyncBoth();
    EXPECT_EQ(Stored()["Bar.qmr"], "x=1.5");
    EXPECT_EQ(tablet.Scenes()["Bar.qmr"], "x=1.5");
    EXPECT_EQ(tablet.Trash(), (SceneFiles{{"Bar.qmr", "x=2.5"}}));
}

TEST_F(BothInStep, ARunThatCannotKeepTheLosingCopyReplacesNothing) {
    // A plain file named Trash stops a folder of that name from being made. An existing folder is
    // removed in either case, so each round counts its own copies.
    const auto blockTrash = [&](bool blocked) {
        QDir(laptop.PathOf("Trash")).removeRecursively();
        if (blocked)
            laptop.Write("Trash", "in the way");
        else
            QFile::remove(laptop.PathOf("Trash"));
    };

    // A download over the laptop's edit, then an upload over the tablet's.
    laptop.Write("Bar.qmr", "mine", 1500);
    server.PutFile("ann", "Bar.qmr", "theirs", 2000);
    for (const QByteArray& expected : {QByteArray("theirs"), QByteArray("mine")}) {
        SCOPED_TRACE(expected.constData());
        // Taken before the blocked run, which has to fail and leave both sides as they were: a
        // scene may be replaced only once the copy that loses is kept.
        const SceneFiles scenes = laptop.Scenes();
        const SceneFiles stored = Stored();
        blockTrash(true);
        EXPECT_FALSE(laptop.RunSync());
        EXPECT_TRUE(laptop.Shows("could not be kept in the trash"));
        EXPECT_EQ(laptop.Scenes(), scenes);
        EXPECT_EQ(Stored(), stored);

        blockTrash(false);
        ASSERT_TRUE(laptop.RunSync());
        EXPECT_EQ(laptop.Scenes()["Bar.qmr"], expected);
        EXPECT_EQ(Stored()["Bar.qmr"], expected);
        EXPECT_EQ(laptop.Trash(), (SceneFiles{{"Bar.qmr", expected == "mine" ? "by the tablet" : "mine"}}));

        // Sets up the second round. In the first, theirs of 2000 was newer than mine of 1500 and
        // came down. Now the tablet's edit is listed at 3001 and the laptop's is of 4000, so the
        // laptop uploads and the tablet's copy is the one to keep.
        tablet.Write("Bar.qmr", "by the tablet", 3000);
        server.SetTime(3001);
        ASSERT_TRUE(tablet.RunSync());
        laptop.Write("Bar.qmr", "mine", 4000);
    }
}

TEST_F(BothInStep, EveryLosingCopyStaysInTheTrashBesideTheOthers) {
    // The tablet's edit is the later one, but the laptop's reaches the service later still.
    laptop.Write("Bar.qmr", "the laptop's first edit", 100'000);
    tablet.Write("Bar.qmr", "the tablet's edit, 3 s later", 100'003);
    server.SetTime(100'010);
    SyncBoth();
    laptop.Write("Bar.qmr", "the laptop's second edit", 100'020);
    // The tablet has not edited since, and what it replaces here is the laptop's first edit, which
    // the service had. So this round adds nothing to its trash.
    server.SetTime(100'030);
    SyncBoth();
    EXPECT_EQ(tablet.Scenes()["Bar.qmr"], "the laptop's second edit");

    // Again, with the tablet's clock an hour slow; then the user deletes the scene there.
    tablet.Write("Bar.qmr", "the tablet's second edit", 100'040 - 3600);
    laptop.Write("Bar.qmr", "the laptop's third edit", 100'050);
    // The slow clock dates the tablet's edit 96,440, before the copy that it was made from. It
    // must be noticed as an edit all the same, and kept when the laptop's, listed at 100,060,
    // replaces it.
    server.SetTime(100'060);
    SyncBoth();
    // A deletion by the user shares its names with the copies that sync keeps: Bar.qmr and
    // Bar-1.qmr are taken, so it gets Bar-2.qmr.
    EXPECT_TRUE(tablet.Doc().files->MoveToTrash(tablet.PathOf("Bar.qmr")));
    EXPECT_EQ(tablet.Trash(), (SceneFiles{{"Bar.qmr", "the tablet's edit, 3 s later"},
                                          {"Bar-1.qmr", "the tablet's second edit"},
                                          {"Bar-2.qmr", "the laptop's third edit"}}));
    EXPECT_THAT(laptop.Trash(), IsEmpty());
}

TEST_F(BothInStep, AnOrdinaryDownloadKeepsOnlyWhatTheServiceNeverHad) {
    for (const char* edit : {"first", "second", "third"}) {
        laptop.Write("Bar.qmr", edit);
        SyncBoth();
        EXPECT_EQ(tablet.Scenes()["Bar.qmr"], edit);
    }
    EXPECT_THAT(tablet.Trash(), IsEmpty());
    EXPECT_EQ(tablet.DialogTitle(), "");

    tablet.Write("Bar.qmr", "the tablet's edit", 2000);
    laptop.Write("Bar.qmr", "the laptop's later edit", 2010);
    server.SetTime(2020);
    SyncBoth();
    EXPECT_EQ(tablet.Trash(), (SceneFiles{{"Bar.qmr", "the tablet's edit"}}));
    EXPECT_TRUE(tablet.Shows("Sync kept your copy of Bar in the Trash as \"Bar.qmr\", since a newer one came "
                             "from another device."));
}

TEST_F(BothInStep, TakingTurnsKeepsOneLastUploadADeviceAndSaysNothing) {
    SyncDevice* const devices[] = {&laptop, &tablet};
    // Even turns are the laptop's, odd ones the tablet's. The count of edits, 1 + turn % 3 / 2, is
    // 2 on turns 2, 5 and 8 and otherwise 1.
    for (int turn = 0; turn < 10; ++turn) {
        SCOPED_TRACE(turn);
        SyncDevice& editing = *devices[turn % 2];
        SyncDevice& other = *devices[(turn + 1) % 2];
        // At any pace: now and then a device edits and syncs twice in its turn.
        for (int edit = 0; edit < 1 + turn % 3 / 2; ++edit) {
            editing.Write("Bar.qmr", QString("turn %1, edit %2").arg(turn).arg(edit).toUtf8());
            ASSERT_TRUE(editing.RunSync());
        }
        ASSERT_TRUE(other.RunSync());
        for (const SyncDevice* device : devices) {
            EXPECT_EQ(device->DialogTitle(), "");
            EXPECT_LE(device->Trash().size(), 1);
        }
    }
    // Turn 8 was the laptop's last and had two edits; the tablet's turn 9 replaced the second. The
    // tablet's own upload of turn 9 still stands, so its trash has that of turn 7, the one
    // replaced before.
    EXPECT_EQ(laptop.Trash(), (SceneFiles{{"Bar (last upload).qmr", "turn 8, edit 1"}}));
    EXPECT_EQ(tablet.Trash(), (SceneFiles{{"Bar (last upload).qmr", "turn 7, edit 0"}}));

    // Both list before either sends: the first upload is replaced unseen, and still on its device.
    laptop.Write("Bar.qmr", "the laptop's edit");
    tablet.Write("Bar.qmr", "the tablet's edit");
    server.ForgetRequests();
    server.Inject(Dev::Fault::HoldListing, "GetDirectoryListing");
    laptop.StartSync();
    WaitForRequest("GetDirectoryListing");
    tablet.StartSync();
    ASSERT_TRUE(tablet.FinishSync());
    ASSERT_TRUE(laptop.FinishSync());
    EXPECT_EQ(server.Requests("PUT /files").size(), 2);
    SyncBoth();
    // Which upload arrived last is left open, so the loser is told from what the service holds.
    // Its copy takes the place of the one from the turns above, and the trash still has one file.
    const bool laptopWon = Stored()["Bar.qmr"] == "the laptop's edit";
    const SyncDevice& first = laptopWon ? tablet : laptop;
    EXPECT_EQ(first.Trash(),
              (SceneFiles{{"Bar (last upload).qmr", laptopWon ? "the tablet's edit" : "the laptop's edit"}}));
    EXPECT_EQ(first.DialogTitle(), "");
}

TEST_F(BothInStep, ALastUploadReplacesOnlyTheOneBeforeIt) {
    // A scene of that very name, deleted on the tablet.
    tablet.Write("Trash/Bar (last upload).qmr", "a scene called so");
    // Each edits only once it has the other's copy.
    for (const char* turn : {"first", "second"}) {
        tablet.Write("Bar.qmr", QString("the tablet's %1 turn").arg(turn).toUtf8());
        ASSERT_TRUE(tablet.RunSync());
        ASSERT_TRUE(laptop.RunSync());
        laptop.Write("Bar.qmr", QString("the laptop's %1 turn").arg(turn).toUtf8());
        ASSERT_TRUE(laptop.RunSync());
        ASSERT_TRUE(tablet.RunSync());
    }
    // The deleted scene had the name already, so the uploads go under -1. There the second turn
    // has replaced the first, while the scene was left alone.
    EXPECT_EQ(tablet.Trash(), (SceneFiles{{"Bar (last upload).qmr", "a scene called so"},
                                          {"Bar (last upload)-1.qmr", "the tablet's second turn"}}));
    EXPECT_EQ(tablet.DialogTitle(), "");
}

TEST_F(Syncing, TheNoticeNamesEachCopyAndNoCopyPassesForAnotherScene) {
    SyncDevice tablet{server, "ann"};
    laptop.Write("Cue.qmr", "cue");
    laptop.Write("Cue-1.qmr", "cue 1");
    ASSERT_TRUE(laptop.RunSync());
    ASSERT_TRUE(tablet.RunSync());
    const auto editBoth = [&](qint64 time) {
        // For 2000 the tablet edits at 2000 and the laptop at 2010, and the uploads are listed at
        // 2020. The laptop runs first, so the tablet loses both scenes each time.
        server.SetTime(time + 20);
        for (const QString scene : {"Cue", "Cue-1"}) {
            tablet.Write(scene + ".qmr", QString("the tablet's %1 at %2").arg(scene).arg(time).toUtf8(),
                         time);
            laptop.Write(scene + ".qmr", QString("the laptop's %1").arg(time).toUtf8(), time + 10);
        }
        ASSERT_TRUE(laptop.RunSync());
        ASSERT_TRUE(tablet.RunSync());
    };

    editBoth(2000);
    EXPECT_TRUE(
        tablet.Shows("Sync kept your copies of 2 scenes in the Trash, since newer ones came from other "
                     "devices: \"Cue-1.qmr\", \"Cue.qmr\"."));
    // The second copy of each takes a name of its own, which no scene here is called.
    tablet.Do([&] { tablet.Doc().CloseDialog(); });
    // Cue-1.qmr is another scene's name, so the second copy of Cue becomes Cue-2.qmr, and that of
    // Cue-1 becomes Cue-1-1.qmr.
    editBoth(3000);
    EXPECT_TRUE(
        tablet.Shows("Sync kept your copies of 2 scenes in the Trash, since newer ones came from other "
                     "devices: \"Cue-1-1.qmr\", \"Cue-2.qmr\"."));
    EXPECT_EQ(tablet.Trash(), (SceneFiles{{"Cue.qmr", "the tablet's Cue at 2000"},
                                          {"Cue-1.qmr", "the tablet's Cue-1 at 2000"},
                                          {"Cue-2.qmr", "the tablet's Cue at 3000"},
                                          {"Cue-1-1.qmr", "the tablet's Cue-1 at 3000"}}));
    tablet.Do([&] { tablet.Doc().CloseDialog(); });

    // The service's copy that an upload replaces is named as well.
    tablet.Write("Cue.qmr", "the tablet's fourth", 4010);
    laptop.Write("Cue.qmr", "the laptop's fourth", 4000);
    // Listed at 4005, the laptop's edit is older than the tablet's of 4010. It goes to the
    // tablet's trash as Cue-3.qmr, the next number free.
    server.SetTime(4005);
    ASSERT_TRUE(laptop.RunSync());
    ASSERT_TRUE(tablet.RunSync());
    EXPECT_TRUE(tablet.Shows("Sync kept the copy of Cue from another device in the Trash as \"Cue-3.qmr\", "
                             "since yours is newer."));
    EXPECT_EQ(tablet.Trash()["Cue-3.qmr"], "the laptop's fourth");
}

TEST_F(BothInStep, OneNoticeTellsOfAllThatARunPutInTheTrash) {
    for (const char* path : {"Act 1/A.qmr", "Act 2/A.qmr", "B.qmr", "Gone.qmr", "Mine.qmr"})
        laptop.Write(path, "in step");
    SyncBoth();
    for (const char* path : {"Act 1/A.qmr", "Act 2/A.qmr", "B.qmr"}) {
        tablet.Write(path, "the tablet's edit", 2000);
        laptop.Write(path, "the laptop's later edit", 2010);
    }
    laptop.Write("Mine.qmr", "the laptop's edit", 2010);
    tablet.Write("Mine.qmr", "the tablet's later edit", 2030);
    laptop.Remove("Gone.qmr");
    // At 2020 the laptop's uploads beat the tablet's edits of 2000 but not that of Mine, of 2030.
    // Three copies of the tablet's, the laptop's Mine and the deleted Gone make the five files
    // counted below.
    server.SetTime(2020);
    ASSERT_TRUE(laptop.RunSync());

    // The notice waits for the dialog that is open when the run ends.
    tablet.StartSync();
    tablet.Do([&] { tablet.Doc().QuickAlert("Other", "In the way"); });
    ASSERT_TRUE(tablet.FinishSync());
    EXPECT_EQ(tablet.DialogTitle(), "Other");
    tablet.Do([&] { tablet.Doc().CloseDialog(); });
    tablet.TheHost().SkipTime(6000);
    tablet.StepFrames(2);
    EXPECT_EQ(tablet.DialogTitle(), "Sync");
    EXPECT_TRUE(
        tablet.Shows("Sync kept your copies of 3 scenes in the Trash, since newer ones came from other "
                     "devices: \"Act 1/A.qmr\", \"Act 2/A.qmr\", \"B.qmr\"."));
    EXPECT_TRUE(tablet.Shows("Sync kept the copy of Mine from another device in the Trash as \"Mine.qmr\", "
                             "since yours is newer."));
    EXPECT_TRUE(
        tablet.Shows("Sync moved Gone to the Trash as \"Gone.qmr\", since it is no longer on the service."));
    EXPECT_EQ(tablet.Trash().size(), 5);
    tablet.KeepScreenshot("sync-trash-notice");
}
TEST_F(BothInStep, AServiceThatLostItsFilesIsRefilledWithoutADeletion) {
    laptop.Write("Roof.qmr", "roof", 1000);
    ASSERT_TRUE(laptop.RunSync());
    ASSERT_TRUE(tablet.RunSync());
    const SceneFiles scenes = laptop.Scenes();

    // The listing comes back empty although both devices have synced. Taken at its word it would
    // mean that everything was deleted elsewhere; instead the scenes are sent again.
    server.Inject(Dev::Fault::ForgetFiles, "GetDirectoryListing");
    ASSERT_TRUE(laptop.RunSync());
    EXPECT_EQ(Stored(), scenes);

    // Also when the run that found the listing empty could not send everything.
    server.Inject(Dev::Fault::ForgetFiles, "GetDirectoryListing");
    // An upload fails, so the next listing lacks at least one of the two scenes. What is missing
    // must still count as lost by the service, not as deleted on another device.
    server.Inject(Dev::Fault::Fail, "PUT /files");
    EXPECT_FALSE(tablet.RunSync());
    ASSERT_TRUE(tablet.RunSync());
    EXPECT_EQ(Stored(), scenes);
    EXPECT_THAT(server.Requests("DeleteFiles"), IsEmpty());

    SyncDevice newcomer(server, "ann");
    ASSERT_TRUE(newcomer.RunSync());
    EXPECT_EQ(newcomer.Scenes(), scenes);
    EXPECT_EQ(tablet.Scenes(), scenes);
}

TEST_F(BothInStep, ADeadSessionSignsOutOnceAndSaysSo) {
    server.Inject(Dev::Fault::ForgetSession, "GetDirectoryListing");
    EXPECT_FALSE(laptop.RunSync());
    EXPECT_EQ(laptop.DialogTitle(), "Signed Out");
    EXPECT_FALSE(laptop.Doc().qmrAccount->IsSignedIn());
    // A logout would need the session that the service no longer knows.
    EXPECT_THAT(server.Requests("Logout"), IsEmpty());

    // Nor does the automatic run try again.
    laptop.Do([&] { laptop.Doc().CloseDialog(); });
    laptop.Doc().preferences->Set(Pref::autoSync2, true);
    server.ForgetRequests();
    laptop.TheHost().SkipTime(301'000);
    laptop.StepFrames(10);
    EXPECT_THAT(server.Requests(), IsEmpty());
    EXPECT_EQ(laptop.Status(), "");
}

TEST_F(BothInStep, SigningInAgainWithoutAUserKeyKeepsWhatHasBeenSynced) {
    server.Inject(Dev::Fault::NoUserKey, "User/Login", DevServer::always);
    QStringList keys;
    for (int signIn = 0; signIn < 2; ++signIn) {
        laptop.Doc().preferences->SetEncryptedStore(QMRAccount::sessionKey, {});
        laptop.Do([&] { laptop.Doc().qmrAccount->SignIn(); });
        laptop.Type("ann\nsecret\n");
        laptop.WaitUntil([&] { return laptop.Doc().qmrAccount->IsSignedIn(); });
        keys << laptop.Doc().preferences->Get(Pref::userKey);
        // The stand-in is not the key that the state was made with, so the scene is not offered to it;
        // but its service holds the scene as it is here, which makes it the stand-in's too.
        if (signIn == 0) {
            ASSERT_TRUE(laptop.RunSync());
        }
    }
    // With no key from the service the device makes do with another, which has to be the same at
    // each sign-in. Otherwise the second would not find what the run after the first recorded.
    EXPECT_EQ(keys[0], keys[1]);
    server.ForgetRequests();
    ASSERT_TRUE(laptop.RunSync());
    EXPECT_THAT(server.Requests("/files/"), IsEmpty());
    laptop.Write("Bar.qmr", "edited", 3000);
    ASSERT_TRUE(laptop.RunSync());
    EXPECT_EQ(Stored()["Bar.qmr"], "edited");
}

TEST_F(BothInStep, ARequestThatMustNotRepeatGoesOutOnceWhenItsConnectionIsReset) {
    laptop.Write("Bar.qmr", "edited", 2000);
    laptop.Write("Roof.qmr", "roof", 2000);
    ASSERT_TRUE(laptop.RunSync());
    laptop.Write("Bar.qmr", "edited again", 3000);
    laptop.Remove("Roof.qmr");
    // Each call is cut off in a run of its own and must appear once in it: an HTTP client that
    // resent it by itself would make two. What failed is left for a later run, and the last one
    // finishes both the edit and the deletion.
    for (const char* call : {"RequestUploads", "PUT /files", "DeleteFiles"}) {
        server.ForgetRequests();
        server.Inject(Dev::Fault::Reset, call);
        EXPECT_FALSE(laptop.RunSync()) << call;
        EXPECT_EQ(server.Requests(call).size(), 1) << call;
    }
    ASSERT_TRUE(laptop.RunSync());
    EXPECT_EQ(Stored(), (SceneFiles{{"Bar.qmr", "edited again"}}));

    laptop.Doc().preferences->SetEncryptedStore(QMRAccount::sessionKey, {});
    server.Inject(Dev::Fault::Reset, "User/Login");
    server.ForgetRequests();
    laptop.Do([&] { laptop.Doc().qmrAccount->SignIn(); });
    laptop.Type("ann\nsecret\n");
    laptop.WaitUntil([&] { return !laptop.Doc().qmrAccount->IsAPIRunning(); });
    EXPECT_EQ(server.Requests("Login").size(), 1);
    // The two devices opened one session each and the login that was cut off opened the third; a
    // repeated login would have made four.
    EXPECT_EQ(server.SessionCount(), 3);
    EXPECT_FALSE(laptop.Doc().qmrAccount->IsSignedIn());
}

} // namespace
