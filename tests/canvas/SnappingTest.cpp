/*
 * Checks where dragged objects land and what they attach to: the grid, a path of their colour or
 * an axis line. A test selects an object, drags it and then reads its snap target, its angle or
 * the number of undo states. Where the highlight during a drag matters, BeginDrag, MoveTo and
 * Release split the drag so that it can be looked at while the button is down.
 */
#include "canvas/Diagram.h"

using namespace testing;
using namespace Xml;

TEST(Grid, RoundsToTheNearestPointAndHalfwayUpwards) {
    // Grid points are 40 apart, and halfway goes to the larger value for negative numbers as well:
    // 20 becomes 40, -60 becomes -40 and -20 becomes 0.
    EXPECT_EQ(Canvas::ApplyGrid({19.9, 20}), QPointF(0, 40));
    EXPECT_EQ(Canvas::ApplyGrid({-20.1, -60}), QPointF(-40, -40));
    EXPECT_EQ(Canvas::ApplyGrid({-20, -500'001}), QPointF(0, -500'000));
}

TEST_F(Diagram, ACharacterSnapsOnlyOntoAnArrowOfItsColour) {
    // The arrow and "red" both leave their colour at the default, so they match, while "blue" has
    // another index.
    Arrange({Actor("red", {0, -150}), Actor("blue", {0, 150}, Field("colorIndex", "1")),
             Path("WalkArrow", "arrow", {-200, 0, 200, 0})});

    Select("blue");
    BeginDrag(OnStage({0, 150}), OnStage({100, 0}));
    EXPECT_EQ(TheCanvas().CurrentSnapHighlight(), nullptr);
    Release(OnStage({100, 0}));

    Select("red");
    // Counted after the selection, so that the difference is the drag's alone. Moving and snapping
    // together make one state.
    const int states = UndoStates();
    BeginDrag(OnStage({0, -150}), OnStage({-100, 0}));
    EXPECT_TRUE(Object("arrow").IsSnapTarget());
    Release(OnStage({-100, 0}));
    EXPECT_EQ(Object("red").SnapPath(), "arrow");
    EXPECT_FALSE(Object("arrow").IsSnapTarget());
    EXPECT_EQ(TheCanvas().CurrentSnapHighlight(), nullptr);
    EXPECT_EQ(UndoStates(), states + 1);
}

TEST_F(Diagram, AnObjectDoesNotSnapOntoWhatDependsOnIt) {
    Arrange({Actor("actor", {0, 0}), Path("WalkArrow", "arrow", {0, 0, 200, 0}, "actor")});
    Select("actor");
    // The drop lies on the arrow, but the arrow starts at this very actor. Snapping would make
    // each depend on the other.
    DragCanvas({0, 0}, {170, 0});
    EXPECT_EQ(Object("actor").SnapPath(), "");
}

TEST_F(Diagram, FarZoomedOutAMoveNeverBecomesATurn) {
    Arrange({Cam("camera", {0, 0})});
    ResetView(0.096);
    Do([&] { TheCanvas().SelectObject(&Object("camera")); });
    // Away from the turn handle, whose grab circle covers the camera's origin at this zoom.
    const QPointF grip = PointOn("camera");
    // Confirms that the handle does cover the origin, without which this test would not show that
    // a move wins over a turn.
    ASSERT_TRUE(Object("camera").FirstRotator()->HitTest(OnStage({0, 0})));

    Drag(grip, grip + QPointF(0, 100));
    EXPECT_EQ(AngleOf("camera"), 0);
    // A drag of 100 pixels at this zoom is 100 / 0.096, about 1042 units of the diagram.
    EXPECT_NEAR(Object("camera").Y(), 100 / 0.096, 1);
}

TEST_F(Diagram, CharactersAndCamerasTurnWithTheirAxisLine) {
    Arrange({Actor("a", {0, 0}), Actor("b", {200, 0}), Path("AxisLine", "axis", {0, 0, 200, 0}, "a", "b"),
             Cam("camera", {100, -150})});
    Select("camera");
    DragCanvas({100, -150}, {100, 0});
    ASSERT_EQ(Object("camera").SnapAxis(), "axis");

    Select("b");
    DragCanvas({200, 0}, {0, 200});
    // "a" stays at the origin, so the direction to "b" is the angle of the line. The drop may miss
    // (0, 200) a little, hence the wide tolerance here, while the followers must match the real
    // angle closely.
    const double heading = std::atan2(Object("b").Y(), Object("b").X());
    EXPECT_NEAR(heading, pi / 2, 0.2);
    EXPECT_NEAR(AngleOf("a"), heading, 1e-6);
    EXPECT_NEAR(AngleOf("camera"), heading, 1e-6);
    EXPECT_EQ(AngleOf("b"), 0) << "it faced away from the line";
}

TEST_F(Diagram, DeletingTheDraggedObjectLeavesNoHighlightAndOneUndoState) {
    Arrange({Actor("actor", {0, -150}), Path("WalkArrow", "arrow", {-200, 0, 200, 0})});
    Select("actor");
    BeginDrag(OnStage({0, -150}), OnStage({0, 0}));
    PressKey(Qt::Key_Delete);
    // The button is still down when the object is gone. The rest of the drag must neither light up
    // the arrow again nor save another state, so that a single undo brings the character back.
    MoveTo(OnStage({20, 0}));
    Release(OnStage({20, 0}));
    Settle();
    EXPECT_FALSE(Object("arrow").IsSnapTarget());

    PressUndo();
    EXPECT_THAT(ObjectsOfKind("Character"), SizeIs(1));
}
