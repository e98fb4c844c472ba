/*
 * Follows pictures from a file dialog, photo library or camera screen into storyboard frames,
 * image props and backgrounds. A storyboard frame is placed before its picture is chosen, so many
 * tests deal with a frame that still waits: its import may fail, be cancelled, or be overtaken by
 * undo, redo or a new document. holdWorkers keeps decoding pending so that a test can act in
 * between, and Settle lets the outstanding work finish. Results are compared through the scene's
 * XML, the undo states and the saved file.
 */
#include "Core/Logging.h"
#include "Core/SceneLimits.h"
#include "Core/ScreenInteraction.h"
#include "Dialog/AlertFlash.h"
#include "Dialog/DialogBox.h"
#include "Platform/ImageCodec.h"
#include "pictures/Importing.h"
#include "support/FakeCamera.h"

using namespace testing;
using namespace Xml;

TEST_F(Importing, APhotoBecomesASmallUprightStoryboardNamedAfterItsFile) {
    AskForStoryboard();
    const FileDialog::Request request = TheHost().fileDialog->requests.at(0);
    EXPECT_EQ(request.title, "Select an image...");
    EXPECT_THAT(request.patterns, ElementsAre("*.jpg", "*.jpeg", "*.png"));

    // With the workers held the import cannot finish, which keeps its progress dialog open long
    // enough to be checked.
    TheHost().holdWorkers = true;
    ChooseFile(PhotoFile({4000, 3000}));
    EXPECT_EQ(DialogTitle(), "Importing Image");
    KeepScreenshot("Importing");
    TheHost().holdWorkers = false;
    Settle();
    EXPECT_EQ(DialogTitle(), "");
    // The long side is brought to 320: 4000 * 0.08 = 320 and 3000 * 0.08 = 240.
    EXPECT_EQ(PictureOf(Frame()).bitmapData.size(), QSize(320, 240));
    // These two bytes open a JPEG file, the form in which an opaque picture is stored.
    EXPECT_TRUE(PictureOf(Frame()).LoadBase64ToByteArray().startsWith("\xff\xd8"));
    EXPECT_EQ(Frame().CaptionText(), "photo.jpg");

    OpenMenuOf(Frame().UniqueID());
    Choose("Import Image...");
    ChooseFile(PhotoFile({800, 600}, 6), "portrait.jpg");
    // Reopening shows that the turned pixels were stored. Tag 6 makes 800 by 600 upright as 600 by
    // 800, then 240 by 320, and the corner would move on if the tag were applied a second time.
    OpenScene(SavedScene().Root().Print());
    EXPECT_EQ(PictureOf(Frame()).bitmapData.size(), QSize(240, 320));
    EXPECT_EQ(MarkedCorner(PictureOf(Frame()).bitmapData), "top right");
    EXPECT_EQ(Frame().CaptionText(), "portrait.jpg");
}

TEST_F(Importing, AnImagePropIsEnlargedKeepsItsTransparencyAndSharesItsPicture) {
    AddAt({}, "Add Prop...", "Image Prop");
    Choose("Begin");
    ChooseFile(ImageCodec::EncodePNG(MarkedImage({100, 50}, Qt::transparent)), "logo.png");
    EXPECT_EQ(Newest("ImageProp").mainObjects.ContentBounds().size(), QSizeF(192, 96));
    OpenMenuOf(Newest("ImageProp").UniqueID());
    Choose("Duplicate");
    // The duplicate names the same picture, so the file holds it once although two props show it.
    EXPECT_THAT(SavedPictureIDs(), SizeIs(1));

    OpenScene(SavedScene().Root().Print());
    ASSERT_THAT(ObjectsOfKind("ImageProp"), SizeIs(2));
    EXPECT_EQ(Newest("ImageProp").nativeHeight, 160);
    // The picture is now 320 by 160 and its red quarter ends at (160, 80), so this pixel lies in
    // the ground, which has to stay transparent through storing and loading.
    EXPECT_EQ(qAlpha(PictureOf(Newest("ImageProp")).bitmapData.pixel(300, 150)), 0);
}

TEST_F(Importing, ABackgroundIsOnlyReducedAndSurvivesReplacingUndoAndReopening) {
    AskForBackground();
    CancelFileDialog();
    EXPECT_THAT(ObjectsOfKind("Background"), IsEmpty());
    EXPECT_EQ(UndoStates(), 1);

    // A faded background layer would hide the new picture, so the import has to set this back to
    // 1, as checked below.
    TheCanvas().backgroundLayerTransparency = 0.2;
    Choose("Import Image...");
    ChooseFile(PhotoFile({3000, 2000}));
    // Halved from 3000 by 2000. The smaller photo further down keeps its 80 by 60, whereas a
    // storyboard frame enlarges small pictures.
    EXPECT_EQ(PictureOf(Newest("Background")).bitmapData.size(), QSize(1500, 1000));
    EXPECT_EQ(TheCanvas().backgroundLayerTransparency, 1);
    EXPECT_THAT(Rows(), Contains("Delete"));
    const auto rows = Dialog().Items<MenuItem>();
    // The row is picked by its place, third from the end, so adding or removing a row after it
    // changes what is tapped.
    Tap(*rows.at(rows.size() - 3));

    Choose("Import Image...");
    ChooseFile(PhotoFile({80, 60}));
    // The second import replaces the first background instead of adding another.
    ASSERT_THAT(ObjectsOfKind("Background"), SizeIs(1));
    EXPECT_EQ(Newest("Background").nativeWidth, 80);

    PressKey(Qt::Key_Back);
    PressUndo();
    EXPECT_EQ(Newest("Background").nativeWidth, 1500);
    PressUndo();
    PressUndo();
    EXPECT_THAT(ObjectsOfKind("Background"), IsEmpty());
    // Saves while no background is in the diagram. The history still names its picture, and the
    // save must not discard it, because the redo steps below bring the background back.
    SavedScene();
    PressRedo();
    PressRedo();
    OpenScene(SavedScene().Root().Print());
    // Fits the 1500 by 1000 picture centered on its object with the width along y: 1000 / 2 = 500
    // and 1500 / 2 = 750.
    EXPECT_THAT(Newest("Background").mainObjects.ContentBounds().bottomRight(), IsNear(QPointF(500, 750)));
}

TEST_F(Importing, ABackgroundPhotoStandsAsItWasTaken) {
    AskForBackground();
    ChooseFile(PhotoFile({800, 600}, 6), "portrait.jpg");
    EXPECT_EQ(PictureOf(Newest("Background")).bitmapData.size(), QSize(600, 800));
    EXPECT_EQ(MarkedCorner(PictureOf(Newest("Background")).bitmapData), "top right");

    // The photo is stored already turned, so loading it again must not turn it once more.
    OpenScene(SavedScene().Root().Print());
    EXPECT_EQ(PictureOf(Newest("Background")).bitmapData.size(), QSize(600, 800));
    EXPECT_EQ(MarkedCorner(PictureOf(Newest("Background")).bitmapData), "top right");
}

TEST_F(Importing, ANewFrameThatGetsNoPictureLeavesNoTrace) {
    Arrange({Cam("camera", {100, 0})});
    const QString before = SceneXml();
    // A failed import has to remove the frame from the diagram, from the history, where only the
    // starting state remains, and from the saved file.
    const auto expectNoTrace = [&] {
        EXPECT_EQ(SceneXml(), before);
        EXPECT_EQ(UndoStates(), 1);
        EXPECT_FALSE(SavedScene().Root().Print().contains("<Storyboard>"));
    };

    AskForStoryboard({-200, 0});
    // The frame is part of the scene, and even of a saved file, while the dialog is still open.
    // Cancelling therefore has to take it out again.
    EXPECT_TRUE(SavedScene().Root().Print().contains("<Storyboard>"));
    CancelFileDialog();
    expectNoTrace();

    AskForStoryboard({-200, 0});
    // No file of this name was written. The import ends without a message here, unlike the
    // unreadable content below, which is reported.
    TheHost().fileDialog->Choose(HomePath("gone.png"));
    Settle();
    EXPECT_EQ(DialogTitle(), "");
    expectNoTrace();

    OpenMenuOf("camera");
    Choose("Import Image...");
    // The name says PNG but the content is text, so it is the decoding that fails.
    ChooseFile("Dear crew,", "letter.png");
    EXPECT_EQ(DialogTitle(), "Load Error");
    KeepScreenshot("NoPicture");
    Choose("OK");
    expectNoTrace();
}

TEST_F(Importing, AnEditWhileTheFrameWaitsOutlivesItsFailure) {
    Arrange({Cam("camera", {100, 0}), Actor("actor", {0, 150})});
    const QString before = SceneXml();
    OpenMenuOf("camera");
    Choose("Import Image...");
    Select("actor");
    // This edit enters the history after the frame did, so the frame's state is no longer the
    // newest when the import fails.
    Drag(PointOn("actor"), PointOn("actor") + QPointF(0, 100));
    ChooseFile("Dear crew,", "letter.png");
    Choose("OK");
    const QString edited = SceneXml();
    ASSERT_FALSE(edited.contains("<Storyboard>"));
    ASSERT_NE(edited, before);

    // One step leads straight back to the start: the state that added the frame is gone, and the
    // later one no longer contains it. The start and the drag make the two states counted below.
    PressUndo();
    EXPECT_EQ(SceneXml(), before);
    PressRedo();
    EXPECT_EQ(SceneXml(), edited);
    EXPECT_EQ(UndoStates(), 2);
}

TEST_F(Importing, AFrameWaitingForItsPictureComesBackWithRedo) {
    Arrange({Cam("camera", {100, 0}), Actor("actor", {0, 150})});
    Select("actor");
    Drag(PointOn("actor"), PointOn("actor") + QPointF(0, 100));
    OpenMenuOf("camera");
    Choose("Import Image...");
    const QPointF waiting = Frame().Position();

    PressUndo();
    EXPECT_THAT(ObjectsOfKind("Storyboard"), IsEmpty());
    // Only the frame was undone. The drag before it, from 150 to 250, stays.
    EXPECT_EQ(Object("actor").Y(), 250);
    PressRedo();
    ASSERT_THAT(ObjectsOfKind("Storyboard"), SizeIs(1));
    EXPECT_EQ(Frame().Position(), waiting);
    // The dialog has been open since before the undo, and its answer has to reach the frame that
    // redo restored. The picture is enlarged eightfold, from 40 by 30.
    ChooseFile(PhotoFile({40, 30}));
    EXPECT_EQ(PictureOf(Frame()).bitmapData.size(), QSize(320, 240));
}

TEST_F(Importing, AFrameUndoneWhileItWaitsAndThenAbandonedIsNotRedone) {
    Arrange({Cam("camera", {100, 0}), Actor("actor", {0, 150})});
    Select("actor");
    Drag(PointOn("actor"), PointOn("actor") + QPointF(0, 100));
    const QString moved = SceneXml();
    OpenMenuOf("camera");
    Choose("Import Image...");

    PressUndo();
    ASSERT_THAT(ObjectsOfKind("Storyboard"), IsEmpty());
    // At this point the frame exists only in the states that redo would restore. The failure has
    // to reach those too, or redo would bring back a frame that can no longer get its picture.
    ChooseFile("Dear crew,", "letter.png");
    Choose("OK");
    PressRedo();
    EXPECT_THAT(ObjectsOfKind("Storyboard"), IsEmpty());
    EXPECT_EQ(SceneXml(), moved);
}

// A frame that already has a picture is not removed when its replacement is cancelled, unlike a
// new one.
TEST_F(Importing, AFailedReplacementKeepsTheFrameAsItWas) {
    AskForStoryboard();
    ChooseFile(PhotoFile({40, 30}));
    const QString before = SceneXml();
    OpenMenuOf(Frame().UniqueID());
    Choose("Import Image...");
    CancelFileDialog();
    EXPECT_EQ(SceneXml(), before);
}

TEST_F(Importing, APictureWhoseTargetOrSceneIsGoneIsDropped) {
    AskForStoryboard();
    // The frame disappears while the dialog is open, so the chosen picture has no target. It must
    // be neither shown nor kept in the store.
    PressUndo();
    ChooseFile(PhotoFile({40, 30}));
    EXPECT_EQ(DialogTitle(), "");
    EXPECT_THAT(SavedPictureIDs(), IsEmpty());

    AskForBackground();
    TheHost().holdWorkers = true;
    ChooseFile(PhotoFile({40, 30}));
    // The new document arrives while the decoding is held, so the result belongs to a scene that
    // no longer exists. It must not mark the new one as edited either.
    Do([&] { Doc().DefaultDocument(); });
    TheHost().holdWorkers = false;
    Settle();
    EXPECT_EQ(DialogTitle(), "");
    EXPECT_THAT(ObjectsOfKind("Background"), IsEmpty());
    EXPECT_FALSE(Doc().GetEdited());
}

TEST_F(Importing, ATabletOffersItsPhotoLibrary) {
    StartOn(Device::Tablet("AND"));
    const auto pick = [&](const PhotoLibrary::Answer& answer) {
        AskForStoryboard({-200, 100});
        TheHost().photoLibrary->Reply(answer);
        Settle();
    };

    // An empty answer, data that is no image and an error each remove the waiting frame without a
    // dialog. Only the error is logged, as the exact text below shows.
    pick({});
    pick({.photo = "no photo"});
    pick({.error = "The library is locked"});
    EXPECT_EQ(Doc().logging->ShownText(), "MobileImageBrowseError\rThe library is locked");
    EXPECT_EQ(DialogTitle(), "");
    EXPECT_THAT(ObjectsOfKind("Storyboard"), IsEmpty());

    pick({.photo = PhotoFile({400, 300}, 8)});
    EXPECT_EQ(MarkedCorner(PictureOf(Frame()).bitmapData), "bottom left");
    // The library's answer carries no file name, so the caption stays empty.
    EXPECT_EQ(Frame().CaptionText(), "");
    const PhotoLibrary::Placement placement = TheHost().photoLibrary->requests.back();
    EXPECT_EQ(placement.size, QSizeF(200, 512));
    // The library is pointed at the spot where the frame was asked for, in units without the
    // interface scale, hence the division.
    EXPECT_THAT(placement.pointsAt.center(), IsNear(OnStage({-200, 100}) / Doc().screen->guiScale));
}

TEST_F(Importing, RefusedPermissionsOpenNeitherLibraryNorCamera) {
    Device tablet = Device::Tablet("IOS").WithCamera();
    tablet.refusedPermissions = {Permission::Photos, Permission::Camera};
    StartOn(tablet);

    AskForStoryboard();
    // Cancels the permission request. The refusal is then explained in a dialog of its own, and
    // the waiting frame is removed.
    Choose("Cancel");
    EXPECT_EQ(DialogTitle(), "Camera Roll");
    Choose("OK");
    EXPECT_THAT(ObjectsOfKind("Storyboard"), IsEmpty());
    EXPECT_THAT(TheHost().photoLibrary->requests, IsEmpty());

    AskForBackground("Take Picture...");
    Choose("Cancel");
    EXPECT_EQ(TheHost().cameraScreen->timesOpened, 0);
}

TEST_F(Importing, TheCameraScreenSuppliesABackground) {
    StartOn(Device::Desktop().WithCamera());
    AskForBackground("Take Picture...");
    // The camera screen has no still to give yet, so nothing is added, and the background dialog
    // stays open for the second try.
    EXPECT_THAT(ObjectsOfKind("Background"), IsEmpty());

    TheHost().cameraScreen->still = PhotoFile({640, 480});
    Choose("Take Picture...");
    EXPECT_EQ(Newest("Background").nativeWidth, 640);
    EXPECT_EQ(DialogTitle(), "Background Image");
}

TEST_F(Importing, NoPictureIsBroughtInBeyondTheMostThatAFileHolds) {
    Arrange({Cam("camera", {100, 0})});
    const XmlDocument file("PlotvaneDocument");
    Do([&] { Doc().WrapDocumentAsXML(file.Root()); });
    XmlNode canvas = file.Root().Child("CurrentSnapshot").Child("Canvas");
    XmlNode pictures = file.Root().Child("Pictures");
    QImage dot(1, 1, QImage::Format_RGB32);
    // One pixel per picture keeps the total area tiny, so it is the number of pictures that
    // reaches its limit.
    dot.fill(Qt::white);
    const QByteArray data = ImageCodec::EncodePNG(dot).toBase64();
    const qsizetype most = SceneLimits::pictures.most;
    for (qsizetype index = 0; index < most; ++index) {
        const QString id = QString("picture%1").arg(index);
        XmlNode prop = canvas.AddChild("ImageProp");
        prop.Add("uniqueID", QString("prop%1").arg(index));
        // The props stand far away from the camera at (100, 0), whose menu is opened below.
        prop.Add("x", 5000 + index);
        prop.Add("y", 5000);
        prop.Add("pictureUniqueID", id);
        prop.AddChild("SubObjects").AddChild("RotatorObject").Add("angle", 0);
        XmlNode picture = pictures.AddChild("Picture");
        picture.Add("uniqueID", id);
        picture.Add("base64Data", data);
    }
    // Counts the props and the one camera: 5000 + 1.
    file.Root().Child("DocumentPostScript").Set("numObjects", most + 1);
    ASSERT_EQ(OpenScene(file.Root().Print()), LoadResult::Loaded);
    // Loading fits the view around the distant props. This returns to the normal zoom, at which
    // the menus are opened.
    ResetView();

    const struct {
        const char* what;
        std::function<void()> act;
    } actions[] = {
        {"a storyboard frame",
         [&] {
             AskForStoryboard({-200, 0});
         }},
        {"a background", [&] { AskForBackground(); }},
        {"a camera's frame",
         [&] {
             OpenMenuOf("camera");
             Choose("Import Image...");
         }},
    };
    for (const auto& [what, act] : actions) {
        SCOPED_TRACE(what);
        act();
        // The limit is checked before a file is asked for, so no choice is made in vain and no
        // frame is left waiting.
        EXPECT_THAT(TheHost().fileDialog->requests, IsEmpty());
        EXPECT_EQ(Doc().alertFlash->Text(), "At most 5000 pictures");
        EXPECT_THAT(ObjectsOfKind("Storyboard"), IsEmpty());
        EXPECT_THAT(ObjectsOfKind("Background"), IsEmpty());
        // The next action has to start without a dialog in its way.
        Do([&] { Doc().CloseDialog(); });
        Settle();
    }
    EXPECT_THAT(SavedPictureIDs(), SizeIs(most));
}
