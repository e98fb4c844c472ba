/*
 * Drives the whole editor through saving, quitting and crashing, and checks what ends up on disk
 * and what the user is told. The first fixture edits the scene by dragging a figure and looks for
 * the saved file after simulated waits. The second builds on it: it lets an exception escape
 * inside the running program, then follows the crash dialog, the recovery copy and the report sent
 * to a local HTTP server. Settings and server routes have to be in place before the editor starts.
 */
#include "Core/FileEssentials.h"
#include "Core/Preferences.h"
#include "Core/ScreenInteraction.h"
#include "Dialog/DialogBox.h"
#include "Objects/CanvasObject.h"
#include "Platform/Clock.h"
#include "Platform/SafeFile.h"
#include "Platform/Window.h"
#include "Time/TimeSlices.h"
#include "support/Editor.h"
#include "support/LoopbackServer.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTextBrowser>

#include <future>

using namespace testing;

namespace {

class Lifecycle : public Editor {
protected:
    QString ScenePath() const { return HomePath("Documents/Plotvane Scenes/Untitled Scene.qmr"); }
    bool IsSaved() const { return QFileInfo(ScenePath()).isFile(); }
    // The drag moves the figure from Y 0 to Y 100, so a reloaded scene that still has the edit
    // shows a Y of 100.
    void Edit() {
        Select("firstcharacter");
        Drag(PointOn("firstcharacter"), PointOn("firstcharacter") + QPointF(0, 100));
    }
    void CloseWindow() {
        Do([&] { TheHost().GetWindow().closing.Emit(); });
    }
};

TEST_F(Lifecycle, AnEditIsSavedOnlyOnceTheUserHasBeenIdleForFourSeconds) {
    Edit();
    Wait(3000);
    // Moving the pointer counts as activity and restarts the idle time. After the next wait 6.9
    // seconds have passed since the edit but only 3.9 since this move, so nothing may be saved
    // yet.
    MoveTo({10, 10});
    Wait(3900);
    EXPECT_FALSE(IsSaved());
    Wait(1200);
    EXPECT_TRUE(IsSaved());
}

TEST_F(Lifecycle, LeavingTheEditorSavesAndPausesWhileForceCloseDropsTheEdits) {
    Edit();
    Do([&] { Doc().ForceClose(); });
    Wait(6000);
    EXPECT_FALSE(IsSaved());
    // The forced close leaves the program without a scene, which this call reports along with the
    // dialog.
    Do([&] { EXPECT_TRUE(Doc().AutoNoFile()); });
    EXPECT_EQ(DialogTitle(), "No Scene File");

    StartEditor();
    Edit();
    // Leaving has to bring the timeline back from Edit to Pause, so it is put in Edit first.
    Do([&] { Doc().timeSlices->ChangeTimelineMode(TimelineMode::Edit); });
    PressKey(Qt::Key_Back);
    EXPECT_TRUE(IsSaved());
    EXPECT_EQ(Doc().timeSlices->GetTimelineMode(), TimelineMode::Pause);
}

TEST_F(Lifecycle, ClosingTheWindowSavesAndQuitsAMomentLater) {
    Edit();
    CloseWindow();
    EXPECT_TRUE(IsSaved());
    // The save is finished when the closing signal returns, but the quit itself comes later.
    EXPECT_FALSE(TheHost().hasQuit);
    Wait(100);
    EXPECT_TRUE(TheHost().hasQuit);

    // A second start reads the scene from disk, which shows that the file holds the edit and not
    // just that it exists.
    Start();
    EXPECT_EQ(Object("firstcharacter").Y(), 100);
}

TEST_F(Lifecycle, AQuitWhoseSaveFailsSaysSoAndCanBeCancelled) {
    Edit();
    // A folder that occupies the scene's own path makes the save fail.
    ASSERT_TRUE(QDir().mkdir(ScenePath()));
    CloseWindow();
    EXPECT_EQ(DialogTitle(), "Scene Not Saved");
    KeepScreenshot("quit-unsaved");
    Choose("Cancel");
    EXPECT_FALSE(TheHost().hasQuit);
    // The scene must still count as edited after the cancel, or the next close would quit without
    // asking.
    EXPECT_TRUE(Doc().GetEdited());

    CloseWindow();
    Choose("Quit Anyway");
    EXPECT_TRUE(TheHost().hasQuit);
}

class CrashReport : public Lifecycle {
protected:
    // Replaces the inherited set-up, so the tests here start the editor themselves once they have
    // chosen a device or prepared the service.
    void SetUp() override { expectUncaughtErrors = true; }

    // The exception is thrown from a task posted to the clock, so it surfaces inside the program's
    // own loop and not in the test body. StepFrames gives that task its turn. The tags in the
    // message let later checks tell text from markup.
    void Crash() {
        TheHost().GetClock().Post(TheHost().Bind([] { throw std::out_of_range("no <b>such</b> step"); }));
        StepFrames();
    }

    void StartWithService(const httplib::Server::Handler& handler) {
        server.http.Post("/api/feeds/v1/Telemetry/SimpleCrashReport", handler);
        SetSetting("apiBaseUrl", server.Start());
        StartEditor();
    }

    // findChild returns null when there is no text browser, so call this only while a dialog that
    // contains one is open.
    std::string ShownReport() const {
        return TheHost().GetWindow().NativeWidget().findChild<QTextBrowser*>()->toPlainText().toStdString();
    }

    // Carries the request from the server's handler to the test. It can be set once, so a test may
    // send one report. Members are destroyed in reverse order, so the server goes before the
    // promise that its handler refers to.
    std::promise<httplib::Request> received;
    LoopbackServer server;
};

TEST_F(CrashReport, AnErrorKeepsACopyAndStopsSavingUntilTheBannerReloadsTheScene) {
    StartEditor();
    Edit();
    // Long enough for the idle save, so there is a file on disk for the recovery copy to match.
    Wait(5100);
    const auto saved = SafeFile::Read(ScenePath());
    ASSERT_TRUE(saved);

    Crash();
    // A second error must not add another recovery copy.
    Crash();
    EXPECT_EQ(DialogTitle(), "Crash Report");
    ASSERT_THAT(Doc().files->GetRecoveryFileObjects(), SizeIs(1));
    EXPECT_EQ(SafeFile::Read(Doc().files->recoveryFiles[0]), saved);
    KeepScreenshot("crash-report");
    Choose("Cancel");
    Edit();
    Wait(5100);
    EXPECT_EQ(SafeFile::Read(ScenePath()), saved);

    Tap(*Doc().autoSaveBanner);
    EXPECT_EQ(DialogTitle(), "Reload Scene");
    KeepScreenshot("reload-scene");
    Choose("OK");
    // The reload drops the drag made after the crash. Had it been kept, Y would be beyond 100.
    EXPECT_EQ(Object("firstcharacter").Y(), 100);
    EXPECT_FALSE(Shows("Saving is disabled"));
    Edit();
    Wait(5100);
    EXPECT_NE(SafeFile::Read(ScenePath()), saved);
}

TEST_F(CrashReport, ClosingTheDialogUnansweredCountsAsCancel) {
    StartEditor(Device::Phone());
    Crash();
    Settle();
    KeepScreenshot("crash-report-phone");
    PressKey(Qt::Key_Menu);
    ASSERT_EQ(DialogTitle(), "");
    // Closing the dialog does not silence later errors: the dialog comes back, but the banner is
    // not added a second time.
    Crash();
    EXPECT_EQ(DialogTitle(), "Crash Report");
    EXPECT_THAT(VisibleTexts().filter("Saving is disabled"), SizeIs(1));
}

TEST_F(CrashReport, TheReportReachesTheServiceWithoutTheEncryptedEntries) {
    SetSetting("submitMagic", "0123456789abcdef");
    StartWithService(
        [&](const httplib::Request& request, httplib::Response&) { received.set_value(request); });
    Doc().preferences->SetEncryptedStore("appSession", "secret");
    Doc().preferences->Set(Pref::emailAddress, "dp@example.org");
    Select("firstcharacter");
    Crash();
    Type("I tapped.");
    Choose("Submit Report");
    EXPECT_TRUE(Doc().screen->IsSpinnerShown());
    KeepScreenshot("spinner");
    WaitUntil([&] { return DialogTitle() == "Report Submitted"; });
    EXPECT_FALSE(Doc().screen->IsSpinnerShown());

    const httplib::Request request = received.get_future().get();
    EXPECT_EQ(request.get_header_value("Content-Type"), "application/json");
    QJsonObject body = QJsonDocument::fromJson(QByteArray::fromStdString(request.body)).object();
    // take removes the report from the body, so this long text is matched by its parts and the
    // remaining fields can be compared exactly. The names of encrypted entries start with "a_",
    // hence the last matcher.
    EXPECT_THAT(body.take("report").toString().toStdString(),
                AllOf(StartsWith("Error #-1: std::out_of_range: no <b>such</b> step\n\nStack Report:\n\n"
                                 "GlobalError::UncaughtErrorHandler\n"),
                      HasSubstr("\nCanvas::Tap\n"), HasSubstr("Logging History:"),
                      HasSubstr("<PlotvanePreferences>"), Not(HasSubstr("<a_"))));
    const QJsonObject expected{{"appCode", "PV"},
                               {"appName", "Plotvane"},
                               {"version", Document::VersionInfo()},
                               {"platform", "WINDOWS"},
                               {"userKey", "Not Signed In"},
                               {"description", "I tapped."},
                               {"submitMagic", "0123456789abcdef"},
                               {"emailAddress", "dp@example.org"}};
    // QJsonObject keeps its keys sorted, so the order in which the fields were sent does not
    // matter.
    EXPECT_EQ(QJsonDocument(body).toJson(), QJsonDocument(expected).toJson());
}

TEST_F(CrashReport, ARefusedReportIsShownForCopyingWithItsMarkupAsText) {
    StartWithService([](const httplib::Request&, httplib::Response& response) {
        response.status = 500;
        response.set_content(R"({"errorMessage": "<i>Full</i>"})", "application/json");
    });
    Crash();
    Choose("Submit Report");
    WaitUntil([&] { return DialogTitle() == "Error Report"; });
    // toPlainText would drop tags that had been taken as markup, so finding them here proves that
    // they were shown as text.
    EXPECT_THAT(ShownReport(),
                AllOf(HasSubstr("<i>Full</i>"), HasSubstr("<b>such</b>"), HasSubstr("<userKey>")));
    KeepScreenshot("error-report");
}

TEST_F(CrashReport, WithoutAnAddressTheUserLearnsWhereToSetOne) {
    StartEditor();
    Crash();
    Choose("Submit Report");
    ASSERT_EQ(DialogTitle(), "Error Report");
    EXPECT_THAT(ShownReport(), AllOf(HasSubstr("apiBaseUrl"), HasSubstr("settings.ini")));
}

} // namespace
