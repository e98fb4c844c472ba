/*
 * Tests the picture of a diagram at two levels. The Rendering tests arrange objects on the canvas
 * and call the renderer directly, comparing sizes and counting pixels. The JpegExport tests run a
 * full export and look at its progress box, its file and the page left on view. One last test
 * gives the encoder pictures it must refuse.
 */
#include "Exporting.h"

#include "Core/Pages.h"
#include "Core/ScreenInteraction.h"
#include "Dialog/DialogBox.h"
#include "Dialog/ProgressBar.h"
#include "Export/DiagramRenderer.h"
#include "Platform/JpegEncoder.h"

using namespace Xml;

namespace {

class Rendering : public Diagram {
protected:
    QImage Render(Framing framing) {
        QImage picture;
        // The picture is made inside Do and copied out, so the checks run after the canvas work
        // has finished.
        Do([&] { picture = RenderDiagram(TheCanvas(), framing); });
        return picture;
    }
};

using JpegExport = Exporting;

TEST_F(Rendering, FitsTheDiagramIntoThePrintBoxWithoutBlowingUpASmallOne) {
    Arrange({Actor("a", {0, 0})});
    const QSize small = Render(Framing::Full).size();
    EXPECT_LT(small.width(), 400);
    EXPECT_NEAR(double(small.width()) / small.height(), 1.45, 0.05);

    // The uneven distances bring rounding into play. However far apart the actors stand, the width
    // is exactly 2200, and the height may differ by 3.
    for (const double far : {1001.0, 1234.5, 3333.0, 7777.7}) {
        Arrange({Actor("a", {0, 0}), Actor("b", {0, far})});
        const QSize tall = Render(Framing::Full).size();
        EXPECT_EQ(tall.width(), 2200);
        EXPECT_NEAR(tall.height(), 1469, 3);
    }

    // Scaled down from a length of 180,000 to 2200, the line is thinner than a pixel. The height
    // must still be 1, because a picture with no height would be null, as it is for the empty
    // diagram.
    Arrange({Path("Wall", "hair", {-90000, 0, 90000, 0})});
    EXPECT_EQ(Render(Framing::Full).size(), QSize(2200, 1));
    Arrange({});
    EXPECT_TRUE(Render(Framing::Full).isNull());
}

TEST_F(Rendering, FrameForActionIgnoresTheSetAxisLinesAndTheFarEndOfALoosePath) {
    const QString actor = Actor("a", {0, 0});
    Arrange({actor});
    const QSize alone = Render(Framing::ForAction).size();

    // Both lines reach 900 to either side, yet the frame stays that of the lone actor. They are
    // left out of the measuring, not of the drawing, as the pixel near the left edge shows.
    Arrange({actor, Path("Wall", "wall", {-900, 15, 900, 15}), Path("AxisLine", "axis", {0, -900, 0, 900})});
    EXPECT_EQ(Render(Framing::ForAction).size(), alone);
    EXPECT_NE(Render(Framing::ForAction).pixelColor(2, alone.height() / 2 + 45), Qt::white) << "still drawn";
    EXPECT_EQ(Render(Framing::Full).width(), 2200);

    // This arrow is tied to the actor at one end, so its loose end at 3000 does not stretch the
    // frame. The next one is tied to nothing and counts in full.
    Arrange({actor, Path("WalkArrow", "loose", {0, 0, 3000, 0}, "a")});
    EXPECT_NEAR(Render(Framing::ForAction).width(), 750, 100);
    Arrange({actor, Path("WalkArrow", "free", {0, 0, 3000, 0})});
    EXPECT_EQ(Render(Framing::ForAction).width(), 2200);
}

TEST_F(Rendering, ThePictureDependsOnTheLayersButNotOnZoomSelectionOrDimming) {
    Arrange({Actor("a", {0, 0}), Cam("c", {300, 0}), Note("n", {100, 80})});
    const QImage plain = Render(Framing::Full);
    // Selection, zoom and transparency are all changed before the second rendering, which must
    // match the first pixel for pixel. The flag checked after it must be off again, or the canvas
    // would stay in its export state.
    Select("a");
    ResetView(0.1);
    Object("c").SetAlpha(0.3);
    EXPECT_TRUE(Render(Framing::Full) == plain);
    EXPECT_FALSE(TheCanvas().AutoScaleGlobalDisable());

    const QColor ink = Qt::black;
    // A layer switched off is drawn faintly, not left out: the size stays, black pixels become
    // fewer, and gray ones are added. Black at 20 percent over white gives 255 × 0.8 = 204.
    TheCanvas().captionLayer.visibilitySetting = false;
    const QImage faint = Render(Framing::Full);
    EXPECT_EQ(faint.size(), plain.size());
    EXPECT_LT(CountPixels(faint, ink), CountPixels(plain, ink));
    EXPECT_GT(CountPixels(faint, QColor(204, 204, 204)), CountPixels(plain, QColor(204, 204, 204)));

    // At 0 the layer vanishes completely and no longer counts for the frame, so the low note stops
    // adding to the height.
    TheCanvas().disabledLayerTransparency = 0;
    EXPECT_LT(Render(Framing::Full).height(), plain.height());
}

TEST_F(JpegExport, ShowsEveryPageAndReturnsToTheOneOnView) {
    Open(SceneText().Add(Actor("a", {0, 0}, OnPages("1"))).Add(Actor("b", {1500, 600}, OnPages("2"))));
    // Page 2 is on view, where actor a is hidden. The full width of 2200 is reached when both
    // pages are drawn, and afterwards page 2 must be back with a hidden again.
    Do([&] { Doc().pages->SetCurrentPage(2); });
    Export({.exportJPG = true});

    EXPECT_EQ(QImage(Folder().filePath("Kitchen.jpg")).width(), 2200);
    EXPECT_EQ(Doc().pages->CurrentPage(), 2);
    EXPECT_FALSE(Object("a").IsVisible());
}

TEST_F(JpegExport, RunsBehindAModalProgressBoxThatCanBeCancelled) {
    Open(SceneText().Add(Actor("a", {0, 0})).Add(Actor("b", {1500, 1500})));
    BeginExport({.exportJPG = true, .exportCSV = true});
    EXPECT_TRUE(Shows("Rendering High-Res JPG"));
    // The reference points into the open dialog, so it is used only before Cancel closes the box.
    const ProgressBar& bar = *Dialog().GetHeaderGroup().Children<ProgressBar>().at(0);
    StepFrames(2);
    const double early = bar.Progress();
    // A press outside would close a modeless box. Here the title stays, and the progress goes on
    // during the input.
    Press({5, 5});
    Release({5, 5});
    ASSERT_EQ(DialogTitle(), "Rendering JPG");
    EXPECT_GT(bar.Progress(), early);
    EXPECT_LT(bar.Progress(), 1);
    KeepScreenshot("export-progress");

    Choose("Cancel");
    FinishExport();
    EXPECT_EQ(DialogTitle(), "");
    EXPECT_THAT(Files(), IsEmpty());
    // A cancelled export does not count as a return, since the user stays where the export was
    // started.
    EXPECT_EQ(returns, 0);
}

TEST_F(JpegExport, StopsWhenAnotherDialogTakesTheScreen) {
    Open(SceneCalled("Kitchen"));
    BeginExport({.exportJPG = true});
    // The new box replaces the progress box. The export must give up without a file, leave the
    // newcomer open and take its modal state with it.
    Do([&] { DialogBox::Open(Doc(), "Other", 200, Modality::Modeless).Build(); });
    FinishExport();
    EXPECT_EQ(DialogTitle(), "Other");
    EXPECT_FALSE(Doc().screen->IsModal());
    EXPECT_THAT(Files(), IsEmpty());
}

TEST(JpegEncoder, ReportsAPictureThatTheFormatCannotHold) {
    TestHost host;
    // JPEG stores each side in 16 bits, at most 65,535, so a width of 70,000 cannot be written.
    // The null picture has no pixels at all.
    for (const QImage& picture : {QImage(70000, 1, QImage::Format_RGB32), QImage()}) {
        // Declared before the encoder, so the list outlives it and a callback never writes to a
        // destroyed vector.
        std::vector<std::optional<QByteArray>> answers;
        const JpegEncoder encoder(host.GetClock(), picture, {}, {},
                                  host.Bind([&](const auto& jpeg) { answers.push_back(jpeg); }));
        host.StepFrames(3);
        // Exactly one empty answer is expected: a failure has to be reported, and no second call
        // may follow in the three frames.
        EXPECT_THAT(answers, ElementsAre(std::nullopt));
    }
}

} // namespace
