/*
 * Takes the wall tool through all its endings: a tap on the first corner, OK, and the deletion or
 * undoing of its wall. SetUp starts the tool from the menu, so each test begins with the tool
 * waiting for a corner. That waiting is the screen's next step mode, which the walk prompt uses as
 * well. Whichever way it ends, the tool must leave no half-made parts and no surplus undo states
 * behind.
 */
#include "canvas/Diagram.h"

#include "BottomBar/BottomBar.h"
#include "Platform/Display/VectorImage.h"

#include "Canvas/CanvasMenus.h"
#include "Core/ScreenInteraction.h"
#include "Objects/Wall.h"

using namespace testing;

namespace {

class WallTool : public Diagram {
protected:
    void SetUp() override {
        Diagram::SetUp();
        AddAt({-300, -200}, "Add Set...", "Wall Tool");
    }

    void TapCorners(const std::vector<QPointF>& corners) {
        for (const QPointF corner : corners)
            TapCanvas(corner);
    }
    // Ends the step directly. Only the last test presses the real button, because there its place
    // on the screen matters.
    void PressOK() {
        Do([&] { Doc().screen->StopNextStepMode(); });
    }
    bool IsRunning() const { return Doc().screen->InNextStepMode(); }
    // Without a wall, at() throws and the test fails at once. With several walls this is the first
    // of the list.
    Wall& TheWall() const { return dynamic_cast<Wall&>(*ObjectsOfKind("Wall").at(0)); }
};

} // namespace

TEST_F(WallTool, FiveTapsCloseARoomWhoseDoorFollowsItsWall) {
    const int states = UndoStates();
    EXPECT_TRUE(Shows("Tap To Create Wall..."));
    // Taps are rounded to the grid of 40, so (-198, -203) becomes (-200, -200). The last tap, at
    // (-190, -210), becomes the same point and thereby closes the loop.
    TapCorners({{-198, -203}, {200, -200}, {200, 200}, {-200, 200}, {-190, -210}});
    EXPECT_FALSE(IsRunning());
    EXPECT_TRUE(TheWall().closedLoop);
    EXPECT_THAT(TheWall().PointPositions(),
                ElementsAre(QPointF(-200, -200), QPointF(200, -200), QPointF(200, 200), QPointF(-200, 200),
                            QPointF(-200, -200)));
    // All five taps together are one step of the history.
    EXPECT_EQ(UndoStates(), states + 1);

    AddAt({0, 100}, "Add Set...", "Open Door");
    const QString door = ObjectsOfKind("GenericSet").at(0)->UniqueID();
    const QPointF grip = PointOn(door);
    // Carries the door from x = 0 to the right wall at x = 200, which runs straight down, hence
    // the quarter turn.
    Drag(grip, grip + QPointF(200, 0));
    EXPECT_EQ(Object(door).SnapPath(), TheWall().UniqueID());
    EXPECT_NEAR(AngleOf(door), pi / 2, 1e-6);

    // The tap selects the wall, so that the drag then moves it. The door on it goes along by 80,
    // from 200 to 280.
    TapCanvas({0, -200});
    DragCanvas({0, -200}, {80, -200});
    EXPECT_NEAR(Object(door).X(), 280, 1e-6);
}

TEST_F(WallTool, OneTapAndOKLeaveNeitherWallNorDot) {
    TapCanvas({0, 100});
    // A single corner is only a dot on the overlay, since a wall needs two points.
    EXPECT_EQ(TheCanvas().tempOverlay.ChildCount(), 1);
    PressOK();
    EXPECT_EQ(TheCanvas().tempOverlay.ChildCount(), 0);
    EXPECT_THAT(ObjectsOfKind("Wall"), IsEmpty());
}

TEST_F(WallTool, ExtendsAWallAtEitherEnd) {
    TapCorners({{0, 120}, {200, 120}});
    PressOK();
    // Index 0 puts the new corner before the first point and -1 puts it after the last, as the
    // order of the four points below shows.
    for (const auto& [index, corner] : {std::pair{0, QPointF(0, 200)}, {-1, {200, 240}}}) {
        Do([&, index = index] { TheCanvas().canvasMenus->WallToolExtend(TheWall(), index); });
        TapCanvas(corner);
        PressOK();
    }
    EXPECT_THAT(TheWall().PointPositions(),
                ElementsAre(QPointF(0, 200), QPointF(0, 120), QPointF(200, 120), QPointF(200, 240)));
}

TEST_F(WallTool, EndsWhenItsWallIsDeleted) {
    TapCorners({{0, 120}, {200, 120}});
    PressKey(Qt::Key_Delete);
    // The tool has lost its wall, so this tap must neither add a corner nor begin a new wall.
    TapCanvas({200, 240});
    EXPECT_FALSE(IsRunning());
    EXPECT_THAT(ObjectsOfKind("Wall"), IsEmpty());
}

TEST_F(WallTool, EndsWhenItsWallIsUndoneAndLeavesTheRedo) {
    TapCorners({{0, 120}, {200, 120}});
    PressOK();
    Do([&] { TheCanvas().canvasMenus->WallToolExtend(TheWall(), -1); });
    PressKey(Qt::Key_Z, Qt::ControlModifier);
    Settle();
    EXPECT_FALSE(IsRunning());

    // Had the tool saved a state as it ended, there would be nothing left to redo.
    PressRedo();
    EXPECT_EQ(TheWall().PointCount(), 2);
}

TEST_F(WallTool, AnUnfinishedWallIsSavedAndCanBeRedone) {
    // Cleared first, so that the edited mark checked below can only come from the taps.
    Do([&] { Doc().SetEdited(false); });
    TapCorners({{0, 120}, {200, 120}, {200, 240}});
    EXPECT_TRUE(Doc().GetEdited());

    PressKey(Qt::Key_Z, Qt::ControlModifier);
    Settle();
    EXPECT_THAT(ObjectsOfKind("Wall"), IsEmpty());
    // One undo took the whole wall and one redo brings back all three points, although OK was
    // never pressed.
    PressRedo();
    EXPECT_EQ(TheWall().PointCount(), 3);
}

TEST_F(WallTool, EndingThePromptWithAPressLeavesTheToolbarThatComesBackUnder) {
    const auto promptButton = [&] {
        // Searches the bar level by level for a visible OK or Cancel. The list grows during the
        // walk, so it is indexed, because iterators would not survive the growth.
        std::vector<Element*> open{Doc().bottomBar.get()};
        for (std::size_t next = 0; next < open.size(); ++next) {
            const auto* image = dynamic_cast<VectorImage*>(open[next]);
            if (image && image->IsShowing() &&
                (image->GetArtwork() == Artwork::Icon("PromptOK") ||
                 image->GetArtwork() == Artwork::Icon("PromptCancel")))
                return image->StageBounds().center();
            if (const auto* group = dynamic_cast<Group*>(open[next]))
                std::ranges::copy(group->Children(), std::back_inserter(open));
        }
        throw std::runtime_error("No prompt shows");
    };
    // The prompt's button lies over the one that expands the timeline.
    const std::function<void()> prompts[] = {
        [&] {
            // SetUp has already started the tool for the first round, and only the second has to
            // open it again.
            if (!IsRunning())
                AddAt({-300, -200}, "Add Set...", "Wall Tool");
            TapCorners({{0, 120}, {200, 120}, {200, 240}, {0, 240}});
        },
        [&] {
            OpenMenuOf("firstcharacter");
            Choose("Walk To...");
        },
    };
    for (const auto& prompt : prompts) {
        for (const bool twice : {false, true}) {
            SCOPED_TRACE(testing::Message() << (&prompt - prompts) << (twice ? " double" : " single"));
            prompt();
            ASSERT_TRUE(IsRunning());
            // The second tap of a double tap falls on whatever has come up in place of the prompt.
            twice ? DoubleTap(promptButton()) : Tap(promptButton());

            EXPECT_FALSE(IsRunning());
            EXPECT_EQ(Doc().bottomBar->GetMajorMode(), ToolbarMode::Toolbar);
            EXPECT_FALSE(Doc().bottomBar->IsTimelineExpanded());
        }
    }
    // One wall from each of the two rounds of the wall prompt. The walk prompt adds none.
    EXPECT_THAT(ObjectsOfKind("Wall"), SizeIs(2));
}
