#include "canvas/Diagram.h"
#include "support/Pixels.h"

#include "Core/Preferences.h"
#include "Platform/Display/Label.h"
#include "Platform/Display/PaintQueue.h"
#include "Platform/Display/Shape.h"
#include "Platform/Display/Stage.h"
#include "Platform/SafeFile.h"

#include <QPainter>

#include <functional>
#include <vector>

using namespace Xml;

TEST_F(Diagram, SelectingAndDraggingRepaintNothingOfTheOtherObjects) {
    Arrange({Actor("moved", {-300, 0}), Cam("camera", {200, -150}), Note("note", {300, 150}, "camera"),
             Thing("Storyboard", "frame", {350, -100}, Field("attachObjectID", "camera")),
             Thing("ShotVersion", "version", {200, -60}, Field("attachObjectID", "camera")),
             Piece("GenericProp", "chair", "CHAIR", {200, 100}),
             Path("Track", "track", {200, -150, 400, 0}, "camera")});
    TheHost().PaintFrames();
    Settle();

    QRegion damage;
    const auto watch = [&](const std::function<void()>& step) {
        Do(step);
        for (int frame = 0; frame < 3; ++frame) {
            StepFrames();
            damage += TheHost().lastDamage;
        }
    };
    Stage& stage = Doc().app;
    watch([&] { stage.PointerDown(OnStage({-300, 0})); });
    watch([&] { stage.PointerUp(OnStage({-300, 0})); });
    watch([&] { stage.PointerDown(OnStage({-300, 0})); });
    for (const double y : {20, 40, 60})
        watch([&] { stage.PointerMove(OnStage({-300, y})); });
    watch([&] { stage.PointerUp(OnStage({-300, 60})); });

    ASSERT_EQ(Object("moved").Position(), QPointF(-300, 60));
    const QRect others = QRectF(OnStage({0, -300}), OnStage({500, 250})).toRect();
    EXPECT_EQ(QRectF((damage & others).boundingRect()), QRectF());
}

/// A diagram zoomed with the wheel on a screen of twice the density, whose frames are repaired in bands
/// of rows on all cores.
class BandedZoom : public Diagram {
protected:
    /// Text turned with its group, across the rows of several bands.
    void AddTurnedLabel() {
        Do([&] {
            auto& turned = TheCanvas().Add<Group>();
            turned.SetPosition(-150, -200);
            turned.SetRotation(0.6);
            turned.Add<Label>("Booth by the window", TextStyle{.size = 18, .bold = true});
        });
        TheHost().PaintFrames(2);
        Settle();
    }

    /// From a pooled thread the canvas is painted whole on that one thread, from a fresh raster.
    QImage PaintedOnOneThread(double pixelRatio) {
        Stage& stage = Doc().app;
        TheCanvas().SetCachesRaster(false);
        TheCanvas().SetCachesRaster(true);
        QImage image(stage.Size().toSize() * pixelRatio, QImage::Format_RGB32);
        image.setDevicePixelRatio(pixelRatio);
        PaintQueue::RunPooled([&] {
            QPainter painter(&image);
            stage.PaintRegion(painter, stage.Rect().toRect());
        });
        return image;
    }

    /// Zooms by each of the notches in turn, and gives the screen and the same painted on one thread.
    void ZoomAndCompare(const std::vector<int>& notches,
                        const std::function<void(const QImage& screen, const QImage& whole)>& compare) {
        for (const int notch : notches) {
            Wheel(OnStage({0, 0}), notch);
            ASSERT_GT(TheHost().lastDamage.boundingRect().width(), Doc().app.Width() / 2);
            ASSERT_EQ(TheHost().screen.size(), Doc().app.Size().toSize() * 2);
            compare(TheHost().screen, PaintedOnOneThread(2));
        }
    }
};

TEST_F(BandedZoom, AZoomOnAScreenOfTwiceTheDensityIsPaintedSharplyAndInBandsAsOnOneThread) {
    Arrange({Actor("walker", {-300, 0}), Cam("camera", {200, -150}), Note("note", {300, 150}, "camera"),
             Thing("ShotVersion", "version", {200, -60}, Field("attachObjectID", "camera")),
             Piece("GenericProp", "chair", "CHAIR", {200, 100}),
             Piece("GenericLight", "lamp", "LED", {-100, 120}),
             Path("WalkArrow", "arrow", {-300, 0, 100, 60}, "walker"),
             Path("Track", "track", {200, -150, 400, 0}, "camera")});
    AddTurnedLabel();

    // Pictures drawn turned or scaled, as the lines and symbols are, are sampled a hair apart where a band's
    // rows cut them, so near enough counts here.
    ZoomAndCompare({1, 1, -1}, [](const QImage& screen, const QImage& whole) {
        EXPECT_EQ(DifferingPixels(screen, whole), 0);
    });
    // Every device pixel is painted for itself, and not blown up from a stage unit.
    const QImage coarse = PaintedOnOneThread(1).scaled(TheHost().screen.size());
    EXPECT_GT(DifferingPixels(TheHost().screen, coarse), 1000);
}

TEST_F(BandedZoom, TextAndFiguresPaintedInBandsAreTheOneThreadPaintToTheBit) {
    Arrange({Note("note", {300, 150}), Note("other", {-320, 90})});
    AddTurnedLabel();
    // Figures as tall as many bands, turned and upright, whose edges every band cuts.
    Do([&] {
        auto& turned = TheCanvas().Add<Group>();
        turned.SetPosition(120, 40);
        turned.SetRotation(-0.35);
        auto& figures = turned.Add<Shape>();
        figures.DrawCircle({0, 0}, 170.3, QColor(90, 160, 220), Shape::Pen(Qt::darkBlue, 2.5));
        figures.DrawRoundRect({-60.4, -230.2, 90.7, 410.9}, 18, QColor(240, 170, 60, 200),
                              Shape::Pen(Qt::black, 1.3));
        figures.DrawLine({-250.1, 210.3}, {260.6, -190.4}, Shape::Pen(Qt::darkRed, 3.1));
        TheCanvas().Add<Label>("Through every band", TextStyle{.size = 14}).SetPosition(-40.3, 15.6);
    });
    TheHost().PaintFrames(2);
    Settle();

    ZoomAndCompare({1, 1, 1, -1, -1}, [](const QImage& screen, const QImage& whole) {
        EXPECT_EQ(UnequalPixels(screen, whole), 0);
    });
}

TEST_F(Diagram, TheFrameThatEndsALoadShowsTheSceneFittedAndDrawnInFull) {
    // Marks that grow as the diagram is zoomed far out, in a scene that the fit shows far out.
    Arrange({Cam("camera", {-3000, -1500}), Note("note", {-2800, -1300}, "camera"),
             Piece("GenericLight", "light", "SUN", {3000, 1500}),
             Path("Track", "track", {-3000, -1500, -2000, -1500}, "camera")});
    const XmlDocument file("PlotvaneDocument");
    Do([&] { Doc().WrapDocumentAsXML(file.Root()); });
    ASSERT_FALSE(
        SafeFile::Write(HomePath("Documents/Plotvane Scenes/My Scenes/Fitted.qmr"), file.Root().Print()));
    ResetView(1);
    TheHost().PaintFrames();
    Settle();
    const double before = TheCanvas().Zoom();

    Do([&] {
        Doc().preferences->SetCurrentFilename("My Scenes/Fitted.qmr", Realm::Docs);
        Doc().LoadDocument({}, true);
    });
    for (int frame = 0; frame < 100 && Doc().IsLoading(); ++frame)
        StepFrames();
    ASSERT_FALSE(Doc().IsLoading());
    ASSERT_NE(TheCanvas().Zoom(), before);
    const QRect diagram = QRectF(OnStage({-3500, -2000}), OnStage({3500, 2000})).toRect();
    const QImage shown = TheHost().screen.copy(diagram);

    Do([&] { TheCanvas().DrawEverything(); });
    Settle();
    EXPECT_EQ(DifferingPixels(shown, TheHost().screen.copy(diagram)), 0);
}
