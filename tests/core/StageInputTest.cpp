/*
 * Plays pointer, wheel, pinch and key input into the editor and checks who receives it: the
 * canvas, an object, a dialog, a prompt for the next tap, or nobody. Most gestures are built from
 * a press, moves and a release, and the tests then compare positions, pan, selection and dialog
 * title. Several go on moving the pointer after the end of a gesture, to show that nothing still
 * follows it.
 */
#include "BottomBar/BottomBar.h"
#include "BottomBar/BottomUndoButton.h"
#include "Canvas/Canvas.h"
#include "Core/ScreenInteraction.h"
#include "Core/UndoSystem.h"
#include "Core/Warnings.h"
#include "Dialog/DialogBox.h"
#include "Objects/CanvasObject.h"
#include "Platform/Display/Stage.h"
#include "support/Editor.h"

using namespace testing;

namespace {

class StageInput : public Editor {
protected:
    ScreenInteraction& Screen() const { return *Doc().screen; }
    CanvasObject& Man() const { return Object("firstcharacter"); }
    QPointF Pan() const { return Doc().canvas->Position(); }

    // `configure` runs before `Build`, so the flags it sets are in place when the box is built.
    void OpenBox(const std::function<void(DialogBox&)>& configure, Modality modality = Modality::Modeless) {
        Do([&] {
            auto& box = DialogBox::Open(Doc(), "Box", 200, modality);
            box.AddRow("Row");
            configure(box);
            box.Build();
        });
    }

    // Notes both callbacks in `told`, so that their order can be checked. A cancel callback in
    // `options` is replaced by the one set here.
    void Prompt(NextStepOptions options = {}) {
        options.cancelCallback = TheHost().Bind([this] { told << "ended"; });
        Do([&] {
            Screen().StartNextStepMode("Where?", TheHost().Bind([this](QPointF) { told << "tapped"; }),
                                       options);
        });
    }

    // No object lies here, so a press meets the bare stage: it pans or, when held, opens the stage
    // menu.
    const QPointF emptySpot{200, 150};
    QStringList told;
};

TEST_F(StageInput, StrayingByTheTouchMarginStillTapsButNoFurther) {
    const QPointF point = PointOn("firstcharacter");
    // The pointer returns to its start before the release, so the farthest point counts and not
    // the last one. The distance of 4 has to come first: the tap at 3 selects the man, and he
    // would still be selected in a later round.
    for (const auto& [stray, taps] : {std::pair(4.0, false), std::pair(3.0, true)}) {
        Press(point);
        MoveTo(point + QPointF(stray, 0));
        MoveTo(point);
        Release(point);
        EXPECT_EQ(Man().IsSelected(), taps);
    }
}

TEST_F(StageInput, APanStartsWithTheFourthMoveAndCatchesUp) {
    const QPointF start = Pan();
    Press(emptySpot);
    for (int move = 1; move <= 3; ++move)
        MoveTo(emptySpot + QPointF(10 * move, 0));
    EXPECT_EQ(Pan(), start);
    // The fourth move carries the canvas the whole (40, 5) from the press and not just the last
    // step of 10.
    MoveTo(emptySpot + QPointF(40, 5));
    EXPECT_EQ(Pan(), start + QPointF(40, 5));

    Release(emptySpot + QPointF(40, 5));
    MoveTo(emptySpot);
    EXPECT_EQ(Pan(), start + QPointF(40, 5));
}

TEST_F(StageInput, ADraggedObjectMovesOncePerFrameAndLandsUnderThePointer) {
    ResetView(2);
    Select("firstcharacter");
    const QPointF grip = PointOn("firstcharacter");
    Press(grip);
    // Sent straight to the application, with no frame between them. At zoom 2 a y of 20 is 40 on
    // the stage, where the second move was, so the later moves wait. The release catches up with
    // the last one: 80 / 2 = 40.
    for (const double y : {20, 40, 60, 80})
        Doc().app.PointerMove(grip + QPointF(0, y));
    EXPECT_EQ(Man().Y(), 20);
    Release(grip + QPointF(0, 80));
    EXPECT_EQ(Man().Y(), 40);

    // One undo takes back the entire drag, however many moves it had.
    PressUndo();
    EXPECT_EQ(Man().Y(), 0);
}

TEST_F(StageInput, ADragThatIsReleasedOverAButtonEndsAllTheSame) {
    Select("firstcharacter");
    // The release lands on another control but must still reach the drag. Otherwise the object
    // would follow the next move and animation would stay suspended.
    Drag(PointOn("firstcharacter"), Doc().bottomBar->undoButton->StageBounds().center());
    const QPointF dropped = Man().Position();
    MoveTo(emptySpot);
    EXPECT_EQ(Man().Position(), dropped);
    EXPECT_FALSE(Screen().ShouldSuspendAnimation());
    EXPECT_TRUE(Doc().GetEdited());
}

TEST_F(StageInput, UndoInTheMiddleOfADragTakesBackThatDragAlone) {
    Select("firstcharacter");
    Drag(PointOn("firstcharacter"), PointOn("firstcharacter") + QPointF(0, 100));
    // Taken after a finished drag, which is an undo step of its own. If the undo below also took
    // that step back, the two texts would differ.
    const QString before = SceneXml();

    BeginDrag(PointOn("firstcharacter"), emptySpot);
    PressKey(Qt::Key_Z, Qt::ControlModifier);
    StepFrames(15);
    // The button is still held down at this point, but the drag is over, so neither this move nor
    // the release may shift the object again.
    MoveTo(emptySpot + QPointF(50, 50));
    Release(emptySpot + QPointF(50, 50));
    EXPECT_EQ(SceneXml(), before);
}

TEST_F(StageInput, LeavingTheEditorInTheMiddleOfADragKeepsTheMove) {
    Select("firstcharacter");
    BeginDrag(PointOn("firstcharacter"), emptySpot);
    PressKey(Qt::Key_Back);
    const QPointF dropped = Man().Position();
    // Starting again shows that the dropped position was also saved and not just left in memory.
    Start();
    EXPECT_EQ(Man().Position(), dropped);
}

TEST_F(StageInput, AHoldOpensTheStageMenuAndItsReleaseLeavesItOpen) {
    Press(emptySpot);
    // The menu opens somewhere between 700 and 760. The release after it must not count as a tap
    // beside the new dialog, which would close it.
    Wait(700);
    EXPECT_EQ(DialogTitle(), "");
    Wait(60);
    Release(emptySpot);
    EXPECT_EQ(DialogTitle(), "Stage");
}

TEST_F(StageInput, TheHighlighterNeitherDragsNorPans) {
    Select("firstcharacter");
    const QPointF start = Pan();
    Screen().drawingMode = true;
    Drag(PointOn("firstcharacter"), emptySpot);
    // (-75, 0) is where the character stands in a new scene.
    EXPECT_EQ(Man().Position(), QPointF(-75, 0));
    EXPECT_EQ(Pan(), start);
    EXPECT_FALSE(Doc().GetEdited());
}

TEST_F(StageInput, ATapBesideADialogClosesItAndADragDoesNot) {
    // He moves aside so that a tap on him is also a tap beside the box.
    Do([&] { Man().SetPosition(-400, 0); });
    OpenBox([](DialogBox&) {});
    const QPointF start = Pan();
    Drag(emptySpot, emptySpot + QPointF(0, 50));
    EXPECT_EQ(Pan(), start + QPointF(0, 50));
    ASSERT_EQ(DialogTitle(), "Box");

    Tap(PointOn("firstcharacter"));
    EXPECT_EQ(DialogTitle(), "");
    // The tap that closes the box is used up by it. With `cancelClickThrough` the same tap goes on
    // to the object below.
    EXPECT_FALSE(Man().IsSelected());

    OpenBox([](DialogBox& box) { box.cancelClickThrough = true; });
    Tap(PointOn("firstcharacter"));
    EXPECT_TRUE(Man().IsSelected());
}

TEST_F(StageInput, AModalDialogIgnoresEverythingBesideItButTheMenuKey) {
    Tap(emptySpot); // Its flags must not be taken for those of a later press.
    OpenBox([](DialogBox&) {}, Modality::Modal);
    const QPointF start = Pan();
    Tap(emptySpot);
    Hold(emptySpot);
    Drag(emptySpot, emptySpot + QPointF(0, 50));
    // The Back key and the pinch are refused like the pointer. The menu key stays the one way out
    // among these inputs.
    Doc().app.Pinch({emptySpot, 1.5, 1.5});
    PressKey(Qt::Key_Back);
    EXPECT_EQ(DialogTitle(), "Box");
    EXPECT_EQ(Pan(), start);
    EXPECT_EQ(Doc().canvas->Zoom(), 1);

    PressKey(Qt::Key_Menu);
    EXPECT_EQ(DialogTitle(), "");
}

TEST_F(StageInput, ADialogStaysOpenAtATapOnItsTitleAndMovesWithADrag) {
    Tap(emptySpot);
    OpenBox([](DialogBox& box) { box.canMove = true; });
    const QPointF corner = Dialog().FrameBounds().topLeft();
    Tap(corner + QPointF(100, 15));
    // The box moves by the way of the pointer, 20 - 100 = -80 across and 95 - 15 = 80 down,
    // wherever it was gripped.
    Drag(corner + QPointF(100, 15), corner + QPointF(20, 95));
    MoveTo(emptySpot);
    EXPECT_EQ(Dialog().FrameBounds().topLeft(), corner + QPointF(-80, 80));
}

TEST_F(StageInput, TheLockRefusesThePointerButNotTheZoom) {
    Screen().EndAsync(true);
    Screen().StartAsync(true);
    Press(PointOn("firstcharacter"));
    Release(PointOn("firstcharacter"));
    EXPECT_FALSE(Man().IsSelected());

    Wheel(emptySpot, 1);
    EXPECT_DOUBLE_EQ(Doc().canvas->Zoom(), 1.06);
    Doc().app.Pinch({emptySpot, 1.5, 1.5});
    // The pinch works on the zoom that the wheel has left, so the factors multiply: 1.06 * 1.57 =
    // 1.6642.
    EXPECT_DOUBLE_EQ(Doc().canvas->Zoom(), 1.06 * 1.57);
}

TEST_F(StageInput, APromptEndsBeforeItsTapIsDeliveredAndAHoldCountsAsATap) {
    Prompt();
    EXPECT_TRUE(Shows("Where?"));
    // The hold neither selects the man nor opens a menu: while the prompt waits, it takes the
    // press, and by the time the tap is told the prompt has already ended.
    Hold(PointOn("firstcharacter"));
    EXPECT_THAT(told, ElementsAre("ended", "tapped"));
    EXPECT_FALSE(Man().IsSelected());
    EXPECT_FALSE(Shows("Where?"));
}

TEST_F(StageInput, AContinuousPromptLastsUntilTheEditorIsLeft) {
    Prompt({.continuous = true});
    Tap(emptySpot);
    // A second tap with no "ended" between the two shows that the first one left the prompt
    // running. Only leaving by the Back key ends it.
    Tap(emptySpot);
    PressKey(Qt::Key_Back);
    EXPECT_THAT(told, ElementsAre("tapped", "tapped", "ended"));
    EXPECT_EQ(Doc().majorMode, MajorMode::Launcher);
    EXPECT_EQ(Doc().bottomBar->GetMajorMode(), ToolbarMode::PlainText);
}

TEST_F(StageInput, EscapeClosesTheMenuThenEndsThePromptButNeverLeavesTheEditor) {
    Hold(emptySpot);
    ASSERT_EQ(DialogTitle(), "Stage");
    PressKey(Qt::Key_Escape);
    EXPECT_EQ(DialogTitle(), "");

    Prompt();
    PressKey(Qt::Key_Escape);
    EXPECT_THAT(told, ElementsAre("ended"));
    EXPECT_FALSE(Shows("Where?"));
    // Nothing is left to close, and the editor stays open, where the Back key would have left it.
    PressKey(Qt::Key_Escape);
    EXPECT_EQ(Doc().majorMode, MajorMode::Editor);
}

TEST_F(StageInput, TheShortcutsDuplicateDeleteAndUndoAndRedoOneStepEach) {
    Select("firstcharacter");
    PressKey(Qt::Key_D, Qt::ControlModifier);
    EXPECT_THAT(ObjectsOfKind("Character"), SizeIs(3));
    PressKey(Qt::Key_Delete);
    // It must not add an undo step either, or the first undo below would leave the count at two.
    PressKey(Qt::Key_Delete); // Nothing is selected any more.
    EXPECT_THAT(ObjectsOfKind("Character"), SizeIs(2));

    // The counts walk through the history 2, 3, 2: two undos lead back through 3 to 2, two redos
    // forward through 3 to 2, and a last undo ends at 3.
    PressKey(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_THAT(ObjectsOfKind("Character"), SizeIs(3));
    PressKey(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_THAT(ObjectsOfKind("Character"), SizeIs(2));
    PressKey(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_THAT(ObjectsOfKind("Character"), SizeIs(3));
    PressKey(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_THAT(ObjectsOfKind("Character"), SizeIs(2));
    PressKey(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_THAT(ObjectsOfKind("Character"), SizeIs(3));

    OpenMenuOf("firstcharacter");
    // With a menu open the key must not delete the object behind it.
    PressKey(Qt::Key_Backspace);
    EXPECT_THAT(ObjectsOfKind("Character"), SizeIs(3));
}

TEST_F(StageInput, TheTimelineHintShowsOnceUntilTheWarningsAreReset) {
    Do([&] { EXPECT_TRUE(Doc().warnings->TimelineVideoWarning()); });
    Choose("I'm Fine");
    // The hint stays off in the newly started editor, so its dismissal is remembered beyond one
    // run. Resetting the warnings brings it back.
    StartEditor();
    Do([&] {
        EXPECT_FALSE(Doc().warnings->TimelineVideoWarning());
        Doc().warnings->ResetWarnings();
        EXPECT_TRUE(Doc().warnings->TimelineVideoWarning());
    });
}

TEST_F(StageInput, APulseShowsAndLeavesNothingBehind) {
    const int layerCount = Doc().canvas->ChildCount();
    Do([&] { Screen().StartStageHighlight(emptySpot, PulseDirection::Grow); });
    Wait(100);
    const QColor disc = Screenshot().pixelColor(emptySpot.toPoint());
    // A margin between the channels is enough here, as the disc is caught midway through its
    // pulse.
    EXPECT_GT(disc.blue(), disc.red() + 50);
    Wait(200);
    EXPECT_EQ(Doc().canvas->ChildCount(), layerCount);
}

} // namespace
