/*
 * Checks zooming, panning and the way the diagram moves aside for a dialog, all in pixels of the
 * stage. Every one of these works on the same position and zoom. The push aside therefore has to
 * remember where it came from, and UnpushedPosition translates a point back to that place.
 * Animated moves take time, so the tests wait or settle before they read the final position.
 */
#include "canvas/Diagram.h"

#include "BottomBar/BottomBar.h"
#include "Platform/Display/Stage.h"

using namespace testing;

TEST_F(Diagram, AWheelNotchZoomsAboutThePointerWithinTheBounds) {
    const QPointF pointer = OnStage({60, -40});
    Wheel(pointer, 1);
    EXPECT_DOUBLE_EQ(TheCanvas().Zoom(), 1.06);
    EXPECT_THAT(OnStage({60, -40}), IsNear(pointer));

    // One notch is a factor of 1.06. Together with the first, 21 of them would reach about 3.4, so
    // the zoom is held at 2.5.
    Wheel(pointer, 20);
    EXPECT_DOUBLE_EQ(TheCanvas().Zoom(), 2.5);
    const QPointF atLimit = TheCanvas().Position();
    // A notch at the limit must not shift the diagram either.
    Wheel(pointer, 1);
    EXPECT_EQ(TheCanvas().Position(), atLimit);

    Wheel(pointer, -80);
    EXPECT_DOUBLE_EQ(TheCanvas().Zoom(), 0.05);
}

TEST_F(Diagram, PanningKeepsSomeOfTheContentOnScreen) {
    const QRectF stage = Doc().app.Rect();
    // Two long drags up and to the left would take the content off the stage, but its lower right
    // corner stops 100 pixels inside.
    Drag({900, 600}, {5, 5});
    Drag({900, 600}, {5, 5});
    EXPECT_THAT(TheCanvas().StageBounds().bottomRight(), IsNear(QPointF(100, 100)));

    Do([&] { TheCanvas().SetCanvasPosition({1e5, 1e5}); });
    // On the other side the margin is measured from the top of the bottom bar, not from the edge
    // of the stage.
    const QPointF farthest(stage.width() - 100, stage.height() - Doc().bottomBar->bottomBarHeight - 100);
    EXPECT_THAT(TheCanvas().StageBounds().topLeft(), IsNear(farthest));
}

TEST_F(Diagram, AnAnimatedZoomEasesToItsEndAndCallsBackOnce) {
    int calls = 0;
    Do([&] { TheCanvas().AnimateZoom({300, 200}, 2, TheCanvas().Bind([&] { ++calls; })); });
    Wait(250);
    // Halfway in zoom, from 1 to 2, after a quarter of a second. The callback must wait for the
    // end.
    EXPECT_NEAR(TheCanvas().Zoom(), 1.5, 0.07);
    EXPECT_EQ(calls, 0);

    Wait(400);
    EXPECT_EQ(TheCanvas().Zoom(), 2);
    EXPECT_EQ(TheCanvas().Position(), QPointF(300, 200));
    EXPECT_EQ(calls, 1);
}

TEST_F(Diagram, SeveralPushesAsideReturnToThePositionBeforeTheFirst) {
    const QPointF home = TheCanvas().Position();
    const QRectF dialog(700, 200, 250, 300);

    // An anchor wants 120 pixels to its dialog. Here the dialog starts at 1200, 131 away, and in
    // the next call at 760, 117 away, which is 3 short and not worth a move.
    Do([&] { TheCanvas().PushAside({1069, 600}, dialog.translated(500, 0)); });
    Do([&] { TheCanvas().PushAside({643, 300}, dialog.translated(60, 0)); });
    Settle();
    EXPECT_EQ(TheCanvas().Position(), home) << "one anchor is clear of its dialog, the other within 4 pixels";

    // The dialog starts at 700, so the anchor has to go from 680 to 580, which is 100 to the left.
    Do([&] { TheCanvas().PushAside({680, 300}, dialog); });
    Settle();
    EXPECT_EQ(TheCanvas().Position(), home - QPointF(100, 0));
    EXPECT_EQ(TheCanvas().UnpushedPosition({580, 300}), QPointF(680, 300));

    // This dialog ends at 230, so the anchor goes from 300 to 350. The 50 to the right are added
    // to the earlier -100, which leaves -50.
    Do([&] { TheCanvas().PushAside({300, 300}, QRectF(0, 200, 230, 300)); });
    Settle();
    EXPECT_EQ(TheCanvas().Position(), home - QPointF(50, 0)) << "an anchor in the left half goes right";

    // Goes straight back to the start, not through the places in between.
    Do([&] { TheCanvas().RestorePushAside(); });
    Settle();
    EXPECT_EQ(TheCanvas().Position(), home);
}

TEST_F(Diagram, APressStopsTheSlideBackAndEndsThePushAside) {
    Do([&] { TheCanvas().PushAside({800, 300}, QRectF(700, 200, 250, 300)); });
    Settle();
    Do([&] { TheCanvas().RestorePushAside(); });
    Wait(100);
    const QPointF midway = TheCanvas().Position();

    Tap({100, 100});
    EXPECT_EQ(TheCanvas().Position(), midway);
    // With the push aside over, points are no longer translated, although the diagram stopped
    // short of its old place.
    EXPECT_EQ(TheCanvas().UnpushedPosition({1, 2}), QPointF(1, 2));
}
