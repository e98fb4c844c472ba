/*
 * Checks the viewfinder from the ways into it, through zoom, masks and turning, to the picture and
 * caption it hands over. The first two tests go in by the program's own buttons and look at what
 * happens to the scene. The others go in through Enter, which diverts the result to the fixture's
 * fields. Pictures are judged by single pixels of a known landscape, so the coordinates below
 * follow from where its sun, sky and grass lie.
 */
#include "BottomBar/BottomAddButton.h"
#include "Core/Logging.h"
#include "Core/Preferences.h"
#include "Platform/Window.h"
#include "pictures/Viewing.h"
#include "support/FakePermissions.h"

#include <QFile>

using namespace testing;

namespace {

TEST_F(Viewing, EveryEntryEndsInAStoryboardWithThePictureAndItsLens) {
    StartEditor(Device::Desktop().WithCamera());
    // The entries run one after another in the same editor, so each adds a storyboard to those of
    // the entries before it.
    const std::function<void()> entries[] = {[&] { Tap(*Doc().bottomBar->cameraButton); },
                                             [&] {
                                                 Tap(*Doc().bottomBar->addButton);
                                                 Choose("Director's Viewfinder...");
                                             },
                                             [&] {
                                                 HoldCanvas({-400, -250});
                                                 Choose("Director's Viewfinder...");
                                             },
                                             [&] {
                                                 Tap(*Doc().bottomBar->addButton);
                                                 Choose("Add Annotation...");
                                                 Choose("Director's Viewfinder Image");
                                                 TapCanvas({400, -250});
                                             }};
    int count = 0;
    for (const auto& enter : entries) {
        enter();
        ASSERT_EQ(Doc().majorMode, MajorMode::ViewFinder) << count;
        EXPECT_EQ(DialogTitle(), "");
        SendFrame();
        KeepScreenshot("viewfinder");
        Tap(Shutter());

        EXPECT_EQ(Doc().majorMode, MajorMode::Editor);
        EXPECT_EQ(DialogTitle(), "");
        EXPECT_FALSE(Lens().IsRunning());
        // The caption must occur once more after each entry: once after the first, four times
        // after the last.
        EXPECT_EQ(SceneXml().count("27mm (Select Camera)"), ++count);
    }
    KeepScreenshot("viewfinder-storyboards");
    ASSERT_THAT(TheHost().sound->played, SizeIs(count));
    EXPECT_TRUE(QFile::exists(TheHost().sound->played.first()));
}

TEST_F(Viewing, LeavingWithoutAPictureLeavesTheSceneAsItWas) {
    Device device = Device::Tablet().WithCamera();
    device.refusedPermissions = {Permission::Photos};
    StartEditor(device);
    const QString before = SceneXml();

    // The order matters, as each way out prepares the next visit. The first cancels while the
    // permission is refused and then grants it; the third, once it has left, takes both cameras
    // away, so that the fourth finds none.
    const std::function<void()> waysOut[] = {
        [&] {
            Choose("Cancel");
            TheHost().permissions->userAgrees = true;
        },
        [&] { Tap(BackControl()); },
        [&] {
            PressKey(Qt::Key_Back);
            Lens().canConnect = Lens().hasDefaultCamera = false;
        },
        [&] { EXPECT_EQ(Doc().logging->ShownText(), "No Camera Available"); }};
    for (const auto& leave : waysOut) {
        Tap(*Doc().bottomBar->cameraButton);
        leave();
        Settle();
        EXPECT_EQ(Doc().majorMode, MajorMode::Editor);
        EXPECT_EQ(DialogTitle(), "");
        EXPECT_FALSE(Lens().IsRunning());
        EXPECT_EQ(SceneXml(), before);
    }
}

TEST_F(Viewing, TheReadoutFollowsTheZoomWithinItsLimitsAndFromVisitToVisit) {
    StartViewing();
    EXPECT_THAT(VisibleTexts(), ElementsAre("27mm", "Select Camera", "Aspect: 16:9 (TV Widescreen)"));
    ZoomBy(2);
    // The zoom works on an unrounded length and only the readout is rounded: 27 doubled would read
    // 54.
    EXPECT_EQ(Readout(), "53mm");
    Wheel({640, 400}, 1);
    EXPECT_EQ(Readout(), "57mm");
    Doc().app.Pinch({.scaleX = 1.5, .scaleY = 1.5});
    EXPECT_EQ(Readout(), "89mm");
    // Without a lower limit a thousandth of 89 would read 0, and below, a thousand times 4 would
    // go far beyond 1201.
    ZoomBy(0.001);
    EXPECT_EQ(Readout(), "4mm");
    ZoomBy(1000);
    EXPECT_EQ(Readout(), "1201mm");

    Tap(BackControl());
    Enter();
    EXPECT_EQ(Readout(), "1201mm");
}

TEST_F(Viewing, TheSnapshotHoldsWhatTheMasksFrame) {
    // The window is 1280 by 1000 and the camera's frame 1280 by 720. For 16:9 the picture is 1280
    // / 16 * 9 = 720 high, which leaves (1000 - 720) / 2 = 140 for each mask. For 4:3 it is 960
    // high, 240 more than the frame has, so its top row is grey. A square picture would be higher
    // than the window, so nothing is masked.
    const struct {
        QSizeF aspect;
        int maskHeight;
        int snapshotHeight;
        QRgb topLeft;
    } cases[] = {{{16, 9}, 140, 720, sun},
                 {{2.39, 1}, 232, 535, sun},
                 {{4, 3}, 20, 960, beyondTheFrame},
                 {{-1, 1}, 73, 720, sun},
                 {{1, 1}, 0, 1280, beyondTheFrame}};
    StartEditor(Device::Desktop({1280, 1000}).WithCamera());
    for (const auto& each : cases) {
        SCOPED_TRACE(each.snapshotHeight);
        Doc().preferences->Set(Pref::viewfinderAspectRatioWidth, each.aspect.width());
        Doc().preferences->Set(Pref::viewfinderAspectRatioHeight, each.aspect.height());
        Enter();
        SendFrame();
        const QImage screen = Screenshot();
        // Counts the dark rows of one column, those of the upper and the lower mask together. The
        // grey beyond the frame has a level of 68 and does not count as dark.
        int maskedRows = 0;
        for (int y = 0; y < screen.height(); ++y)
            maskedRows += qGray(screen.pixel(600, y)) < 40;
        EXPECT_EQ(maskedRows, 2 * each.maskHeight);

        const QImage picture = Shoot().picture;
        EXPECT_EQ(picture.size(), QSize(1280, each.snapshotHeight));
        EXPECT_EQ(picture.pixel(0, 0), each.topLeft);
    }
}

TEST_F(Viewing, TheZoomCropsTheSnapshotOrLeavesGreyAroundIt) {
    StartViewing();
    ZoomBy(2);
    const QImage close = Shoot().picture;
    // A zoom of 2 shows the middle half of the frame, from column 320 and row 180. Pixel (4, 4)
    // therefore comes from (322, 182), just past the sun's corner.
    EXPECT_EQ(close.pixel(4, 4), sky);
    EXPECT_EQ(close.pixel(1279, 719), grass);

    Enter();
    // The zoom of 2 is kept from the visit before, so this makes it 0.5. The frame shrinks to 640
    // by 360 and starts at (320, 180), between the two pixels checked.
    ZoomBy(0.25);
    const QImage wide = Shoot().picture;
    EXPECT_EQ(wide.pixel(318, 178), beyondTheFrame);
    EXPECT_EQ(wide.pixel(322, 182), sun);
}

TEST_F(Viewing, TheSnapshotIsTurnedExactlyWhenThePreviewIs) {
    using enum StageOrientation;
    // Grass on top means that the picture was turned upside down. Upright keeps the turn last seen
    // in the same visit, as the third case shows, but a new visit does not inherit it: the second
    // follows a turned one and has the sky on top.
    const std::pair<std::vector<StageOrientation>, QRgb> cases[] = {{{RotatedLeft}, grass},
                                                                    {{Upright}, sky},
                                                                    {{RotatedLeft, Upright}, grass},
                                                                    {{RotatedLeft, RotatedRight}, sky}};
    StartEditor(Device::Phone().WithCamera());
    for (const auto& [orientations, onTop] : cases) {
        Enter();
        for (const StageOrientation orientation : orientations) {
            TheHost().orientation->orientation = orientation;
            SendFrame();
        }
        KeepScreenshot("viewfinder-phone");
        EXPECT_EQ(Screenshot().pixel(568, 200), onTop);
        EXPECT_EQ(Shoot().picture.pixel(640, 200), onTop);
    }
}

TEST_F(Viewing, TheCaptionNamesTheCameraWithoutItsParentheses) {
    // A part from an opening parenthesis to the next closing one is dropped, so "(b (c)" goes as a
    // whole. Parentheses that form no such pair stay: in the last caption the final one belongs to
    // the caption itself.
    const std::pair<const char*, const char*> cases[] = {{"Vendor Model (HD)", "27mm (Vendor Model)"},
                                                         {"(a) Model(b (c)", "27mm (Model)"},
                                                         {"Model ) (open", "27mm (Model ) (open)"}};
    StartEditor(Device::Desktop().WithCamera());
    for (const auto& [name, caption] : cases) {
        Doc().preferences->Set(Pref::viewfinderCameraName, name);
        Enter();
        EXPECT_EQ(Shoot().caption, caption);
    }
}

TEST_F(Viewing, TheCameraRollGetsTheSnapshotUnlessThatIsSwitchedOff) {
    StartViewing(Device::Tablet().WithCamera());
    const QImage first = Shoot().picture;
    Doc().preferences->Set(Pref::autoAddCameraRoll, false);
    Enter();
    Shoot();
    // The roll holds the first picture alone, equal to the one handed to the callback.
    EXPECT_THAT(TheHost().cameraRoll->pictures, ElementsAre(first));
}

TEST_F(Viewing, HastyPressesTakeOnePictureAtMostAndNoneAfterLeaving) {
    StartViewing();
    Doc().app.PointerDown(Shutter());
    // Pressed again before anything has settled, while the first picture may still be under way.
    Doc().app.PointerDown(Shutter());
    Settle();
    EXPECT_THAT(snapshots, SizeIs(1));

    Enter();
    Doc().app.PointerDown(Shutter());
    Doc().app.PointerDown(BackControl());
    // Enter also settles, so a picture still pending from the visit just left would turn up here,
    // in the new one.
    Enter();
    EXPECT_THAT(snapshots, SizeIs(1));
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(Doc().majorMode, MajorMode::ViewFinder);
}

TEST_F(Viewing, TheDefaultCameraStandsInForOneThatCannotBeConnected) {
    const Device device = Device::Desktop().WithCamera();
    device.camera->canConnect = false;
    StartViewing(device);

    const QImage picture = Shoot(Landscape({640, 480})).picture;
    EXPECT_EQ(picture.size(), QSize(1280, 720));
    // The smaller frame is centred without being enlarged, (1280 - 640) / 2 = 320 from the left
    // and (720 - 480) / 2 = 120 from the top, with black around it.
    EXPECT_EQ(picture.pixel(318, 130), qRgb(0, 0, 0));
    EXPECT_EQ(picture.pixel(322, 130), sun);
    EXPECT_FALSE(Lens().IsRunning());
}

TEST_F(Viewing, TheControlsStayInAWindowThatShrinks) {
    StartViewing();
    Do([this] { TheHost().GetWindow().Resize({701, 500}); });
    KeepScreenshot("viewfinder-small");
    EXPECT_TRUE(Doc().app.Rect().contains(Shutter()));
    // The picture keeps the size and every pixel of the camera's frame, however small the window.
    EXPECT_EQ(Shoot().picture, Landscape());
}

} // namespace
