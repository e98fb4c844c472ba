/*
 * Starts the program on simulated machines and checks what a user or the next start would find:
 * the launch screen, the crash marker, the log, the measures and the window layout. The Startup
 * tests choose their own device and moment of starting, and some start several times because one
 * run leaves files in the settings folder that the next run reads. The Editor tests begin with a
 * scene already open. Frames are stepped by hand wherever the exact frame matters, so the step
 * counts within a test build on one another.
 */
#include "BottomBar/BottomBar.h"
#include "Canvas/Canvas.h"
#include "Core/FileEssentials.h"
#include "Core/Logging.h"
#include "Core/ScreenInteraction.h"
#include "Core/StackTrace.h"
#include "Objects/Character.h"
#include "Platform/Display/Stage.h"
#include "Platform/SafeFile.h"
#include "Platform/Window.h"
#include "SidePanels/ShotList.h"
#include "support/Editor.h"

#include <sys/stat.h>

using namespace testing;

namespace {

using Startup = Program;

// The steps add up: 1 + 1 + 15 makes seventeen frames, after which the marker must still exist,
// and one more reaches the eighteenth. Launching and deleting the marker belong to the same frame,
// so a start that breaks off earlier leaves the marker behind.
TEST_F(Startup, TheLaunchScreenStartsOnFrameEighteenAndEndsTheCrashWatch) {
    const QString marker = HomePath("Settings/" + FileEssentials::startUpCrashFilename);
    StartWithoutWaiting();
    StepFrames(1);
    EXPECT_FALSE(Doc().IsDocumentReady());
    StepFrames(1);
    EXPECT_TRUE(Doc().IsDocumentReady());
    StepFrames(15);
    EXPECT_FALSE(Doc().launched);
    EXPECT_TRUE(QFile::exists(marker));

    StepFrames(1);
    EXPECT_TRUE(Doc().launched);
    EXPECT_FALSE(QFile::exists(marker));
    EXPECT_FALSE(Doc().canvas->IsVisible());
    EXPECT_TRUE(Doc().ReadyForNotifications());
}

// The first start is abandoned before its launch frame, so the next one finds the marker and
// reports a crash. Closing the window that early must count as a normal exit, which is why the
// last start shows no box.
TEST_F(Startup, AFailedStartIsReportedButQuittingEarlyIsNoFailure) {
    StartWithoutWaiting();
    Start();
    EXPECT_EQ(DialogTitle(), "Recovered From Crash");
    EXPECT_FALSE(Shows("Recovered Scene"));

    StartWithoutWaiting();
    Do([&] { TheHost().GetWindow().closing.Emit(); });
    Wait(100);
    ASSERT_TRUE(TheHost().hasQuit);
    Start();
    EXPECT_EQ(DialogTitle(), "");
}

// Opening a pipe for reading normally blocks until something opens it for writing. Nothing does so
// here, so a start that opened one of these like an ordinary file would hang instead of launching.
TEST_F(Startup, PipesInPlaceOfTheSettingsFilesHoldNothingUp) {
    ASSERT_TRUE(QDir().mkpath(HomePath("Settings")));
    for (const char* name :
         {"settings.ini", "PlotvanePreferences.xml", "cameraFormats.json", "SyncStateQMR.db"})
        ASSERT_EQ(mkfifo(QFile::encodeName(HomePath(QString("Settings/") + name)).constData(), 0600), 0)
            << name;
    Start();
    EXPECT_TRUE(Doc().launched);
    EXPECT_EQ(DialogTitle(), "");
}

TEST_F(Startup, AMarkerThatCannotBeWrittenIsReportedOnceAndCountsNoStartAsFailed) {
    Start();
    // A directory at the marker's path prevents a file of that name from being created. It also
    // outlasts each start, so a check for mere existence would take it for the trace of a failed
    // start; the second round of the loop covers that.
    ASSERT_TRUE(QDir().mkpath(HomePath("Settings/" + FileEssentials::startUpCrashFilename)));
    for (int start = 0; start < 2; ++start) {
        Start();
        EXPECT_EQ(DialogTitle(), "");
        EXPECT_EQ(Doc().logging->History().count("Failed starts cannot be noticed"), 1);
    }
}

TEST_F(Startup, ACopyThatMayShareTheSettingsSaysSoInABoxAndTroubleWithTheLockIsLoggedOnce) {
    Device device = Device::Desktop();
    device.settingsClaim = {.shared = true, .lockTrouble = "The lock was moved aside."};
    StartWithoutWaiting(device);
    // Twenty frames go past the launch on the eighteenth.
    StepFrames(20);
    EXPECT_EQ(DialogTitle(), "Another Copy May Be Running");
    Choose("OK");
    EXPECT_EQ(DialogTitle(), "");
    EXPECT_EQ(Doc().logging->History().count("The lock was moved aside."), 1);
}

TEST_F(Startup, TheOldTraceFileIsDeletedFromTheSettingsFolderOnly) {
    Start();
    // Write gives a result that is false on success, so ASSERT_FALSE here demands that the file
    // was written.
    ASSERT_FALSE(SafeFile::Write(HomePath("Documents/stacktrace.txt"), "the user's own"));
    ASSERT_FALSE(SafeFile::Write(HomePath("Settings/stacktrace.txt"), "left over"));
    Start();
    EXPECT_TRUE(QFile::exists(HomePath("Documents/stacktrace.txt")));
    EXPECT_FALSE(QFile::exists(HomePath("Settings/stacktrace.txt")));
}

TEST_F(Startup, EachMachineGetsItsSystemAndItsMeasures) {
    // On the two touch devices the margin is ten times the GUI scale: 2 gives 20 and 2.470 gives
    // about 24.7. The desktop has 3 at scale 1. The two desktop rows differ by one pixel of width
    // and must still get equal measures.
    const struct {
        Device device;
        bool desktop;
        MobileOS mobileOS;
        double guiScale;
        bool smartPhone;
        double touchMargin;
        double maxZoom;
    } machines[] = {
        {Device::Desktop({1135, 700}), true, MobileOS::None, 1, false, 3, 2.5},
        {Device::Desktop({1136, 700}), true, MobileOS::None, 1, false, 3, 2.5},
        {Device::Tablet("QNX"), false, MobileOS::BB, 2, false, 20, 5},
        {Device::Phone("AND"), false, MobileOS::Android, 2.470, true, 24.697, 4.322},
    };
    for (const auto& machine : machines) {
        SCOPED_TRACE(machine.guiScale);
        Start(machine.device);
        const ScreenInteraction& screen = *Doc().screen;
        EXPECT_EQ(Doc().desktopVersion, machine.desktop);
        EXPECT_EQ(Doc().mobileOS, machine.mobileOS);
        EXPECT_NEAR(screen.guiScale, machine.guiScale, 1e-3);
        EXPECT_EQ(screen.smartPhone, machine.smartPhone);
        EXPECT_NEAR(screen.touchMargin, machine.touchMargin, 1e-3);
        EXPECT_NEAR(Doc().canvas->maxScale, machine.maxZoom, 1e-3);
        EXPECT_EQ(Doc().calloutDistance, machine.smartPhone ? 72 : 120);
        // The order among the app's children differs by machine: on the phone the dialogs come
        // after the bottom bar, elsewhere before it.
        EXPECT_EQ(Doc().app.IndexOf(*Doc().dialogContainer) > Doc().app.IndexOf(*Doc().bottomBar),
                  machine.smartPhone);
        EXPECT_EQ(Doc().CleanPlatformLine("On Google Play").isEmpty(), machine.mobileOS == MobileOS::IOS);
    }
}

// The window has a smallest size, but the work area limits it. With 460 free, a request for 640 by
// 400 grows to 800 by 460; on the ordinary desktop a request for 800 by 460 grows to a height of
// 480.
TEST_F(Startup, OnAScreenSmallerThanTheSmallestLayoutTheWindowFillsWhatTheScreenLeaves) {
    Device small = Device::Desktop({800, 460});
    small.system.screenSize = {800, 480};
    // A title bar of 20 pixels.
    small.workArea = {800, 460};
    const struct {
        Device device;
        QSize asked;
        QSizeF shown;
    } windows[] = {
        {small, {800, 460}, {800, 460}},
        {small, {640, 400}, {800, 460}},
        {Device::Desktop(), {800, 460}, {800, 480}},
    };
    for (const auto& window : windows) {
        SCOPED_TRACE(window.asked.height());
        StartEditor(window.device);
        // As the window manager maximises the window, or the user drags its edge.
        TheHost().GetWindow().Resize(window.asked);
        Settle();
        EXPECT_EQ(Doc().app.Size(), window.shown);
        // The toolbar must end exactly at the lower edge, whatever height the app settled on.
        EXPECT_EQ(Doc().bottomBar->Y() + Doc().bottomBar->bottomBarHeight, window.shown.height());
    }
}

TEST_F(Startup, AnIOSDeviceLeavesRoomForItsStatusBarAndIgnoresPortrait) {
    StartEditor(Device::Tablet());
    // Of the 1536 pixels of height, 40 go to the status bar. Global points are shifted by the same
    // amount, so y = 100 becomes 60.
    const double toolbarTop = 1536 - 40 - Doc().bottomBar->bottomBarHeight;
    EXPECT_EQ(Doc().bottomBar->Y(), toolbarTop);
    EXPECT_EQ(Doc().screen->RealGlobal({5, 100}), QPointF(5, 60));

    // Were the portrait size accepted, the toolbar would be placed by a height of 2048 and move
    // down.
    TheHost().GetWindow().Resize({1536, 2048});
    EXPECT_EQ(Doc().bottomBar->Y(), toolbarTop);
}

TEST_F(Editor, AResizeMovesTheToolbarAndTheDiagramAlongAndClosesTheDialog) {
    OpenMenuOf("firstcharacter");
    const QPointF before = Doc().canvas->Position();
    TheHost().GetWindow().Resize({1920, 1000});
    // The editor starts at 1280 by 800, so the factors are 1920 / 1280 = 1.5 and 1000 / 800 =
    // 1.25. The diagram keeps its relative place on each axis separately.
    EXPECT_EQ(Doc().canvas->Position(), QPointF(before.x() * 1.5, before.y() * 1.25));
    EXPECT_EQ(Doc().bottomBar->Y(), 1000 - 44);
    EXPECT_EQ(DialogTitle(), "");
}

TEST_F(Editor, ANewSceneHoldsTwoCharactersAndIsNotEdited) {
    ASSERT_THAT(Doc().canvas->AllObjects(), SizeIs(2));
    EXPECT_EQ(Object("firstcharacter").Position(), QPointF(-75, 0));
    EXPECT_FALSE(dynamic_cast<Character&>(Object("firstcharacter")).female);
    EXPECT_TRUE(dynamic_cast<Character&>(Object("secondcharacter")).female);
    EXPECT_EQ(SceneTree().Root().Child("TimeSlices").Children().size(), 3U);
    EXPECT_FALSE(Doc().GetEdited());
    EXPECT_FALSE(Doc().ReadyForNotifications());
}

// AutoFit acts when mustAutoFit is set and uses the flag up: the second call, without setting it
// again, must leave the zoom at 1. The scene fills nine tenths of the width left of the shot list
// and is centred in that room, above the 44 pixels of toolbar.
TEST_F(Editor, APendingFitCentresTheSceneBesideTheShotListOnce) {
    Do([&] {
        Object("secondcharacter").SetPosition(3000, 400);
        Doc().shotList->SetState(1);
        Doc().mustAutoFit = true;
        Doc().AutoFit();
    });
    const QRectF shown = Doc().canvas->StageBounds();
    EXPECT_NEAR(shown.width(), (1280 - Doc().shotList->BoxWidth()) * 0.9, 15);
    EXPECT_NEAR(shown.center().x(), (1280 - Doc().shotList->BoxWidth()) / 2, 15);
    EXPECT_NEAR(shown.center().y(), (800 - 44) / 2.0, 15);

    ResetView();
    Do([&] { Doc().AutoFit(); });
    EXPECT_EQ(Doc().canvas->Zoom(), 1);

    Do([&] {
        Doc().ClearDocument();
        Doc().mustAutoFit = true;
        Doc().AutoFit();
    });
    // Without objects there are no bounds to fit, so the zoom is half the desktop maximum of 2.5,
    // times the usual 0.9: 1.125.
    EXPECT_DOUBLE_EQ(Doc().canvas->Zoom(), 2.5 / 2 * 0.9);
}

// Lines of one frame are shown together, and a line from a later frame replaces them. Each new
// line also restarts the countdown: "three" comes 200 frames after the first two, is still there
// after 300 more and goes with the next. The error colour goes with it, while the history keeps
// every line.
TEST_F(Startup, TheLogShowsOneFramesLinesAndClearsItself) {
    Start();
    Logging& log = *Doc().logging;
    log.FrameLog("one");
    log.FrameLog("two");
    log.ErrorColor();
    EXPECT_TRUE(Shows("one\rtwo"));
    KeepScreenshot("log");

    StepFrames(200);
    log.FrameLog("three");
    StepFrames(300);
    EXPECT_EQ(log.ShownText(), "three");
    StepFrames(1);
    EXPECT_FALSE(Shows("three"));
    EXPECT_FALSE(log.ShowsError());
    EXPECT_THAT(log.History().toStdString(), ContainsRegex("[0-9]+: one<br />[0-9]+: two<br />"));
}

// StartAsync pushes a label of its own, so 151 labels are pushed in all. The list runs from newest
// to oldest: that label, then 150 down to 52, which is 1 + 99 = 100.
TEST_F(Startup, TheStackTraceKeepsTheHundredNewestLabels) {
    Start();
    for (int number = 1; number <= 150; ++number)
        Doc().stackTrace->Push(QString::number(number));
    Doc().screen->StartAsync(false);

    const QStringList stack = Doc().stackTrace->GetStack();
    ASSERT_EQ(stack.size(), 100);
    EXPECT_EQ(stack.first(2), QStringList({"ScreenInteraction::StartAsync", "150"}));
    EXPECT_EQ(stack.last(), "52");
}

} // namespace
