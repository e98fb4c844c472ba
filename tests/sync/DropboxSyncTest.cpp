/*
 * Runs the program's Dropbox back-end through its own dialogs against a small server on loopback.
 * DropboxSetup starts the program with its settings pointing there and opens the back-end;
 * DropboxSync signs in on top of that. The sync tests change files on this side with Save and on
 * the other with the server's Put and Remove, run SyncNow, and compare Local with Remote. SyncNow
 * forgets earlier requests first, so a check of the requests after it concerns the latest run.
 */
#include "Sync/Dropbox/Dropbox.h"

#include "Core/FileEssentials.h"
#include "Core/Preferences.h"
#include "Core/ScreenInteraction.h"
#include "Dialog/DialogBox.h"
#include "Sync/Sync.h"
#include "devserver/DevServer.h"
#include "support/Editor.h"
#include "sync/DropboxStandIn.h"

using namespace testing;
using Dev::Reply;

namespace {

const QString syncFolder = "Plotvane/Scene Sync Folder/";

class DropboxSetup : public Program, public Owner {
protected:
    void SetUp() override {
        server.Configure(*this);
        Start();
        SelectDropbox();
    }

    void SelectDropbox() {
        Do([&] {
            Doc().preferences->Set(Pref::syncProvider, Dropbox::preferenceValue);
            Doc().preferences->Set(Pref::autoSync2, false);
            Doc().sync->OpenSyncProvider(Share(Create<Dropbox>(Doc())));
        });
    }

    void OpenSetup() {
        Do([&] { Doc().sync->SyncSetup(DialogBox::Open(Doc(), "Sync Setup", 300, Modality::Modeless)); });
        Settle();
    }

    void BeginSignIn(const QString& name = "Ann Lee") {
        OpenSetup();
        Retype(name);
        Choose("Sign In...");
    }

    void AskRelay(const QString& button = "OK") {
        Choose(button);
        WaitUntil([&] { return !Doc().screen->IsSpinnerShown(); });
        Settle();
    }

    bool IsSignedIn() const { return Doc().sync->IsSyncProviderAuthorized(); }

    DropboxStandIn server;
};

TEST_F(DropboxSetup, SigningInNeedsANameAndTheUsersConsent) {
    BeginSignIn(" /A: ");
    EXPECT_EQ(DialogTitle(), "Collaboration Name");
    EXPECT_THAT(TheHost().openedUrls, IsEmpty());
    Choose("OK");

    BeginSignIn(" Ann: Lee/ ");
    // This reply serves one request. The first try gets status 0 and is told to select Allow; the
    // second reaches the server's own relay and succeeds, with no new sign-in begun in between.
    server.Answer("retrieve", Reply::Json({{"status", 0}}));
    AskRelay();
    EXPECT_TRUE(Shows("Please select Allow"));
    AskRelay();
    EXPECT_EQ(DialogTitle(), "Success");
    EXPECT_EQ(TheHost().openedUrls.value(0).query(), "state=" + server.Requests().last().Query()["state"]);

    OpenSetup();
    EXPECT_TRUE(Shows("\"Ann Lee\""));
    Choose("Sign Out");
    EXPECT_FALSE(IsSignedIn());
    OpenSetup();
    KeepScreenshot("dropbox-sign-in");
    EXPECT_EQ(Dialog().Items<MenuTextBox>().at(0)->Text(), "Ann Lee");
}

TEST_F(DropboxSetup, OnlyAnAnswerOfTheRelayOrTenMinutesEndASignIn) {
    const struct {
        Reply reply;
        QString title;
        bool goesOn;
    } cases[] = {
        {Reply::Json({{"status", 50}}), "Canceled", false},
        {Reply::Json({{"error", "x"}, {"errorDescription", "No."}}), "Error", false},
        {Reply::Json({{"status", 100}}), "Error", true},
        {{.body = "<html>"}, "Error", true},
        {{.status = 502}, "Failure", true},
    };
    bool inProgress = false;
    // The first two replies end the sign-in, so the second and third cases begin a new one with
    // OK. The third leaves it open, and the last two carry on with it through Finish.
    for (const auto& each : cases) {
        server.Answer("retrieve", each.reply);
        if (!inProgress)
            BeginSignIn();
        AskRelay(inProgress ? "Finish" : "OK");
        EXPECT_EQ(DialogTitle(), each.title);
        OpenSetup();
        inProgress = Shows("in the process of setting up");
        ASSERT_EQ(inProgress, each.goesOn);
    }

    // 600,000 ms are ten minutes. The sign-in that the last case left open runs out by time alone,
    // as no reply is set for it here.
    TheHost().SkipTime(600'000);
    Choose("Finish");
    EXPECT_EQ(DialogTitle(), "Session Expired");
    EXPECT_FALSE(IsSignedIn());
}

/// Signed in through the relay, so with a token that came after the back-end was opened.
class DropboxSync : public DropboxSetup {
protected:
    void SetUp() override {
        DropboxSetup::SetUp();
        BeginSignIn();
        AskRelay();
        Choose("OK");
    }

    QString LocalPath(const QString& path) const { return Doc().files->documentsRoot + '/' + path; }
    QByteArray Local(const QString& path) const { return SafeFile::Read(LocalPath(path)).value_or("absent"); }
    QByteArray Remote(const QString& path) const { return server.Files().value(syncFolder + path, "absent"); }

    // Each save is dated one second after the one before, starting at 1,700,000,001. "first" and
    // "local" have five bytes each, so the size would not show such an edit, but the time does.
    void Save(const QString& path, const QByteArray& content) {
        QDir().mkpath(QFileInfo(LocalPath(path)).path());
        ASSERT_FALSE(SafeFile::Write(LocalPath(path), content));
        QFile file(LocalPath(path));
        ASSERT_TRUE(file.open(QFile::ReadWrite) &&
                    file.setFileTime(QDateTime::fromSecsSinceEpoch(++saveTime), QFile::FileModificationTime));
    }

    /// Whether the run completed.
    bool SyncNow() {
        // A run leaves the engine busy for some four seconds after its end, and a new one has to
        // wait for that.
        Wait(Doc().sync->IsBusy() ? 4100 : 0);
        server.ForgetRequests();
        std::optional<bool> completed;
        Do([&] {
            Doc().sync->SyncNowWithCallback({}, Bind([&] { completed = true; }),
                                            Bind([&] { completed = false; }));
        });
        WaitUntil([&] { return completed.has_value(); });
        return *completed;
    }

    QStringList SceneTransfers() const {
        QStringList lines;
        for (const Dev::Request& request : server.Requests(".qmr"))
            lines << request.Line();
        return lines;
    }

    void ScanForSharedFolders() {
        Do([&] { Doc().sync->LoadDropboxShareMarkers(); });
        WaitUntil([&] { return !Shows("Scanning for received"); });
        Settle();
    }

    qint64 saveTime = 1'700'000'000;
};

TEST_F(DropboxSync, ARunCarriesEveryKindOfChangeAndTheNextMovesNothing) {
    // The question mark would begin the query if this name went into an address unescaped.
    for (const char* name : {"a.qmr", "b.qmr", "c.qmr", "Act 1/d?.qmr"})
        Save(name, "first");
    ASSERT_TRUE(SyncNow());
    EXPECT_EQ(Remote("Act 1/d?.qmr"), "first");

    // One kind of change for each scene: a is edited here and b there, c is deleted here and d?
    // there, e is new there, and same.qmr appears on both sides with equal content.
    Save("a.qmr", "local");
    server.Put(syncFolder + "b.qmr", "other");
    QFile::remove(LocalPath("c.qmr"));
    server.Remove(syncFolder + "Act 1/d?.qmr");
    server.Put(syncFolder + "Act 2/Bar/e.qmr", "new there");
    Save("same.qmr", "on both");
    server.Put(syncFolder + "same.qmr", "on both");
    ASSERT_TRUE(SyncNow());
    EXPECT_EQ(Remote("a.qmr"), "local");
    EXPECT_EQ(Local("b.qmr"), "other");
    EXPECT_EQ(Remote("c.qmr"), "absent");
    EXPECT_EQ(Local("Trash/Act 1/d?.qmr"), "first");
    EXPECT_EQ(Local("Act 2/Bar/e.qmr"), "new there");
    EXPECT_THAT(server.Requests("same.qmr"), IsEmpty());

    // The folder markers are awaited apart from the run. One sent later would count among the
    // requests of the next run, which must have none of this kind.
    WaitUntil(
        [&] { return Remote("Act 2/.plotvane") != "absent" && Remote("Act 2/Bar/.plotvane") != "absent"; });
    EXPECT_EQ(Remote(".plotvane"), "absent");
    ASSERT_TRUE(SyncNow());
    EXPECT_THAT(server.Requests("/1/"), IsEmpty());

    Save("b.qmr", "mine!");
    ASSERT_TRUE(SyncNow());
    EXPECT_EQ(Remote("b.qmr"), "mine!");
}

TEST_F(DropboxSync, AnEmptyOrFailedListingDeletesAndOverwritesNothing) {
    Save("a.qmr", "first");
    Save("Act 1/b.qmr", "first");
    ASSERT_TRUE(SyncNow());

    const Reply notFound = Reply::Json({{"error_summary", "path/not_found/"}}, 409);
    for (const Reply& reply :
         {Reply{.status = 500}, Reply{}, Reply::Json({}), Reply{.body = "{}", .cut = true}, notFound}) {
        // The sync folder itself is listed, and only its subfolder fails.
        server.Answer("list_folder", Reply{.body = R"({"entries": [{".tag": "folder", "name": "Act 1"},
                                                                   {".tag": "file", "name": "z.qmr"}]})"});
        // Replies to one pattern are used in order, so this one goes to the listing of Act 1. The
        // first listing lacks a.qmr and has a z.qmr: a run that acted on it alone would drop the
        // one and fetch the other.
        server.Answer("list_folder", reply);
        EXPECT_FALSE(SyncNow());
        EXPECT_THAT(SceneTransfers(), IsEmpty());
    }
    // These replies are well formed but show no scene. The run completes and still takes nothing
    // as deleted. A run on the true listing precedes each, so both meet scenes in step.
    for (const Reply& reply :
         {notFound, Reply{.body = R"({"entries": [{".tag": "file", "name": "notes.txt"}]})"}}) {
        ASSERT_TRUE(SyncNow());
        server.Answer("list_folder", reply);
        EXPECT_TRUE(SyncNow());
    }
    EXPECT_EQ(Local("a.qmr"), "first");
    EXPECT_EQ(Local("Act 1/b.qmr"), "first");
}

TEST_F(DropboxSync, AFailedDeletionIsTriedAgainAndOneThatFindsNothingIsDone) {
    Save("a.qmr", "first");
    ASSERT_TRUE(SyncNow());
    QFile::remove(LocalPath("a.qmr"));

    server.Answer("delete", {.status = 500});
    EXPECT_FALSE(SyncNow());
    EXPECT_TRUE(Shows("File Transfer Failure"));
    // The server deletes the scene but its answer is lost, so the deletion still counts as undone.
    // The next run asks once more, finds nothing there, and completes.
    server.LoseReply("delete");
    EXPECT_FALSE(SyncNow());
    EXPECT_TRUE(Shows("No Network"));
    EXPECT_TRUE(SyncNow());
    EXPECT_EQ(server.Requests("delete").size(), 1);
    EXPECT_EQ(Local("a.qmr"), "absent");
}

TEST_F(DropboxSync, AFailedTransferCostsNoEdit) {
    Save("a.qmr", "first");
    ASSERT_TRUE(SyncNow());

    Save("a.qmr", "second");
    server.Answer("files_put", {.status = 507});
    EXPECT_FALSE(SyncNow());
    // The upload arrives and only its answer is lost: the service now holds "second" without the
    // device knowing. The third edit has to replace that copy, not lose to it.
    server.LoseReply("files_put");
    EXPECT_FALSE(SyncNow());
    Save("a.qmr", "third");
    EXPECT_TRUE(SyncNow());
    EXPECT_EQ(Remote("a.qmr"), "third");

    server.Put(syncFolder + "a.qmr", "fourth");
    // "fourth" has six bytes. So has the error text, which only its status gives away. The other
    // two bodies are too short: such a run completes but leaves the local scene alone, and the
    // next one fetches it.
    const std::pair<Reply, bool> downloads[] = {
        {{.status = 404, .body = "errors"}, false}, {{.body = ""}, true}, {{.body = "four"}, true}};
    for (const auto& [reply, completes] : downloads) {
        server.Answer("GET /1/files", reply);
        EXPECT_EQ(SyncNow(), completes);
        EXPECT_EQ(Local("a.qmr"), "third");
    }
    EXPECT_TRUE(SyncNow());
    EXPECT_EQ(Local("a.qmr"), "fourth");
}

TEST_F(DropboxSync, ARefusedTokenEndsTheRunAndSignsOut) {
    server.Answer("list_folder", {.status = 401});
    EXPECT_FALSE(SyncNow());
    EXPECT_TRUE(Shows("You will need to sign in again."));
    EXPECT_FALSE(IsSignedIn());
    EXPECT_EQ(Local("syncid.txt"), "absent");
}

TEST_F(DropboxSync, SilenceEndsTheRunAfterTwentySeconds) {
    DevServer silent;
    silent.Inject(Dev::Fault::Stall, "");
    SetSetting("dropboxApiV2Host", silent.Url());
    Start();
    SelectDropbox();
    Do([&] { Doc().sync->SyncNow(); });
    WaitUntil([&] { return !silent.Requests().isEmpty(); });

    // Nothing shows after 19,000 ms, and the message is there 1,100 ms later, so the limit lies
    // between the two. The wait is counted from the arrival of the request.
    Wait(19'000);
    EXPECT_EQ(DialogTitle(), "");
    Wait(1100);
    EXPECT_TRUE(Shows("The Dropbox operation timed out."));
    Wait(4100);
    EXPECT_FALSE(Doc().sync->IsBusy());
}

TEST_F(DropboxSync, MarkedFoldersThatAreNotReceivedYetAreOfferedAndMoved) {
    ScanForSharedFolders();
    EXPECT_EQ(DialogTitle(), "No Folders Found");

    // Old is marked too but has a namesake under Shared With Me, so it counts as received. Photos
    // has no marker, and the request for Taxes fails, which must not end the scan.
    for (const char* folder : {"Pilot", "Short", "Old"})
        server.Put(QString(folder) + "/.plotvane", "marker");
    server.Put(syncFolder + "Shared With Me/Old/.plotvane", "marker");
    server.Put("Photos/cat.jpg", "cat");
    server.Put("Taxes/2026.pdf", "tax");
    server.Answer("Taxes", {.status = 500});
    ScanForSharedFolders();
    KeepScreenshot("dropbox-receive");
    EXPECT_THAT(Rows(),
                AllOf(IsSupersetOf({"Pilot", "Short"}), Not(Contains(AnyOf("Old", "Photos", "Taxes")))));
    EXPECT_FALSE(Doc().sync->IsBusy());

    Choose("Short");
    Choose("Receive");
    WaitUntil([&] { return Remote("Shared With Me/Short/.plotvane") == "marker"; });
    EXPECT_EQ(server.Requests("move").size(), 1);

    server.LoseReply("metadata");
    ScanForSharedFolders();
    EXPECT_TRUE(Shows("No network connection!"));
}

} // namespace
