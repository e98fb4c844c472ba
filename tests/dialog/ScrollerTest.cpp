/*
 * Checks how dragged content moves: the flick, the swing past an end, the spring back and the
 * rubber band. The Scrolling fixture opens a dialog with 100 rows, enough to scroll far, and its
 * tests swipe from the middle of that dialog. Moving up gives negative offsets and raises the
 * scroll position. Time passes only through helpers such as Wait, so a glide can be examined
 * halfway.
 */
#include "Platform/Display/Stage.h"
#include "dialog/Dialogs.h"

using testing::IsEmpty;

namespace {

class Scrolling : public Dialogs {
protected:
    void SetUp() override {
        Dialogs::SetUp();
        Open([&](DialogBox& box) { AddNumberedRows(box, 100); });
        middle = Dialog().FrameBounds().center();
    }

    /// Presses in the middle, moves to each vertical offset, and releases at the last.
    void Swipe(std::initializer_list<double> offsets) {
        Press(middle);
        for (const double offset : offsets)
            MoveTo(middle + QPointF(0, offset));
        Release(middle + QPointF(0, std::rbegin(offsets)[0]));
    }

    QPointF middle;
};

} // namespace

TEST(ScrollAxis, TheRubberBandGrowsWithTheRootOfTheDistance) {
    // Inside 0 to 100 a value is unchanged. Outside, the excess d becomes the root of 20 × d: for
    // 180 it is 80, the root of 1600 is 40, and the result is 140.
    for (const auto& [value, expected] : {std::pair(-80, -40), {-5, -10}, {50, 50}, {120, 120}, {180, 140}})
        EXPECT_DOUBLE_EQ(ScrollAxis::SoftCap(value, 100), expected);
}

TEST_F(Scrolling, AFlickGlidesTenTimesItsLastMove) {
    const auto travelOf = [&](std::initializer_list<double> offsets) {
        const double before = Scrolled();
        Swipe(offsets);
        Wait(720);
        return Scrolled() - before;
    };
    // The finger moves 80, and its last move of 30 adds a glide of 300. In the next case the last
    // move is 150 but counts as 100. A last move of 4, or a whole swipe of 40, starts no glide.
    EXPECT_EQ(travelOf({-50, -80}), 80 + 300);
    EXPECT_EQ(travelOf({-50, -200}), 200 + 1000) << "the speed is limited";
    EXPECT_EQ(travelOf({-50, -54}), 54) << "too slow";
    EXPECT_EQ(travelOf({-10, -40}), 40) << "too short";
    EXPECT_THAT(calls, IsEmpty());
}

TEST_F(Scrolling, AGlideSwingsPastTheEndAndSettlesOnIt) {
    Do([&] { Dialog().Scroller().SetVerticalScrollPosition(400); });
    // The drag takes the position from 400 to 250, and the glide of 1000 would end far before the
    // start. The content is therefore seen below zero midway and must return to exactly 0.
    Swipe({50, 150});
    Wait(400);
    EXPECT_LT(Scrolled(), -10);
    Wait(320);
    EXPECT_EQ(Scrolled(), 0);
}

TEST_F(Scrolling, ContentSpringsBackEvenIfATapInterruptsIt) {
    Do([&] {
        // Disabled rows ignore taps, so the tap below can do no more than interrupt the motion.
        for (ListItem* row : Dialog().Items())
            row->itemEnabled = false;
    });
    Swipe({40, 80});
    Wait(50);
    ASSERT_LT(Scrolled(), -10);

    Tap(middle);
    Wait(720);
    EXPECT_EQ(Scrolled(), 0);
}

TEST_F(Dialogs, AScrollerOutsideADialogClosesItAndScrollsOnlyBeyondItsTolerance) {
    Ref<QuickScroller> strip;
    Ref<Group> content;
    Do([&] {
        strip = Doc().app.Add<QuickScroller>(Doc());
        strip->SetSize(200, 50);
        strip->horizontalUnscrollableTolerance = 14;
        content = Create<Group>();
        // The content is 14 wider than the strip, just the tolerance, and must not move. At 215
        // the excess of 15 is over it.
        content->SetSize(214, 50);
        strip->AddContent(*content);
    });
    const auto dragStrip = [&] {
        Drag({100, 25}, {90, 25});
        return strip->HorizontalScrollPosition();
    };
    EXPECT_EQ(dragStrip(), 0);

    Do([&] { content->SetWidth(215); });
    Open([](DialogBox&) {}, Modality::Modal);
    // A modal box blocks the drag altogether: nothing scrolls and the box stays.
    EXPECT_EQ(dragStrip(), 0);
    EXPECT_TRUE(Doc().currentDialog);

    // The box that takes the modal one's place is not modal.
    Open([](DialogBox&) {});
    // This drag is spent on closing the modeless box. The next one, with no box left, scrolls by
    // its full 10.
    EXPECT_EQ(dragStrip(), 0);
    EXPECT_FALSE(Doc().currentDialog);
    EXPECT_EQ(dragStrip(), 10);
}
