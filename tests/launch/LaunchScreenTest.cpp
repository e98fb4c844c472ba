/*
 * Checks the row of icons on the home screen: which icons it has for the current scene, where they
 * stand on various screens and how they react to presses. The state of the scene is set through
 * the preferences or by visiting the editor, after which the row is rebuilt. Since the row moves
 * with time, tests wait before they measure, and some measure in the middle of a movement on
 * purpose.
 */
#include "HomeScreen.h"

#include "Core/SceneSettings.h"
#include "Platform/Display/Bitmap.h"
#include "Platform/Display/Stage.h"

using testing::ElementsAre;

namespace {

QPointF Middle(const LaunchIcon& icon) {
    return icon.Picture().StageBounds().center();
}

TEST_F(HomeScreen, TheRowAndTheStatusLineFollowTheScene) {
    // An icon that calls for attention is known by its tint, so this must be asked while the tint
    // differs from the plain picture.
    const auto pulsing = [&] {
        QStringList tinted;
        for (const LaunchIcon* icon : Doc().launchScreen->Icons()) {
            if (!icon->Picture().GetColorTransform().IsIdentity())
                tinted << icon->Caption();
        }
        return tinted;
    };
    const auto show = [&](const QString& path, bool demo = false) {
        // Only the name and the demo flag are set and the screen rebuilt; no scene file has to
        // exist at these paths.
        Doc().preferences->SetCurrentFilename(path, Realm::Docs);
        Doc().sceneSettings->demoScene = demo;
        Do([&] { Doc().launchScreen->Rebuild(); });
        StepFrames();
        return Status();
    };

    EXPECT_EQ(Status(), "Welcome To Plotvane!");
    EXPECT_THAT(Captions(),
                ElementsAre("Online Tutorial Videos", "New Scene", "Open Scene", "Organize Scenes",
                            "Share / Sync", "Account", "Settings", "About / Support", "Quit"));
    EXPECT_THAT(pulsing(), ElementsAre("Online Tutorial Videos"));

    EXPECT_EQ(show("Untitled Scene.qmr"), "Unsaved Scene!");
    EXPECT_THAT(Captions().first(4),
                ElementsAre("Resume Editing", "Online Tutorial Videos", "Save Scene", "New Scene"));
    EXPECT_THAT(pulsing(), ElementsAre("Save Scene"));

    EXPECT_EQ(show("Untitled Scene.qmr", /*demo=*/true), "Viewing Demo Scene");
    EXPECT_FALSE(Captions().contains("Save Scene"));
    EXPECT_EQ(show("My Templates/Sets/Bar.qmr"), "Editing Template \"Bar\"");

    // Once the tutorials have been advertised, their icon moves back behind "Share / Sync" and
    // stops pulsing.
    Doc().preferences->Set(Pref::advertisedTutorials, true);
    EXPECT_EQ(show("My Scenes/Take 1.5.qmr"), "Editing \"Take 1.5\"");
    EXPECT_THAT(Captions(),
                ElementsAre("Resume Editing", "New Scene", "Open Scene", "Organize Scenes", "Share / Sync",
                            "Online Tutorial Videos", "Account", "Settings", "About / Support", "Quit"));
    EXPECT_THAT(pulsing(), ElementsAre());

    TheHost().PaintFrames();
    Wait(1000);
    // With nothing pulsing, a screen at rest must not ask for any repainting.
    EXPECT_TRUE(TheHost().lastDamage.isEmpty());
}

TEST_F(HomeScreen, TheRowMakesRoomForTheSaveIconOnce) {
    Do([&] {
        Doc().DefaultDocument();
        Doc().SetMajorMode(MajorMode::Editor);
        Doc().SetMajorMode(MajorMode::Launcher);
    });
    // Measured right after the return, before the row has begun to make room.
    const double before = Icon("New Scene").X();
    Wait(400);
    // After 400 the icon is still hidden while the others move. After 650 it shows, and "New
    // Scene" stands exactly one icon's width further on.
    EXPECT_FALSE(Icon("Save Scene").IsVisible());
    Wait(250);
    EXPECT_TRUE(Shows("Save Scene"));
    EXPECT_EQ(Icon("New Scene").X(), before + Icon("Save Scene").Width());

    PressKey(Qt::Key_Back);
    ASSERT_EQ(Doc().majorMode, MajorMode::Editor);
    Do([&] { Doc().SetMajorMode(MajorMode::Launcher); });
    // On the second return there is no wait: the icon is there at once and the row has not moved
    // by another width.
    EXPECT_TRUE(Shows("Save Scene"));
    EXPECT_EQ(Icon("New Scene").X(), before + Icon("Save Scene").Width());
}

TEST_F(HomeScreen, OnlyAPressThatStaysPutActs) {
    const LaunchIcon& icon = Icon("Organize Scenes");
    const QPointF point = Middle(icon);

    Press(point);
    EXPECT_FALSE(icon.IsSelected());
    Wait(60);
    // Holding still for a moment darkens the icon but does not yet select it.
    EXPECT_EQ(icon.Picture().GetColorTransform(), (ColorTransform{0.7, 0.7, 0.7}));
    // Leaving the spot gives up the press for good, even though the finger returns and lifts
    // exactly where it went down.
    MoveTo(point + QPointF(0, 10));
    MoveTo(point);
    Release(point);
    EXPECT_FALSE(icon.IsSelected());
    EXPECT_EQ(DialogTitle(), "");

    Hold(point);
    EXPECT_EQ(DialogTitle(), "Organize Scenes");
    // A tap beside a menu only closes it.
    Tap(Middle(Icon("Quit")));
    // The tap landed on "Quit", but the open menu took it, so the program goes on running.
    EXPECT_EQ(DialogTitle(), "");
    EXPECT_FALSE(TheHost().hasQuit);
}

TEST_F(HomeScreen, NoIconActsWhileTheScenesFolderIsMissing) {
    QDir(Doc().files->documentsRoot).removeRecursively();
    Choose("New Scene");
    EXPECT_EQ(DialogTitle(), "Scene Folder Moved!");
    Tap(Middle(Icon("Quit")));
    // This dialog can't be dismissed by tapping beside it, unlike the menu of an icon.
    EXPECT_EQ(DialogTitle(), "Scene Folder Moved!");
    // The count shows that "New Scene" did not run behind the message.
    EXPECT_EQ(Doc().preferences->Get(Pref::newSceneCount), 0);
}

TEST_F(HomeScreen, TheIconsAreGreyAndFollowThePixelRatio) {
    TheHost().GetStage().Resize({2200, 1000}, 2);
    StepFrames();
    for (const LaunchIcon* icon : Doc().launchScreen->Icons()) {
        EXPECT_TRUE(icon->Picture().Image().allGray());
        // At a ratio of 2 the picture needs two pixels for each unit of the icon's width to stay
        // sharp.
        EXPECT_EQ(icon->Picture().Image().width(), 2 * icon->Width());
    }
}

TEST_F(HomeScreen, ADesktopWindowShowsEveryIconInItsMiddle) {
    // Unites the bounds of the icons and expects them above the bottom bar, with their middle at
    // most 20 from that of the window.
    const auto expectWholeRow = [&](int icons) {
        const QRectF stage = TheHost().GetStage().Rect();
        QRectF row;
        for (const LaunchIcon* icon : Doc().launchScreen->Icons())
            row |= icon->StageBounds();
        EXPECT_EQ(Captions().size(), icons);
        EXPECT_TRUE(stage.adjusted(0, 0, 0, -Doc().bottomBar->bottomBarHeight).contains(row))
            << stage.width();
        EXPECT_NEAR(row.center().x(), stage.center().x(), 20) << stage.width();
    };
    Launch(Device::Desktop({1280, 720}));
    expectWholeRow(9);
    EditUnsavedScene(0);
    // An unsaved scene adds "Resume Editing" and "Save Scene" to the nine icons. Closing it takes
    // both away again.
    expectWholeRow(11);

    for (const QSize size : {QSize(1920, 1080), QSize(960, 600), QSize(1600, 1000), QSize(1366, 768)}) {
        TheHost().GetStage().Resize(size, 1);
        Wait(1000);
        expectWholeRow(11);
    }
    Do([&] { Doc().ForceClose(); });
    expectWholeRow(9);

    // A window of a tablet's size stays a desktop's, Quit and all.
    for (const QSize size : {QSize(800, 480), QSize(1024, 768)}) {
        Launch(Device::Desktop(size));
        ASSERT_TRUE(Doc().desktopVersion);
        EXPECT_TRUE(Captions().contains("Quit"));
        // The count is compared with itself here, so this call tests just the position of the row.
        expectWholeRow(Captions().size());
        EXPECT_EQ(Doc().bottomBar->StageBounds().bottom(), size.height());
        EditUnsavedScene(0);
        expectWholeRow(11);
        // The bar has to reach the lower edge of the window in the editor as well as on the home
        // screen.
        Choose("Resume Editing");
        EXPECT_EQ(Doc().bottomBar->StageBounds().bottom(), size.height());
    }
}

// The phone's row ends with "About / Support", as it has no "Quit"; the tablet's ends with "Quit".
TEST_F(HomeScreen, OnADeviceTheRowFitsAboveTheToolbarAndScrollsToItsEnd) {
    for (const auto& [name, device, last] : {std::tuple("phone", Device::Phone(), "About / Support"),
                                             std::tuple("tablet", Device::Tablet("AND"), "Quit")}) {
        Launch(device);
        KeepScreenshot(QString("home-") + name);
        const QRectF stage = TheHost().GetStage().Rect();
        const double y = Middle(Icon("New Scene")).y();
        // Three swipes across nearly the whole width bring the row to its end, and the wait lets
        // it come to rest.
        for (int swipe = 0; swipe < 3; ++swipe)
            Drag({stage.right() - 20, y}, {20, y});
        Wait(800);

        // The swipes start and end on the row, and none of them may count as a tap on an icon.
        EXPECT_EQ(DialogTitle(), "");
        EXPECT_EQ(Captions().last(), last);
        EXPECT_TRUE(stage.contains(Icon(last).StageBounds()));
        for (const LaunchIcon* icon : Doc().launchScreen->Icons())
            EXPECT_LE(icon->StageBounds().bottom(), stage.bottom() - Doc().bottomBar->bottomBarHeight);
    }
}

} // namespace
