/*
 * Drives the editor as a user would, through menus, dialogs, keys and drags, to check the picture
 * frames that hang on a camera. The fixture imports one square picture and resets the view; its
 * tests change that frame and read the result from a screenshot, the saved XML or the frame's own
 * fields. Where a property has to outlast a file, the scene is printed and opened again. The last
 * test arranges scenes of its own and so starts from the plain importing fixture.
 */
#include "BottomBar/BottomBar.h"
#include "Dialog/DialogBox.h"
#include "Platform/Display/Stage.h"
#include "SubObjects/Scaler.h"
#include "pictures/Importing.h"

#include <numbers>

using namespace testing;
using namespace Xml;

namespace {

/// A camera with a square picture in a frame 180 units to its left.
class Storyboards : public Importing {
protected:
    void SetUp() override {
        Importing::SetUp();
        Arrange({Cam("camera", {180, 0})});
        OpenMenuOf("camera");
        Choose("Import Image...");
        ChooseFile(PhotoFile({400, 400}));
        ResetView();
    }

    void OpenMenu() { OpenMenuOf(Frame().UniqueID()); }
    // Cuts out the screen square that reaches 96 pixels to each side of the frame's origin, and
    // has the marked corner of the picture named from that cutting.
    QString CornerOnScreen() const {
        const QPoint center = Frame().LocalToGlobal({}).toPoint();
        return MarkedCorner(Screenshot().copy(QRect(center - QPoint(96, 96), QSize(192, 192))));
    }
};

} // namespace

TEST_F(Storyboards, TheMenuOffersPagesOnlyWhenDetached) {
    OpenMenu();
    KeepScreenshot("StoryboardMenu");
    EXPECT_THAT(Rows(), ElementsAre("Detach", "Reset Size", "Edit Caption...", "Import Image...", "Delete",
                                    "Flip Horizontally", "Flip Vertically", "Frame"));
    Choose("Detach");
    OpenMenu();
    EXPECT_THAT(Rows(), AllOf(Contains("Pages"), Not(Contains("Detach"))));
}

TEST_F(Storyboards, FlipsShowAtOnceAndEachIsOneUndoStep) {
    OpenMenu();
    Choose("Flip Horizontally");
    EXPECT_EQ(CornerOnScreen(), "top right");
    Choose("Flip Vertically");
    EXPECT_EQ(CornerOnScreen(), "bottom right");
    Choose("Frame");
    EXPECT_THAT(SceneXml().toStdString(), HasSubstr("<blackFrame>false<"));

    PressKey(Qt::Key_Back);
    // The three choices are three steps: the first undo takes back "Frame", the second the
    // vertical flip. The horizontal flip is left, hence "top right" and two checked rows.
    PressUndo();
    PressUndo();
    EXPECT_EQ(CornerOnScreen(), "top right");
    OpenMenu();
    EXPECT_THAT(Dialog().GetCheckedItems(), SizeIs(2));
}

TEST_F(Storyboards, ACaptionOfThreeLinesIsTrimmedAndSurvivesTheFile) {
    OpenMenu();
    Choose("Edit Caption...");
    Retype(" Wide\nDawn\nHandheld\n");
    KeepScreenshot("StoryboardCaptionPrompt");
    Choose("OK");
    KeepScreenshot("StoryboardCaption");
    OpenScene(SavedScene().Root().Print());
    EXPECT_EQ(Frame().CaptionText(), "Wide\rDawn\rHandheld");
}

TEST_F(Storyboards, ResetSizeUndoesAResize) {
    Select(Frame().UniqueID());
    const Scaler& scaler = *Frame().scaler;
    const QPointF corner = scaler.CalculateControlPoints().at(5);
    // The corner is pulled to a tenth of its distance from the origin, yet the scale is expected
    // to stop at 0.15 and not reach 0.1.
    Drag(scaler.LocalToGlobal(corner), scaler.LocalToGlobal(corner * 0.1));
    EXPECT_DOUBLE_EQ(Frame().objectScaleX, 0.15);

    OpenMenu();
    Choose("Reset Size");
    EXPECT_EQ(Frame().mainObjects.ContentBounds().width(), 192);
    PressUndo();
    EXPECT_DOUBLE_EQ(Frame().objectScaleY, 0.15);
}

TEST_F(Storyboards, TheGapToTheCameraIsMeasuredAroundThePictureAndNotThePlaceholder) {
    const QPointF grip = OnStage({0, 0});
    // Takes the frame from the camera's left to a place 150 above it.
    Drag(grip, grip + QPointF(180, -150));
    ASSERT_FALSE(Frame().ShowsLeaderLine());
    OpenScene(SavedScene().Root().Print());
    EXPECT_FALSE(Frame().ShowsLeaderLine());
}

TEST_F(Storyboards, AFrameOpensAgainAsItWasWrittenThoughItsCameraCameCloser) {
    Select("camera");
    const QPointF grip = OnStage({180, 0});
    // The camera ends 120 from the frame instead of 180, so a frame placed afresh on reading would
    // be written differently.
    Drag(grip, grip - QPointF(60, 0));
    const QStringList written = AttachmentOf("Storyboard");

    // Its picture is decoded only after the scene is read.
    OpenScene(SavedScene().Root().Print());
    Settle();
    EXPECT_EQ(AttachmentOf("Storyboard"), written);
}

TEST_F(Importing, ACamerasNewStoryboardLandsInViewAndOffThePlan) {
    // Y grows downwards, so a quarter turn of minus pi / 2 points the camera up and puts the
    // toolbar at its back.
    const QString facingUp = Thing("Camera", "camera", {0, 200},
                                   Field("SubObjects", Turn("RotatorCamera", -std::numbers::pi / 2)));
    const struct {
        const char* what;
        QStringList scene;
    } cases[] = {
        {"behind it a diner", {Cam("camera", {0, 0}), Actor("diner", {-180, 0})}},
        {"behind it the toolbar", {facingUp}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        Arrange(each.scene);
        ResetView();
        OpenMenuOf("camera");
        Choose("Import Image...");
        ChooseFile(PhotoFile({400, 300}));
        Settle();

        const QRectF frame = Frame().GetBoundingBox();
        EXPECT_TRUE(QRectF(0, 0, Doc().app.Width(), Doc().bottomBar->Y()).contains(frame));
        for (const CanvasObject* other : Doc().canvas->AllObjects()) {
            if (other != &Frame()) {
                EXPECT_FALSE(frame.intersects(other->GetBoundingBox())) << other->UniqueID().toStdString();
            }
        }
    }
}
