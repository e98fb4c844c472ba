#include "sync/SyncDevice.h"

#include "Core/Preferences.h"
#include "Dialog/DialogAlert.h"

using testing::IsEmpty;

namespace {

/// A small crew: two devices of ann's, four scenes that both have synced.
class Crew : public Syncing {
protected:
    void SetUp() override {
        for (const QString& path : scenes.keys())
            laptop.Write(path, scenes[path], 1000);
        ASSERT_TRUE(laptop.RunSync());
        ASSERT_TRUE(tablet.RunSync());
        ASSERT_EQ(tablet.Scenes(), scenes);
    }

    /// The service forgets ann's files, and the laptop's refill breaks off after two uploads.
    void LoseFilesAndCutTheRefillShort() {
        server.LoseFiles("ann");
        server.Inject(Dev::Fault::Fail, "My Scenes/B.qmr");
        EXPECT_FALSE(laptop.RunSync());
        ASSERT_EQ(Stored().keys(), QStringList({"Imported/D.qmr", "My Scenes/A.qmr"}));
        laptop.Do([&] { laptop.Doc().CloseDialog(); });
    }

    SyncDevice tablet{server, "ann"};
    const SceneFiles scenes{{"My Scenes/A.qmr", "a"},
                            {"My Scenes/B.qmr", "bb"},
                            {"My Scenes/C.qmr", "ccc"},
                            {"Imported/D.qmr", "dddd"}};
};

TEST_F(Crew, ARefillCutShortGoesOnInTheNextRun) {
    LoseFilesAndCutTheRefillShort();
    ASSERT_TRUE(laptop.RunSync());
    EXPECT_EQ(Stored(), scenes);
    ASSERT_TRUE(tablet.RunSync());
    for (const SyncDevice* device : {&laptop, &tablet}) {
        EXPECT_EQ(device->Scenes(), scenes);
        EXPECT_THAT(device->Trash(), IsEmpty());
    }
}

TEST_F(Crew, ManyScenesGoneFromTheServiceAreNotTrashedWithoutAsking) {
    LoseFilesAndCutTheRefillShort();
    tablet.StartSync();
    tablet.WaitUntil([&] { return tablet.DialogTitle() == "Sync"; });
    EXPECT_TRUE(tablet.Shows("2 scenes in \"My Scenes\" are no longer on the service: B and C. Were they "
                             "deleted on another device?"));
    EXPECT_EQ(tablet.Scenes(), scenes);
    tablet.KeepScreenshot("sync-scenes-gone", 2);
    tablet.Choose("Upload Again");
    ASSERT_TRUE(tablet.FinishSync());
    EXPECT_EQ(tablet.Scenes(), scenes);
    EXPECT_EQ(Stored(), scenes);

    // The other answer does what the listing says.
    ASSERT_TRUE(laptop.RunSync());
    server.LoseFiles("ann", {"My Scenes/A.qmr", "My Scenes/B.qmr"});
    laptop.StartSync();
    laptop.WaitUntil([&] { return laptop.Shows("are no longer on the service: A and B."); });
    laptop.Choose("Move To Trash");
    ASSERT_TRUE(laptop.FinishSync());
    EXPECT_EQ(laptop.Trash().keys(), QStringList({"My Scenes/A.qmr", "My Scenes/B.qmr"}));
    EXPECT_EQ(laptop.Scenes().keys(), QStringList({"Imported/D.qmr", "My Scenes/C.qmr"}));
}

TEST_F(Crew, OnAPhoneTheQuestionOutlivesABoxOverItAndClosedUnansweredTrashesNothing) {
    SyncDevice phone{server, "ann", Device::Phone("AND")};
    ASSERT_TRUE(phone.RunSync());
    LoseFilesAndCutTheRefillShort();
    phone.StartSync();
    phone.WaitUntil([&] { return phone.Shows("are no longer on the service: B and C."); });

    // Covered by another box, it comes back when that one goes.
    phone.Do([&] { DialogAlert::Inform(phone.Doc(), "Notice", "Something else to say."); });
    phone.Choose("OK");
    phone.StepFrames(5);
    EXPECT_TRUE(phone.Shows("are no longer on the service: B and C."));
    EXPECT_FALSE(phone.SyncEnded());
    phone.KeepScreenshot("sync-scenes-gone-phone");
    // The back key leaves a question that holds up the run where it is.
    phone.PressKey(Qt::Key_Back);
    EXPECT_TRUE(phone.Shows("are no longer on the service: B and C."));

    // Closed without an answer, the run ends as not done and takes nothing away; the next one asks again.
    phone.Do([&] { phone.Doc().CloseDialog(); });
    phone.StepFrames(5);
    ASSERT_TRUE(phone.SyncEnded());
    EXPECT_FALSE(phone.FinishSync());
    EXPECT_EQ(phone.Scenes(), scenes);
    EXPECT_THAT(phone.Trash(), IsEmpty());
    phone.StartSync();
    phone.WaitUntil([&] { return phone.Shows("are no longer on the service: B and C."); });
}

TEST_F(Crew, ScenesThatOthersShareDoNotHideALossOfOurOwn) {
    server.AddAccount({"bob", "secret", "Bob", "Baker"});
    server.PutFile("bob", "Pilot/Shot.qmr", "bob's");
    server.ShareFolder("bob", "Pilot", "ann");
    ASSERT_TRUE(laptop.RunSync());
    ASSERT_TRUE(tablet.RunSync());

    server.LoseFiles("ann");
    ASSERT_TRUE(laptop.RunSync());
    ASSERT_TRUE(tablet.RunSync());
    const QString shared = server.UserKey("bob") + "/Pilot/Shot.qmr";
    for (const SyncDevice* device : {&laptop, &tablet}) {
        SceneFiles expected = scenes;
        expected[shared] = "bob's";
        EXPECT_EQ(device->Scenes(), expected);
        EXPECT_THAT(device->Trash(), IsEmpty());
    }
    EXPECT_EQ(Stored(), scenes);
}

TEST_F(Crew, SharedScenesDoNotWeighTheCountAndAShareThatEndsIsNoLossOfOurOwn) {
    server.AddAccount({"bob", "secret", "Bob", "Baker"});
    for (const char* name : {"1", "2", "3", "4", "5"})
        server.PutFile("bob", QString("Pilot/%1.qmr").arg(name), "bob's");
    server.ShareFolder("bob", "Pilot", "ann");
    ASSERT_TRUE(laptop.RunSync());
    ASSERT_TRUE(tablet.RunSync());
    ASSERT_EQ(laptop.Scenes().size(), 9);
    const SceneFiles withShare = laptop.Scenes();

    // Two of ann's four are half of her scenes, however many others share with her.
    server.LoseFiles("ann", {"My Scenes/A.qmr", "My Scenes/B.qmr"});
    laptop.StartSync();
    laptop.WaitUntil([&] { return laptop.DialogTitle() == "Sync"; });
    EXPECT_TRUE(laptop.Shows("2 scenes in \"My Scenes\" are no longer on the service: A and B."));
    laptop.Choose("Upload Again");
    ASSERT_TRUE(laptop.FinishSync());
    ASSERT_TRUE(tablet.RunSync());
    EXPECT_EQ(Stored(), scenes);
    for (const SyncDevice* device : {&laptop, &tablet}) {
        EXPECT_EQ(device->Scenes(), withShare);
        EXPECT_THAT(device->Trash(), IsEmpty());
    }

    // No longer shared, bob's scenes go to the trash without a question; ann's stay and none go up.
    server.StopSharing("bob", "Pilot", "ann");
    server.ForgetRequests();
    ASSERT_TRUE(laptop.RunSync());
    EXPECT_TRUE(laptop.Shows("Sync moved 5 scenes to the Trash, since they are no longer on the service"));
    EXPECT_EQ(Stored(), scenes);
    EXPECT_EQ(laptop.Scenes(), scenes);
    EXPECT_EQ(laptop.Trash().size(), 5);
    EXPECT_THAT(server.Requests("PUT /files"), IsEmpty());
}

TEST_F(Crew, AFewScenesGoneFromTheServiceGoToTheTrashWithATrueNotice) {
    laptop.Write("My Scenes/E.qmr", "eeeee");
    laptop.Write("My Scenes/F.qmr", "ffffff");
    ASSERT_TRUE(laptop.RunSync());
    ASSERT_TRUE(tablet.RunSync());

    // The laptop's Trash holds an A of its own already, so the notice must say where this one went.
    laptop.Write("Trash/My Scenes/A.qmr", "an A deleted long ago");

    // Lost or deleted elsewhere, the device cannot tell; two of six is as many as a day's work deletes.
    server.LoseFiles("ann", {"My Scenes/A.qmr", "Imported/D.qmr"});
    for (SyncDevice* device : {&laptop, &tablet}) {
        const QString keptA = device == &laptop ? "My Scenes/A-1.qmr" : "My Scenes/A.qmr";
        ASSERT_TRUE(device->RunSync());
        EXPECT_TRUE(device->Shows(
            QString("Sync moved 2 scenes to the Trash, since they are no longer on the service: "
                    "\"Imported/D.qmr\", \"%1\".")
                .arg(keptA)));
        EXPECT_FALSE(device->Shows("deleted"));
        device->KeepScreenshot("sync-scenes-no-longer-on-service");
        EXPECT_EQ(device->Trash()[keptA], "a");
        EXPECT_EQ(device->Trash()["Imported/D.qmr"], "dddd");
        EXPECT_EQ(device->Scenes().keys(),
                  QStringList({"My Scenes/B.qmr", "My Scenes/C.qmr", "My Scenes/E.qmr", "My Scenes/F.qmr"}));
    }
    EXPECT_EQ(laptop.Trash()["My Scenes/A.qmr"], "an A deleted long ago");
    EXPECT_EQ(Stored().keys(),
              QStringList({"My Scenes/B.qmr", "My Scenes/C.qmr", "My Scenes/E.qmr", "My Scenes/F.qmr"}));
}

TEST_F(Crew, TheQuestionNamesTheScenesAndItsAnswerGoesByAFreshListing) {
    for (const char* name : {"E", "F", "G"})
        laptop.Write(QString("My Scenes/%1.qmr").arg(name), name);
    ASSERT_TRUE(laptop.RunSync());
    ASSERT_TRUE(tablet.RunSync());
    const SceneFiles all = laptop.Scenes();

    server.LoseFiles("ann", {"My Scenes/A.qmr", "My Scenes/B.qmr", "My Scenes/C.qmr", "My Scenes/E.qmr",
                             "My Scenes/F.qmr", "My Scenes/G.qmr"});
    tablet.StartSync();
    tablet.WaitUntil([&] { return tablet.DialogTitle() == "Sync"; });
    EXPECT_TRUE(tablet.Shows("6 scenes in \"My Scenes\" are no longer on the service: A, B, C and 3 more. "
                             "Were they deleted on another device?"));

    // While the tablet's question is open, the laptop puts them back.
    laptop.lossAnswer = "Upload Again";
    ASSERT_TRUE(laptop.RunSync());
    ASSERT_EQ(Stored(), all);
    server.ForgetRequests();
    tablet.Choose("Move To Trash");
    ASSERT_TRUE(tablet.FinishSync());
    EXPECT_EQ(server.Requests("GetDirectoryListing").size(), 1);
    EXPECT_EQ(tablet.Scenes(), all);
    EXPECT_THAT(tablet.Trash(), IsEmpty());

    // Escape leaves the question unanswered: the run ends as not done and takes nothing away.
    server.LoseFiles("ann", {"My Scenes/B.qmr", "My Scenes/C.qmr", "Imported/D.qmr", "My Scenes/E.qmr"});
    tablet.StartSync();
    tablet.WaitUntil([&] { return tablet.DialogTitle() == "Sync"; });
    EXPECT_TRUE(tablet.Shows("4 scenes are no longer on the service: B, C, D and E."));
    tablet.PressKey(Qt::Key_Escape);
    tablet.StepFrames(5);
    EXPECT_NE(tablet.DialogTitle(), "Sync");
    ASSERT_TRUE(tablet.SyncEnded());
    EXPECT_FALSE(tablet.FinishSync());
    EXPECT_EQ(tablet.Scenes(), all);
    EXPECT_THAT(tablet.Trash(), IsEmpty());
}

TEST_F(Crew, AnUploadThatLandsLateIsReplacedByTheNewerEdit) {
    laptop.Write("My Scenes/A.qmr", "the earlier edit");
    server.ForgetRequests();
    server.Inject(Dev::Fault::Stall, "PUT /files/");
    laptop.StartSync();
    WaitForRequest("PUT /files/");
    laptop.TheHost().SkipTime(61'000);
    EXPECT_FALSE(laptop.FinishSync());
    EXPECT_TRUE(laptop.Shows("Transfer Connection timed out."));

    laptop.Write("My Scenes/A.qmr", "the later edit, which must win");
    ASSERT_TRUE(laptop.RunSync());
    server.Release();
    laptop.WaitUntil([&] { return Stored()["My Scenes/A.qmr"] == "the earlier edit"; });

    // What the service holds then is the laptop's own older edit, no copy from another device.
    ASSERT_TRUE(laptop.RunSync());
    EXPECT_EQ(laptop.DialogTitle(), "");
    EXPECT_THAT(laptop.Trash(), IsEmpty());
    ASSERT_TRUE(tablet.RunSync());
    EXPECT_EQ(Stored()["My Scenes/A.qmr"], "the later edit, which must win");
    for (const SyncDevice* device : {&laptop, &tablet})
        EXPECT_EQ(device->Scenes()["My Scenes/A.qmr"], "the later edit, which must win");
}

/// Three more accounts, and a device of alice's.
class Accounts : public Syncing {
protected:
    struct Others {
        explicit Others(DevServer& server) {
            for (const char* name : {"alice", "bob", "carol"})
                server.AddAccount({name, "secret"});
        }
    } others{server};

    /// Starts a run on the device, and answers its question on changing accounts.
    bool Answer(const QString& question, const QString& button = "Upload") {
        device.StartSync();
        device.WaitUntil([&] { return device.Shows("Upload the"); });
        EXPECT_TRUE(device.Shows(question));
        device.Choose(button);
        return device.FinishSync();
    }

    SyncDevice device{server, "alice"};
};

TEST_F(Accounts, AShareUnderSharedWithMeStaysOutOfTheNextAccount) {
    server.ListSharesUnder("Shared With Me");
    server.PutFile("bob", "Pilot/Shot.qmr", "bob's");
    server.ShareFolder("bob", "Pilot", "alice");
    device.Write("My Scenes/Mine.qmr", "alice's");
    ASSERT_TRUE(device.RunSync());
    const QString shared = "Shared With Me/" + server.UserKey("bob") + "/Pilot/Shot.qmr";
    ASSERT_EQ(device.Scenes()[shared], "bob's");
    device.Write("My Scenes/Draft.qmr", "not synced yet");

    device.SignInAs("carol");
    ASSERT_TRUE(Answer("Upload the 1 scene on this device to carol's account?"));
    ASSERT_TRUE(device.RunSync());
    EXPECT_EQ(Stored("carol"), (SceneFiles{{"My Scenes/Draft.qmr", "not synced yet"}}));
    EXPECT_EQ(device.Scenes()[shared], "bob's");
    EXPECT_EQ(device.Scenes()["My Scenes/Mine.qmr"], "alice's");
}

TEST_F(Accounts, ScenesOfTheOtherAccountStayOutOfTheFirst) {
    const SceneFiles alices{{"My Scenes/1.qmr", "1"},
                            {"My Scenes/2.qmr", "2"},
                            {"My Scenes/3.qmr", "3"},
                            {"My Scenes/4.qmr", "4"}};
    for (const QString& path : alices.keys())
        device.Write(path, alices[path]);
    ASSERT_TRUE(device.RunSync());
    device.Write("My Scenes/Draft.qmr", "not synced yet");

    device.SignInAs("carol");
    server.PutFile("carol", "My Scenes/Carol.qmr", "carol's");
    // Closed without an answer, the question sends nothing and the run ends as not done.
    device.StartSync();
    device.WaitUntil([&] { return device.Shows("Upload the"); });
    device.Do([&] { device.Doc().CloseDialog(); });
    device.StepFrames(5);
    ASSERT_TRUE(device.SyncEnded());
    EXPECT_FALSE(device.FinishSync());
    EXPECT_EQ(Stored("carol").keys(), QStringList({"My Scenes/Carol.qmr"}));
    // Only what was made here and never synced is offered: alice's scenes are hers.
    ASSERT_TRUE(Answer("Upload the 1 scene on this device to carol's account?"));
    EXPECT_EQ(Stored("carol").keys(), QStringList({"My Scenes/Carol.qmr", "My Scenes/Draft.qmr"}));
    ASSERT_EQ(device.Scenes()["My Scenes/Carol.qmr"], "carol's");

    device.SignInAs("alice");
    ASSERT_TRUE(Answer("Upload the 4 scenes on this device to alice's account?"));
    ASSERT_TRUE(device.RunSync());
    EXPECT_EQ(Stored("alice"), alices);
    EXPECT_EQ(device.Scenes()["My Scenes/Carol.qmr"], "carol's");

    // With nothing of its own on the device, the account is not asked, and syncs.
    for (const QString& path : alices.keys())
        device.Remove(path);
    ASSERT_TRUE(device.RunSync());
    device.SignInAs("bob");
    server.ForgetRequests();
    ASSERT_TRUE(device.RunSync());
    EXPECT_EQ(server.Requests("GetDirectoryListing").size(), 1);
    EXPECT_THAT(Stored("bob"), IsEmpty());
    EXPECT_EQ(device.Scenes()["My Scenes/Carol.qmr"], "carol's");
}

} // namespace
