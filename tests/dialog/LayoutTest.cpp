/*
 * Checks where boxes, rows and callout wedges end up, mostly against exact coordinates. The
 * placement rule is tested alone as plain arithmetic; the other tests open real boxes in the
 * editor, whose stage is 1280 by 800. A row is 45 high, and a 250 wide box has a frame of 264,
 * numbers that many expectations rest on. Boxes are filled first and laid out by Build, so
 * positions are read after Open has returned.
 */
#include "BottomBar/BottomBar.h"
#include "Dialog/CalloutArrow.h"
#include "Objects/CanvasObject.h"
#include "Platform/Display/Stage.h"
#include "dialog/Dialogs.h"

using testing::ElementsAre, testing::IsEmpty;

TEST(Placement, FollowsTheAlignmentAndKeepsItsMargins) {
    const PlacementRoom room{.free = {1024, 708}, .availableHeight = 708, .calloutDistance = 120};
    struct Case {
        Placement placement;
        QPointF anchor;
        QPointF expected;
    };
    using enum Placement;
    // A callout goes to the side of the anchor's half: 520 is right of the middle at 512, so 520 +
    // 120 = 640, while 500 gives 500 - 120 - 264 = 116. Results are then held 20 off the edges, as
    // with 1024 - 264 - 20 = 740. Centring cuts fractions off: (708 - 179) / 2 = 264.5 becomes
    // 264.
    const Case cases[] = {
        {Center, {}, {380, 264}},
        {BottomCenter, {}, {380, 335}},
        {Callout, {520, 400}, {640, 250}},
        {Callout, {500, 400}, {116, 250}},
        {Callout, {1000, 700}, {740, 509}},
        {Callout, {30, 30}, {20, 20}},
        {AddCallout, {100, 100}, {100, 175}},
        {AddCallout, {900, 600}, {636, 346}},
        {Mouse, {500, 400}, {368, 280}},
        {Above, {500, 400}, {368, 201}},
        {Below, {500, 400}, {368, 420}},
        {ToLeft, {500, 400}, {196, 315}},
        {TopLeft, {}, {20, 20}},
        {TopRight, {}, {740, 20}},
        {BottomLeft, {}, {20, 509}},
    };
    for (const auto& [placement, anchor, expected] : cases)
        EXPECT_EQ(room.Place(placement, {264, 179}, 250, anchor), expected) << static_cast<int>(placement);

    // With 20 kept free on each side only 984 by 668 would remain, so this box cannot keep its
    // margins.
    EXPECT_EQ(room.Place(Center, {1008, 700}, 994, {}), QPointF(18, 0)) << "as large as the stage";
}

TEST_F(Dialogs, ThreeRowsMakeAFrameThatIsCentredAboveTheToolbar) {
    Do([&] { TheHost().GetStage().Resize({1024, 768}, 1); });
    Open([&](DialogBox& box) { AddNumberedRows(box, 3); });

    const double free = 768 - Doc().bottomBar->bottomBarHeight;
    // The height is three rows of 45 plus 44 for the rest of the frame. The toolbar's height is
    // taken off before centring, and half pixels are cut off.
    EXPECT_EQ(Dialog().FrameBounds(), QRectF(380, std::trunc((free - 179) / 2), 264, 179));
    EXPECT_FALSE(Dialog().ShowsPlusSign());
}

TEST_F(Dialogs, NarrowRowsShareALineAndLongTextsGrowTheirRow) {
    Open([&](DialogBox& box) {
        // A line may be overfilled slightly: 0.5 + 0.503 still fits, while 0.5 + 0.51 does not, so
        // the fourth part begins a line of its own. This forgives shares that were rounded up.
        for (const double share : {0.5, 0.503, 0.5, 0.51})
            box.AddRow("Part").percentageWidth = share;
        box.AddSection("Section");
        box.AddRow(QString("word ").repeated(30)).textBlock = true;
        box.AddRow("Value").SetRightLabel(QString("word ").repeated(12));
    });

    QList<QPointF> corners;
    for (const ListItem* row : Dialog().Items())
        corners << row->Position();
    EXPECT_THAT(corners.first(6), ElementsAre(QPointF(0, 0), QPointF(125, 0), QPointF(0, 45), QPointF(0, 90),
                                              QPointF(0, 135), QPointF(0, 165)));
    // Row counts only the menu rows and skips the section, so 4 is the long text and 5 the row
    // with the long value.
    EXPECT_GT(Row(4).Height(), 100);
    EXPECT_GT(Row(5).Height(), 60);
}

TEST_F(Dialogs, ModulusNarrowsToWholeCellsAndGivesAtLeastOne) {
    Do([&] {
        auto& box = DialogBox::Open(Doc(), "Grid", 650, Modality::Modeless);
        // 650 / 80 holds eight whole cells, and the box shrinks to 8 * 80 = 640. A cell wider than
        // the box still counts as one and leaves the width alone.
        EXPECT_EQ(box.Modulus(80), 8);
        EXPECT_EQ(box.DialogWidth(), 640);
        EXPECT_EQ(box.Modulus(900), 1);
        EXPECT_EQ(box.DialogWidth(), 640);
    });
}

TEST_F(Dialogs, AScrollBreakEndsTheViewportAndThePlusSignGoesAtTheFirstScroll) {
    Open([&](DialogBox& box) {
        AddNumberedRows(box, 2);
        box.SetScrollBreak();
        AddNumberedRows(box, 4);
    });
    // The viewport ends after the two rows above the break, 2 * 45 = 90. Even a turn of the wheel
    // that cannot scroll any further up removes the plus sign.
    EXPECT_EQ(Dialog().Scroller().Height(), 90);
    EXPECT_TRUE(Dialog().ShowsPlusSign());

    Wheel(besideTheBox, 1);
    EXPECT_EQ(Scrolled(), 0);
    EXPECT_FALSE(Dialog().ShowsPlusSign());
    Wheel(besideTheBox, -1);
    EXPECT_EQ(Scrolled(), 30);
}

TEST_F(Dialogs, ABoxWiderThanTheStageIsNarrowedAndGetsItsCloseBox) {
    Do([&] {
        auto& box = DialogBox::Open(Doc(), "Wide", 5000, Modality::Modeless);
        box.closeBoxFullScreen = true;
        box.closeCallback = Note("closed");
        box.Build();
    });
    EXPECT_EQ(Dialog().DialogWidth(), 1250);

    Tap(Dialog().FrameBounds().topRight() + QPointF(-20, 16));
    EXPECT_THAT(calls, ElementsAre("closed"));
}

// All 5000 rows exist as items and have positions, but only those near the viewport hold a
// picture. A jump must draw the new surroundings and release the old ones, hence the second count.
TEST_F(Dialogs, ALongListDrawsOnlyTheRowsNearTheViewport) {
    Open([&](DialogBox& box) { AddNumberedRows(box, 5000); });
    const auto drawnRows = [&] { return std::ranges::count_if(Dialog().Items(), &ListItem::HasPicture); };
    EXPECT_LT(drawnRows(), 50);

    Do([&] { Dialog().Scroller().SetVerticalScrollPosition(Row(3000).Y()); });
    EXPECT_LT(drawnRows(), 50);
    EXPECT_TRUE(Shows("Row 3005"));
    Choose("Row 4999");
    EXPECT_THAT(calls, ElementsAre("4999"));
}

// A wedge is its tip followed by the two ends of its base, 60 wide and centred on the tip where
// there is room. Near a corner the base is pushed back onto the side. A tip 79 beyond the right
// edge still meets the bottom, while one at 81 meets the right side. A tip inside the box gives no
// wedge.
TEST_F(Dialogs, TheWedgeMeetsTheNearestSideOfTheBox) {
    Open([&](DialogBox& box) { AddNumberedRows(box, 6); });
    const QRectF box = Dialog().FrameBounds().adjusted(1, 1, -1, -1);
    const auto wedgeFrom = [&](QPointF tip) {
        Do([&] { Doc().calloutArrow->Activate(tip, Dialog()); });
        return Doc().calloutArrow->Wedge();
    };
    const auto [x, y] = box.center();

    EXPECT_THAT(wedgeFrom({x, 10}),
                ElementsAre(QPointF(x, 10), QPointF(x - 30, box.top()), QPointF(x + 30, box.top())));
    EXPECT_EQ(wedgeFrom({10, y}).at(1), QPointF(box.left(), y - 30));
    EXPECT_EQ(wedgeFrom({box.right() + 79, 700}).at(2), QPointF(box.right() - 10, box.bottom()));
    EXPECT_EQ(wedgeFrom({box.right() + 81, 10}).at(1), QPointF(box.right(), box.top() + 20));
    EXPECT_THAT(wedgeFrom({x, y}), IsEmpty());
}

TEST_F(Dialogs, TheWedgeKeepsOffAnObjectFollowsTheDiagramAndGoesWithItsBox) {
    ResetView(1.5);
    OpenMenuOf("firstcharacter");
    const auto gap = [&] {
        const QPointF center = Object("firstcharacter").GetVisualCenter(true);
        // The default from value(0) keeps this from reading past the end when there is no wedge.
        // The clearance is in diagram units, so on the screen it grows with the zoom of 1.5.
        return QLineF(Doc().calloutArrow->Wedge().value(0), center).length();
    };
    EXPECT_NEAR(gap(), 1.5 * Object("firstcharacter").CalloutClearance(), 0.01);

    Drag({900, 100}, {960, 160});
    EXPECT_NEAR(gap(), 1.5 * Object("firstcharacter").CalloutClearance(), 0.01);

    Open([](DialogBox&) {});
    EXPECT_THAT(Doc().calloutArrow->Wedge(), IsEmpty());
}
