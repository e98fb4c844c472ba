/*
 * Checks how the picture store encodes, loads, keeps and limits the pictures of a scene. Opening a
 * scene returns before its pictures are decoded, so tests hold the workers to look at the time in
 * between, then release them. Pictures are tied to objects only by ID, and saving writes those
 * that the diagram, the undo history or a snapshot still names. The last test fills a scene up to
 * its pixel limit and checks that whatever is added can be loaded again.
 */
#include "Core/Logging.h"
#include "Core/SceneLimits.h"
#include "Core/Snapshots.h"
#include "Platform/Display/Stage.h"
#include "Platform/ImageCodec.h"
#include "pictures/Importing.h"

using namespace testing;
using namespace Xml;

namespace {

class PictureStore : public Importing {
protected:
    /// A file with the frames "a", "b" and "c", each with a picture of its own.
    XmlDocument SceneOfThreeFrames() {
        QStringList frames;
        for (const char* id : {"a", "b", "c"}) {
            const QString picture = Store().CheckInNewPicture(MarkedImage({320, 240}));
            // The picture is checked in first because the frame needs its ID. The frames stand at
            // x = 0, 200 and 400.
            frames << Thing("Storyboard", id, {frames.size() * 200.0, 0}, Field("pictureUniqueID", picture));
        }
        Arrange(frames);
        Doc().SetEdited();
        return SavedScene();
    }

    // This is the picture of frame "a", since the pictures are saved in the order in which they
    // were checked in.
    static XmlNode FirstPicture(const XmlDocument& scene) {
        return scene.Root().Child("Pictures").Child("Picture");
    }
    double ShownHeight(const QString& id) const { return Object(id).nativeHeight; }
};

} // namespace

TEST_F(PictureStore, OnlySampledTransparencyMakesAPNG) {
    const auto fileWithHoleAt = [&](QPoint hole) {
        QImage image = MarkedImage({100, 100});
        image.setPixel(hole, 0);
        return Store().GetPictureByUniqueID(Store().CheckInNewPicture(image)).LoadBase64ToByteArray();
    };
    // Only some pixels are examined for transparency. Column 90 is among them and column 91 is
    // not, so the second image becomes a JPEG and loses its hole.
    EXPECT_TRUE(fileWithHoleAt({90, 20}).startsWith("\x89PNG"));
    EXPECT_TRUE(fileWithHoleAt({91, 20}).startsWith("\xff\xd8"));
}

TEST_F(PictureStore, OneDamagedPictureOfThreeIsReportedAndWrittenBackUnchanged) {
    const XmlDocument scene = SceneOfThreeFrames();
    // Data that cannot be decoded and data that is absent are treated alike: both count as one
    // failed image.
    for (const char* damaged : {"not a picture!", ""}) {
        FirstPicture(scene).Set("base64Data", damaged);
        EXPECT_EQ(OpenScene(scene.Root().Print()), LoadResult::Loaded);
        EXPECT_EQ(DialogTitle(), "Load Error");
        EXPECT_TRUE(Shows("1 of 3 images failed to load. Your scene file is possibly corrupted."));
        Choose("OK");
        EXPECT_TRUE(ShowsPlaceholder(Object("a")));
        EXPECT_EQ(ShownHeight("b"), 240);
        EXPECT_EQ(ShownHeight("c"), 240);

        Doc().SetEdited();
        // The damaged text is kept and saved as it was read, so opening and saving a scene does
        // not destroy what might still be recovered.
        EXPECT_EQ(SavedScene().Root().Child("Pictures").Print(), scene.Root().Child("Pictures").Print());
    }
}

TEST_F(PictureStore, TheNewsOfADamagedFileComesBeforeThatOfItsPictures) {
    const XmlDocument scene = SceneOfThreeFrames();
    // Valid base64, but no picture.
    FirstPicture(scene).Set("base64Data", "AAAA");
    // Without its last element the file counts as incomplete, so two messages are due, and the
    // second must wait for the first to be closed.
    scene.Root().Remove(scene.Root().Children().back());
    OpenScene(scene.Root().Print());
    EXPECT_EQ(DialogTitle(), "File Integrity Error");
    Choose("OK");
    EXPECT_EQ(DialogTitle(), "Load Error");
}

TEST_F(PictureStore, TheSceneOpensAndCanBeSavedBeforeItsPicturesAreDecoded) {
    const QByteArray file = SceneOfThreeFrames().Root().Print();
    TheHost().holdWorkers = true;
    EXPECT_EQ(OpenScene(file), LoadResult::Loaded);
    EXPECT_TRUE(ShowsPlaceholder(Object("b")));
    Doc().SetEdited();
    // Saving must not depend on decoding: the pictures are written although no pixels exist yet.
    EXPECT_THAT(SavedPictureIDs(), SizeIs(3));

    // Stays empty until the callback runs, which tells a missing call from a wrong height. The
    // value shows that objects already have their final size when the callback is told.
    std::optional<double> heightWhenTold;
    Store().WhenDecoded(TheHost().Bind([&](int) { heightWhenTold = ShownHeight("b"); }));
    EXPECT_FALSE(heightWhenTold);
    TheHost().holdWorkers = false;
    StepFrames();
    EXPECT_EQ(heightWhenTold, 240);
    // The save above cleared the edited mark, and pictures that arrive later are not an edit.
    EXPECT_FALSE(Doc().GetEdited());
}

TEST_F(PictureStore, TheSceneIsFittedAgainAroundItsDecodedPicturesUnlessTheViewWasMoved) {
    // The picture is much taller than the usual 240, so a view fitted around the placeholder would
    // not contain it.
    const QString picture = Store().CheckInNewPicture(MarkedImage({320, 1500}));
    Arrange({Thing("Storyboard", "tall", {}, Field("pictureUniqueID", picture))});
    Doc().SetEdited();
    const QByteArray file = SavedScene().Root().Print();

    for (const bool moved : {false, true}) {
        TheHost().holdWorkers = true;
        OpenScene(file);
        // Counts as the user moving the view. The zoom then stays at 1, and the tall frame reaches
        // beyond the screen.
        if (moved)
            ResetView();
        TheHost().holdWorkers = false;
        Settle();
        EXPECT_EQ(Doc().canvas->Zoom() == 1, moved);
        EXPECT_EQ(Doc().app.Rect().contains(Object("tall").GetBoundingBox()), !moved);
    }
}

TEST_F(PictureStore, LateDecodesDoNotTouchTheNextScene) {
    const XmlDocument scene = SceneOfThreeFrames();
    const QByteArray sound = scene.Root().Print();
    FirstPicture(scene).Set("base64Data", "AAAA");
    TheHost().holdWorkers = true;
    // Both scenes are opened while decoding is held, so the damaged picture fails only after its
    // scene has been replaced. That failure must not be reported over the sound one.
    OpenScene(scene.Root().Print(), "Damaged");
    OpenScene(sound, "Sound");
    TheHost().holdWorkers = false;
    Settle();

    EXPECT_EQ(DialogTitle(), "");
    for (const char* id : {"a", "b", "c"})
        EXPECT_EQ(ShownHeight(id), 240);
}

TEST_F(PictureStore, APictureStaysAsLongAsTheDiagramTheHistoryOrASnapshotNamesIt) {
    SceneOfThreeFrames();
    const QString a = *Object("a").PictureUniqueID();
    const QString b = *Object("b").PictureUniqueID();
    const QString c = *Object("c").PictureUniqueID();
    Do([&] {
        // Each picture is left with a different holder: "a" only with the undo history, "b" with
        // the snapshot taken before its deletion, and "c" with the diagram as well.
        Object("a").MenuObjectDelete();
        Doc().snapshots->MakeNewSnapshot("Two frames");
        Object("b").MenuObjectDelete();
    });
    EXPECT_THAT(SavedPictureIDs(), ElementsAre(a, b, c));

    // Clearing the history removes the last mention of "a", so the next save drops its picture.
    Do([&] { Doc().undo->ResetUndo(); });
    Doc().SetEdited();
    EXPECT_THAT(SavedPictureIDs(), ElementsAre(b, c));
    EXPECT_TRUE(Store().GetPictureByUniqueID(a).base64Data.isEmpty());
    EXPECT_FALSE(ShowsPlaceholder(Object("c")));
}

TEST_F(PictureStore, ANewPictureTakesOnlyTheRoomThatTheNextLoadLeavesTheScenesPictures) {
    // Undecoded, the file's pictures count by their headers, as the scan of the next load counts them.
    TheHost().holdWorkers = true;
    constexpr int side = 4096;
    const auto white = [](QSize size) {
        // One bit per pixel keeps these files small despite their 4096 by 4096 pixels.
        QImage image(size, QImage::Format_Mono);
        image.fill(1);
        return ImageCodec::EncodePNG(image).toBase64();
    };
    const QByteArray whole = white({side, side});
    // One full picture fewer than fit within the limit. The last picture, whose height varies
    // below, takes up the rest.
    const qint64 wholes = SceneLimits::scenePixels / (side * side) - 1;
    QStringList frames{Thing("Storyboard", "new", {-200, 0})};
    for (int i = 0; i <= wholes; ++i)
        frames << Thing("Storyboard", QString::number(i), {i * 200.0, 0},
                        Field("pictureUniqueID", "p" + QString::number(i)));
    Arrange(frames);
    Doc().SetEdited();
    // The frames already name "p0" and so on, but the file holds no such pictures. Each round adds
    // its own set to a fresh copy.
    const QByteArray withoutPictures = SavedScene().Root().Print();

    for (const int lastHeight : {side - 100, side}) {
        // A last picture 100 rows short leaves 100 * 4096 = 409600 pixels more room than one of
        // full height.
        const qint64 room = SceneLimits::scenePixels - wholes * side * side - qint64(side) * lastHeight;
        SCOPED_TRACE(room);
        const XmlDocument scene = XmlDocument::Parse(withoutPictures).value();
        for (int i = 0; i <= wholes; ++i) {
            XmlNode picture = scene.Root().Child("Pictures").AddChild("Picture");
            picture.Add("uniqueID", "p" + QString::number(i));
            picture.Add("base64Data", i < wholes ? whole : white({side, lastHeight}));
        }
        ASSERT_EQ(OpenScene(scene.Root().Print()), LoadResult::Loaded);

        // With 1500000 pixels the new picture may have to shrink to fit. When there is no room at
        // all, it is refused with an empty ID.
        const QString id = Store().CheckInNewPicture(MarkedImage({1500, 1000}));
        Object("new").SetBitmapData(id, "Photo");
        const QSize stored = PictureOf(Object("new")).bitmapData.size();
        if (room > 0) {
            EXPECT_LE(qint64(stored.width()) * stored.height(), room);
            // The reduction must not go much further than needed: at least nine tenths of the room
            // is used, and the 3:2 shape is kept.
            EXPECT_GT(qint64(stored.width()) * stored.height(), room * 9 / 10);
            EXPECT_NEAR(double(stored.width()) / stored.height(), 1.5, 0.01);
        } else {
            EXPECT_TRUE(id.isEmpty());
            EXPECT_TRUE(ShowsPlaceholder(Object("new")));
        }

        Doc().SetEdited();
        // The file brings wholes + 1 pictures, and the new one is added only if there was room for
        // it.
        EXPECT_THAT(SavedPictureIDs(), SizeIs(wholes + (room > 0 ? 2 : 1)));
        // The saved scene has to load without complaint, which shows that the store and the loader
        // count pixels alike.
        EXPECT_EQ(OpenScene(SavedScene().Root().Print()), LoadResult::Loaded);
        EXPECT_FALSE(Doc().logging->History().contains("Too many"));
    }
}
