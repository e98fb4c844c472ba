/*
 * Checks what taps, holds and strokes do, depending on what lies under them and on the mode. A tap
 * goes to the first object hit, passing over the background and layers that are switched off.
 * Outside the timeline it selects that object, and in edit mode it also switches it on or off,
 * after a question if it is a prop that can't be animated yet. Tests that tap in edit mode let the
 * change of mode settle first.
 */
#include "canvas/Diagram.h"

#include "Canvas/DrawingLayer.h"
#include "Core/ScreenInteraction.h"
#include "Time/Slice.h"
#include "Time/TimeSlices.h"

using namespace testing;
using namespace Xml;

TEST_F(Diagram, ATapSelectsByHitOrderAndEmptyStageClearsTheSelection) {
    // The light is drawn over the character, but the character is hit first.
    Arrange({Actor("actor", {0, 0}), Piece("GenericLight", "light", "FRESNELLARGE", {0, 0})});
    TapCanvas({0, 0});
    EXPECT_THAT(Selection(), ElementsAre("actor"));

    TapCanvas({-300, 200});
    EXPECT_THAT(Selection(), IsEmpty());
    EXPECT_EQ(TheCanvas().SelectedObject(), nullptr);
}

TEST_F(Diagram, AHoldDuplicatesTheSelectedObjectEvenUnderALabel) {
    Arrange({Actor("actor", {0, 0}), Note("note", {0, 0})});
    // With nothing selected, the hold opens the stage's dialog although two objects lie there. It
    // is closed again so that the second hold meets the bare canvas.
    HoldCanvas({0, 0});
    EXPECT_EQ(DialogTitle(), "Stage");
    PressKey(Qt::Key_Back);

    Do([&] { TheCanvas().SelectObject(&Object("actor")); });
    HoldCanvas({0, 0});
    EXPECT_EQ(DialogTitle(), "");
    // Only the selected character was copied. The note at the same point is still the only one and
    // did not take the hold for itself.
    EXPECT_THAT(ObjectsOfKind("Character"), SizeIs(2));
    EXPECT_THAT(ObjectsOfKind("Caption"), SizeIs(1));
}

TEST_F(Diagram, ALayerThatIsSwitchedOffDimsAndLetsTapsThrough) {
    Arrange({Actor("actor", {0, 0}), Piece("GenericProp", "chair", "CHAIR", {0, 0})});
    Do([&] {
        TheCanvas().characterLayer.visibilitySetting = false;
        TheCanvas().UpdateAllLayerVisibilities();
    });
    EXPECT_DOUBLE_EQ(TheCanvas().characterLayer.Alpha(), 0.2);
    // Both objects stand at this point. The dimmed character can still be seen but is no longer
    // hit, so the tap reaches the chair.
    TapCanvas({0, 0});
    EXPECT_THAT(Selection(), ElementsAre("chair"));
}

TEST_F(Diagram, TheBackgroundIsNeverHitAndPathsNotWhileTheTimelineIsOn) {
    Arrange({Thing("Background", "ground", {}), Path("Wall", "wall", {-200, 0, 200, 0})});
    // The point lies on the ground and on the wall, yet only the wall is reported. Once the
    // timeline is on, the wall drops out too and nothing is left.
    EXPECT_THAT(IDs(TheCanvas().GetCursorObjects(OnStage({0, 0}))), ElementsAre("wall"));

    Do([&] { Doc().timeSlices->ChangeTimelineMode(TimelineMode::Pause); });
    EXPECT_THAT(TheCanvas().GetCursorObjects(OnStage({0, 0})), IsEmpty());
}

TEST_F(Diagram, EditModeTapsSwitchAnObjectOnAndOff) {
    Arrange({Actor("actor", {0, 0})});
    Do([&] { Doc().timeSlices->ChangeTimelineMode(TimelineMode::Edit); });
    Settle();
    // The taps below toggle, so the outcome depends on starting from the switched-off state.
    ASSERT_FALSE(Object("actor").timeActive);

    TapCanvas({0, 0});
    EXPECT_TRUE(Object("actor").timeActive);
    EXPECT_THAT(Selection(), ElementsAre("actor"));

    TapCanvas({0, 0});
    EXPECT_FALSE(Object("actor").timeActive);
    EXPECT_THAT(Selection(), IsEmpty());
}

TEST_F(Diagram, AnimatingAPropAsksFirstAndTakesItsOtherPositionsAlong) {
    // The arrow makes "here" and "there" two positions of one prop. "other" has the same symbol
    // but no arrow, and has to stay as it is.
    Arrange({Piece("GenericProp", "here", "CHAIR", {0, 0}), Piece("GenericProp", "there", "CHAIR", {200, 0}),
             Piece("GenericProp", "other", "CHAIR", {0, 200}),
             Path("WalkArrow", "move", {0, 0, 200, 0}, "here", "there")});
    Do([&] { Doc().timeSlices->ChangeTimelineMode(TimelineMode::Edit); });
    Settle();

    TapCanvas({0, 0});
    EXPECT_EQ(DialogTitle(), "Animate Prop?");
    // Cancelling changes nothing, and so the next tap asks the same question again.
    Choose("Cancel");
    EXPECT_FALSE(Object("here").animatable);

    TapCanvas({0, 0});
    Choose("Animate");
    EXPECT_TRUE(Object("there").animatable);
    EXPECT_FALSE(Object("other").animatable);
    EXPECT_TRUE(Object("here").timeActive) << "the tap is replayed";
    EXPECT_FALSE(Object("there").timeActive);
}

TEST_F(Diagram, AnimatingAPropIsAStepOfTheHistoryWhateverTheTapThatFollows) {
    // Switched on at the first step already, so that the tap after the answer only selects it.
    const QString firstStep = Doc().timeSlices->Slices().at(0)->uniqueID;
    const QString on = Field("OnOffEvent", Field("active", "true") + Field("timeSliceUniqueID", firstStep));
    Arrange({Piece("GenericProp", "chair", "CHAIR", {0, 0}, Field("ObjectEvents", on))});
    Do([&] { Doc().timeSlices->ChangeTimelineMode(TimelineMode::Edit); });
    Settle();

    TapCanvas({0, 0});
    Choose("Animate");
    ASSERT_TRUE(Object("chair").animatable);
    // The tap added no change of its own, so the step that is undone here can only be the answer
    // to the question.
    PressUndo();
    EXPECT_FALSE(Object("chair").animatable);
    PressRedo();
    EXPECT_TRUE(Object("chair").animatable);
}

TEST_F(Diagram, TheHighlighterKeepsOneStrokeThatIsNoPartOfTheScene) {
    const QString before = SceneXml();
    // Takes a point of the diagram and converts it anew at each call, so that it still finds the
    // stroke after a zoom.
    const auto isRed = [&](QPointF point) {
        return Screenshot().pixelColor(OnStage(point).toPoint()) == QColor(Qt::red);
    };
    // From here on a drag draws a stroke instead of moving the view or an object.
    Doc().screen->drawingMode = true;

    DragCanvas({-200, 100}, {200, 100});
    EXPECT_TRUE(isRed({0, 100}));
    DragCanvas({-200, -100}, {200, -100});
    // The second stroke has replaced the first.
    EXPECT_FALSE(isRed({0, 100}));
    Wheel({300, 300}, -4);
    EXPECT_TRUE(isRed({0, -100})) << "the stroke zooms with the diagram";
    EXPECT_EQ(SceneXml(), before);

    Do([&] { TheCanvas().drawingLayer.Clear(); });
    EXPECT_FALSE(isRed({0, -100}));
}
