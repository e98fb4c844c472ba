/*
 * Runs the sync of one device against a development server and checks what the user meets on the
 * way: the status box, failures and time limits, cancelling, automatic runs, an open scene,
 * quitting, and deletions that need approval. The fixtures build on `Syncing`, which supplies the
 * service and ann's laptop. To act in the middle of a run, a test stalls a request, starts the
 * run, waits for that request, acts, then releases the server and finishes the run. The host's
 * clock is moved by hand, so limits of a minute cost no real minute.
 */
#include "sync/SyncDevice.h"

#include "Core/Preferences.h"
#include "Objects/CanvasObject.h"
#include "Sync/QMRAccount.h"

using testing::IsEmpty;

namespace {

TEST_F(Syncing, TheStatusBoxTellsWhatTheRunIsDoing) {
    laptop.Wait(1500);
    laptop.Write("A long name for a scene that cannot fit.qmr", QByteArray(3 * 8192, 'a'));
    laptop.Write("B.qmr", "b");
    // Holds the upload open, so that the box still shows the scene's name when it is read and
    // captured. `Release` below lets the run go on.
    server.Inject(Dev::Fault::Stall, "PUT /files");
    laptop.StartSync();
    // Steps frames for as long as the box shows exactly this text. The cap of 100 turns a run that
    // hangs into a failed count instead of an endless loop. A text that is not on the screen at
    // the call gives 0.
    const auto framesShowing = [&](const QString& text) {
        int frames = 0;
        for (; laptop.Status() == text && frames < 100; ++frames)
            laptop.StepFrames();
        return frames;
    };
    // The counts form a chain: each one stops at the first frame with another text, which must be
    // the one that the next line counts. A phase that is left out or out of order therefore shows
    // as 0 instead of 2.
    EXPECT_EQ(framesShowing("Starting..."), 2);
    laptop.KeepScreenshot("sync-indexing", 2);
    // Each file is hashed apart from the frames, and its result taken at the next one.
    EXPECT_EQ(framesShowing("Indexing (1 to go)"), 2);
    EXPECT_EQ(framesShowing("Getting Ready"), 2);
    EXPECT_EQ(laptop.Status(), "Scanning...");
    WaitForRequest("PUT /files");
    EXPECT_EQ(laptop.Status(), "A long name for a scene that cannot fit");
    laptop.KeepScreenshot("sync-upload", 2);
    server.Release();
    EXPECT_TRUE(laptop.FinishSync());
    EXPECT_FALSE(laptop.Engine().IsBusy());
}

// The rows follow the order of a run's requests: three fail at the listing, one when it asks for
// uploads, one at the upload itself. As no run succeeds, A.qmr is still waiting to be uploaded
// when the last two rows need it. They also need a listing that works, so the canned replies of
// the first three must be used up by then.
TEST_F(Syncing, FailuresShowTheirReasonForFourSeconds) {
    const struct {
        const char* request;
        Dev::Reply reply;
        const char* reason;
        const char* title;
        const char* text;
    } failures[] = {
        {"Listing", {.body = "{  }", .cut = true}, "No Network", "", ""},
        {"Listing", {.body = "null"}, "Error", "Web Service Error", "Couldn't decode data from server"},
        {"Listing", {.status = 503, .body = "{}"}, "Error", "Web Service Error", "HTTP 503"},
        {"RequestUploads", Dev::Reply::Error("full", "No room."), "Error", "Web Service Error", "No room."},
        {"PUT /files", {.status = 403}, "Error", "Sync Error", "HTTP 403"},
    };
    laptop.Write("A.qmr", "a");
    for (const auto& failure : failures) {
        SCOPED_TRACE(failure.text);
        server.Answer(failure.request, failure.reply);
        EXPECT_FALSE(laptop.RunSync());
        EXPECT_EQ(laptop.DialogTitle(), failure.title);
        EXPECT_TRUE(laptop.Shows(failure.text));
        // Asking for a sync while the reason shows must not start one, or the reason would be gone
        // from the box at the check below.
        laptop.Do([&] { laptop.Engine().SyncNow(); });
        // The two waits enclose the four seconds: at 3,990 ms the reason still stands, at 4,010 ms
        // the engine is free again.
        laptop.Wait(3990);
        EXPECT_EQ(laptop.Status(), failure.reason);
        laptop.Wait(20);
        EXPECT_FALSE(laptop.Engine().IsBusy());
    }
}

TEST_F(Syncing, RequestsTimeOut) {
    laptop.Write("A.qmr", "a");
    for (const auto& [request, limit, reason] : {std::tuple("Listing", 30'000, "API Timeout"),
                                                 std::tuple("PUT /files", 60'000, "Transfer Timeout")}) {
        server.Inject(Dev::Fault::Stall, request);
        laptop.StartSync();
        WaitForRequest(request);
        // For the listing this stops at 29,900 ms of 30,000, where the run must still be going.
        // The further 100 ms below reach the limit.
        laptop.TheHost().SkipTime(limit - 100);
        laptop.StepFrames();
        EXPECT_FALSE(laptop.SyncEnded());
        laptop.Wait(100);
        EXPECT_EQ(laptop.Status(), reason);
        EXPECT_TRUE(laptop.Shows("Connection timed out."));
        // Without this the stall would outlast its pass, and the second pass could not get through
        // its listing to the upload.
        server.Release();
    }
}

TEST_F(Syncing, NothingOfACancelledRunActsLater) {
    laptop.Write("A.qmr", QByteArray(50'000, 'a'));
    // Cancelled before the hashing starts, and while a file is being hashed.
    for (const int frames : {1, 3}) {
        // With the workers held, no hash can be finished, so the cancellation falls at the chosen
        // frame whatever the speed of the machine. The workers are let go only after it, which
        // leaves a late result to turn up during the next run.
        laptop.TheHost().holdWorkers = true;
        laptop.StartSync();
        laptop.StepFrames(frames);
        laptop.Do([&] { laptop.Engine().ForceCancelSync(); });
        laptop.TheHost().holdWorkers = false;
        // From here on just the new run should be heard of: a second listing would come from the
        // cancelled one.
        server.ForgetRequests();
        EXPECT_TRUE(laptop.RunSync());
        // Further frames, in which a leftover of the cancelled run could still act.
        laptop.StepFrames(30);
        EXPECT_EQ(server.Requests("Listing").size(), 1);
        // The run above has hashed the file, and an unchanged one is not hashed again. New content
        // gives the second pass something to be cancelled in.
        laptop.Write("A.qmr", QByteArray(60'000, 'b'));
    }

    server.ForgetRequests();
    server.Inject(Dev::Fault::Stall, "Listing");
    laptop.StartSync();
    WaitForRequest("Listing");
    laptop.Do([&] { laptop.Engine().CancelSync("Canceled"); });
    // Beyond both time limits, 30 and 60 seconds, so a timer that survived the cancellation would
    // have fired.
    laptop.TheHost().SkipTime(61'000);
    laptop.StepFrames();
    EXPECT_FALSE(laptop.Shows("timed out"));
    EXPECT_FALSE(laptop.Engine().IsBusy());
}

TEST_F(Syncing, ARunThatLosesItsTokenEnds) {
    // The session goes once the run is under way, not before it. `FinishSync` waits for the end,
    // so a run that merely got stuck would not pass either.
    laptop.StartSync();
    laptop.Doc().preferences->SetEncryptedStore(QMRAccount::sessionKey, "");
    EXPECT_FALSE(laptop.FinishSync());
}

TEST_F(Syncing, AutomaticRunsWaitForTheirTimeAndDisturbNobody) {
    // Moves the clock on, tells whether a run has begun by itself, and waits for it to end, so
    // that the next call starts with an idle engine.
    const auto startsAfter = [&](qint64 seconds) {
        laptop.TheHost().SkipTime(seconds * 1000);
        laptop.StepFrames();
        const bool started = laptop.Engine().IsBusy();
        laptop.WaitUntil([&] { return !laptop.Engine().IsBusy(); });
        return started;
    };
    laptop.Wait(8000);
    ASSERT_TRUE(laptop.RunSync());
    laptop.Doc().preferences->Set(Pref::autoSync2, true);
    // The steps add up from the end of the last run. 295 seconds are too few. After 10 more, at
    // 305, a run is due, and only the open dialog holds it back; at 307 it is the inactive window.
    // The run is put off, not dropped: it starts 2 seconds later, once both are out of the way.
    EXPECT_FALSE(startsAfter(295));
    laptop.Do([&] { laptop.Doc().QuickAlert("Busy", "A dialog is open."); });
    EXPECT_FALSE(startsAfter(10));
    laptop.Do([&] { laptop.Doc().CloseDialog(); });
    laptop.Doc().activated = false;
    EXPECT_FALSE(startsAfter(2));
    laptop.Doc().activated = true;
    EXPECT_TRUE(startsAfter(2));

    laptop.SetSetting("apiBaseUrl", "");
    laptop.Start();
    laptop.Do([&] { laptop.Doc().CloseDialog(); });
    EXPECT_FALSE(startsAfter(1000));
    // A run that the user asks for fails and names the setting, where the automatic one kept
    // quiet.
    EXPECT_FALSE(laptop.RunSync());
    EXPECT_TRUE(laptop.Shows("apiBaseUrl"));
}

/// A synchronised scene is open in the editor, with an unsaved edit.
class OpenSceneSync : public Syncing {
protected:
    void SetUp() override {
        // Keeps the service's listing from being empty when a test removes the open scene there.
        // An empty listing deletes nothing on the device.
        server.PutFile("ann", "Other.qmr", "other");
        laptop.Do([&] {
            Document& doc = laptop.Doc();
            doc.CloseDialog();
            doc.DefaultDocument();
            doc.preferences->SetCurrentFilename(path, Realm::Docs);
            doc.SetEdited();
            doc.SetMajorMode(MajorMode::Editor);
        });
        ASSERT_TRUE(laptop.RunSync());
        saved = Stored()[path];
        // A path that is not in the store reads as empty bytes, so this also catches a scene that
        // was not uploaded.
        ASSERT_FALSE(saved.isEmpty());
        // The number marks the unsaved edit: tests look for 4321 in a file to tell whether the
        // edit got into it.
        laptop.Object("firstcharacter").SetX(4321);
        laptop.Doc().SetEdited();
    }

    const QString path = "My Scenes/Bar.qmr";
    // The scene as it was synced, without the edit that `SetUp` makes afterwards.
    QByteArray saved;
};

TEST_F(OpenSceneSync, AChangeElsewhereClosesItAndKeepsTheUnsavedWork) {
    // Takes the name that the rescued work would get first, so that it has to move on to Bar-1 and
    // leave this file alone.
    laptop.Write("Imported/Bar.qmr", "an earlier rescue");
    server.PutFile("ann", path, "theirs");
    ASSERT_TRUE(laptop.RunSync());
    EXPECT_EQ(laptop.DialogTitle(), "Scene Closed");
    EXPECT_TRUE(laptop.Shows("\"Imported/Bar-1\""));
    EXPECT_EQ(laptop.Doc().majorMode, MajorMode::Launcher);
    const SceneFiles scenes = laptop.Scenes();
    EXPECT_EQ(scenes[path], "theirs");
    EXPECT_EQ(scenes["Imported/Bar.qmr"], "an earlier rescue");
    EXPECT_TRUE(scenes["Imported/Bar-1.qmr"].contains("4321"));
    laptop.Wait(1500);
    laptop.KeepScreenshot("sync-scene-closed");
}

TEST_F(OpenSceneSync, WithoutUnsavedWorkNothingIsImported) {
    // In the editor the scene closes before the user's eyes; on the home screen nothing is said of it.
    for (const MajorMode mode : {MajorMode::Editor, MajorMode::Launcher}) {
        SCOPED_TRACE(int(mode));
        laptop.Do([&] {
            Document& doc = laptop.Doc();
            // The first pass ends with no current file, so each pass names it again before saving.
            doc.preferences->SetCurrentFilename(path, Realm::Docs);
            doc.SetMajorMode(MajorMode::Editor);
            ASSERT_TRUE(doc.SaveDocument());
            doc.SetMajorMode(mode);
        });
        const QByteArray mine = laptop.Scenes()[path];
        // Both sides have changed since the last run, and the later time wins. 100 seconds ahead
        // of the present makes the service's copy newer than the one just saved.
        server.PutFile("ann", path, "theirs " + QByteArray::number(int(mode)),
                       QDateTime::currentSecsSinceEpoch() + 100);
        ASSERT_TRUE(laptop.RunSync());
        EXPECT_TRUE(laptop.Doc().preferences->IsNoFile());
        EXPECT_EQ(laptop.Scenes()[path], "theirs " + QByteArray::number(int(mode)));
        EXPECT_FALSE(QFileInfo::exists(laptop.PathOf("Imported/Bar.qmr")));
        if (mode == MajorMode::Editor) {
            EXPECT_EQ(laptop.DialogTitle(), "Scene Closed");
            EXPECT_FALSE(laptop.Shows("unsaved work"));
            laptop.Do([&] { laptop.Doc().CloseDialog(); });
            laptop.TheHost().SkipTime(6000);
        }
        // The saved work loses like any other copy.
        laptop.StepFrames(2);
        EXPECT_TRUE(laptop.Shows("Sync kept your copy of Bar in the Trash"));
        // Looks for the content and not the path, as the trash may keep a copy under another name.
        EXPECT_TRUE(laptop.Trash().values().contains(mine));
        // Leaves the document marked as edited, as `SetUp` did, for the second pass.
        laptop.Do([&] { laptop.Doc().SetEdited(); });
    }
}

TEST_F(OpenSceneSync, ItStaysOpenWhenTheUnsavedWorkCannotBeKept) {
    QDir(laptop.PathOf("Imported")).removeRecursively();
    // A plain file of that name keeps the folder from being made, so the rescue has nowhere to go.
    // The run still completes, but must leave both the open document and its file as they are.
    laptop.Write("Imported", "a file in the folder's way");
    server.PutFile("ann", path, "theirs");
    ASSERT_TRUE(laptop.RunSync());
    EXPECT_EQ(laptop.DialogTitle(), "");
    EXPECT_EQ(laptop.Doc().preferences->CurrentFilename(), path);
    EXPECT_TRUE(laptop.Doc().GetEdited());
    EXPECT_EQ(laptop.Scenes()[path], saved);
}

TEST_F(OpenSceneSync, OpeningItDuringItsDownloadIsNoticed) {
    Preferences& preferences = *laptop.Doc().preferences;
    // The run starts with no scene open, though the edited document is still in memory. Putting
    // the name back during the download stands for the user opening the scene. Had the run looked
    // for an open scene only at its start, the edit would be lost.
    preferences.Set(Pref::currentFilename, "");
    server.PutFile("ann", path, "theirs");
    server.ForgetRequests();
    server.Inject(Dev::Fault::Stall, "GET /files");
    laptop.StartSync();
    WaitForRequest("GET /files");
    preferences.Set(Pref::currentFilename, path);
    server.Release();
    ASSERT_TRUE(laptop.FinishSync());
    EXPECT_EQ(laptop.Scenes()[path], "theirs");
    EXPECT_TRUE(laptop.Scenes()["Imported/Bar.qmr"].contains("4321"));
}

TEST_F(OpenSceneSync, ADeletionElsewhereTakesTheUnsavedWorkAlongToTheTrash) {
    server.RemoveFile("ann", path);
    ASSERT_TRUE(laptop.RunSync());
    EXPECT_TRUE(laptop.Doc().preferences->IsNoFile());
    EXPECT_FALSE(laptop.Scenes().contains(path));
    // The file on the disk did not have this edit, so the open work must have been written before
    // the move to the trash.
    EXPECT_TRUE(laptop.Trash()[path].contains("4321"));
}

// The device has a scene that the service does not have yet when the user asks to quit.
class Quitting : public Syncing {
protected:
    void SetUp() override { laptop.Write("A.qmr", "one", 1000); }

    void AskToQuit() {
        laptop.Do([&] { laptop.Doc().GracefulExit(); });
        laptop.Wait(500);
    }
    // A quit may have to wait for a run, so this lets the run end and then gives the quit 150 ms
    // to follow. With no run going it returns after those 150 ms.
    bool Quits() {
        laptop.WaitUntil([&] { return !laptop.Engine().IsBusy(); });
        laptop.Wait(150);
        return laptop.TheHost().hasQuit;
    }
};

TEST_F(Quitting, UnsyncedChangesAreOfferedASync) {
    AskToQuit();
    EXPECT_EQ(laptop.DialogTitle(), "Unsynced Changes");
    laptop.Choose("Cancel");
    EXPECT_FALSE(Quits());

    AskToQuit();
    laptop.Choose("Sync Now");
    EXPECT_TRUE(laptop.Shows("Syncing before quitting..."));
    EXPECT_TRUE(Quits());
    EXPECT_EQ(Stored()["A.qmr"], "one");

    // Everything is synced now, so the program quits without a question. An open question would
    // make `Quits` false.
    laptop.Start();
    AskToQuit();
    EXPECT_TRUE(Quits());

    laptop.Start();
    // A deletion that the service has not heard of counts as an unsynced change too.
    laptop.Remove("A.qmr");
    AskToQuit();
    laptop.Choose("Quit");
    EXPECT_TRUE(Quits());
}

TEST_F(Quitting, CancellingTheSyncAsksAgain) {
    AskToQuit();
    laptop.Choose("Sync Now");
    laptop.Tap({5, 5});
    laptop.Choose("Cancel");
    EXPECT_EQ(laptop.Status(), "Canceled");
    EXPECT_TRUE(laptop.Shows("Sync did not run!"));
    laptop.KeepScreenshot("sync-canceled");
    // The first "Cancel" stopped the run; this one answers the question that came back, and keeps
    // the program open.
    laptop.Choose("Cancel");

    // While the reason still shows.
    AskToQuit();
    EXPECT_TRUE(laptop.Shows("Waiting for sync to finish..."));
    // The engine counts as busy while "Canceled" shows, so the quit waits out those four seconds
    // and then asks again.
    laptop.Wait(4000);
    EXPECT_TRUE(laptop.Shows("Sync did not run!"));
    EXPECT_FALSE(Quits());
    laptop.Choose("Quit");
    EXPECT_TRUE(Quits());
}

TEST_F(Quitting, ARunningSyncIsWaitedFor) {
    laptop.StartSync();
    AskToQuit();
    EXPECT_TRUE(laptop.Shows("Waiting for sync to finish..."));
    // Escape puts the box away; it does not force the quit.
    laptop.PressKey(Qt::Key_Escape);
    laptop.Wait(200);
    EXPECT_FALSE(laptop.Shows("Waiting for sync to finish..."));
    EXPECT_FALSE(laptop.TheHost().hasQuit);
    // The wish to quit outlives its box: the program quits when the run has ended.
    EXPECT_TRUE(Quits());
    EXPECT_EQ(Stored()["A.qmr"], "one");
}

/// Four scenes are about to be deleted on the device.
class DecidedCommands : public Syncing {
protected:
    void SetUp() override {
        for (const char* name : {"A.qmr", "B.qmr", "C.qmr"})
            Plan(name);
        // Three deletions pass without a question. The fourth, planned next, is the one that makes
        // `SyncApproval` ask.
        EXPECT_TRUE(laptop.Engine().SyncApproval());
        Plan("D.qmr");
    }

    // Stores a deletion as already decided, next to the file it is about, so that no listing is
    // needed to bring it about.
    void Plan(const QString& path) {
        laptop.Write(path, "scene");
        laptop.Engine().WriteRecord({.path = path,
                                     .pathAllCase = path,
                                     .localNewPresent = true,
                                     .command = SyncCommand::DeleteLocal});
    }

    // `SyncApproval` returns false when it has to ask, and the button then decides what happens.
    // The wait covers the run that an answer may start.
    void Answer(const QString& button) {
        laptop.Do([&] { EXPECT_FALSE(laptop.Engine().SyncApproval()); });
        laptop.Settle();
        EXPECT_TRUE(laptop.Shows("DELETE FROM LOCAL"));
        laptop.KeepScreenshot("sync-approval");
        laptop.Choose(button);
        laptop.WaitUntil([&] { return !laptop.Engine().IsBusy(); });
    }
};

TEST_F(DecidedCommands, NeedApproval) {
    Answer("Cancel");
    EXPECT_EQ(laptop.Scenes().size(), 4);
    // The question comes a second time because "Cancel" keeps the decided commands.
    Answer("Approve");
    EXPECT_EQ(laptop.Trash(),
              (SceneFiles{{"A.qmr", "scene"}, {"B.qmr", "scene"}, {"C.qmr", "scene"}, {"D.qmr", "scene"}}));
}

TEST_F(DecidedCommands, GiveWayToASafeSync) {
    Answer("Safe Sync");
    EXPECT_EQ(laptop.Scenes().size(), 4);
    // Instead of being deleted here, the four scenes are uploaded.
    EXPECT_EQ(Stored(), laptop.Scenes());
}

TEST_F(DecidedCommands, CanBeCarriedOutOneByOne) {
    // This way asks for no approval, although there are four deletions. They take at most eight
    // frames together, and their records go with them.
    laptop.Do([&] { laptop.Engine().ExecuteSyncOld(); });
    EXPECT_EQ(laptop.Status(), "A");
    laptop.StepFrames(8);
    EXPECT_FALSE(laptop.Engine().IsBusy());
    EXPECT_THAT(laptop.Scenes(), IsEmpty());
    EXPECT_EQ(laptop.Trash(),
              (SceneFiles{{"A.qmr", "scene"}, {"B.qmr", "scene"}, {"C.qmr", "scene"}, {"D.qmr", "scene"}}));
    EXPECT_THAT(laptop.Engine().Database().AllRecords(), IsEmpty());
}

} // namespace
