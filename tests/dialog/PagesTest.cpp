/*
 * Walks through menus of several pages in one box and checks what survives a change of page, a
 * slide or the closing of the box. A page is a callback that refills the emptied box and builds it
 * again, so going deeper and going back run the same code. Tests that look at a box after it has
 * closed hold a shared reference to it, since the editor lets go of it.
 */
#include "dialog/Dialogs.h"

using testing::AllOf, testing::ElementsAre, testing::Gt, testing::Lt, testing::SizeIs;

namespace {

class MenuPages : public Dialogs {
protected:
    /// Every level but the first is longer than the box.
    void FillLevel(DialogBox& box, int level) {
        // The neighbouring level is filled only when its callback runs. Filling it right away
        // would recurse without end, as each level leads to a deeper one.
        const auto page = [this](int other) {
            return Doc().Bind([this, other](DialogBox& emptied) {
                FillLevel(emptied, other);
                emptied.Build();
            });
        };
        box.SetTitle(QString("Level %1").arg(level));
        // The first level has no way back, so there the back key closes the box instead.
        if (level > 0)
            box.ShowBackButton(page(level - 1));
        AddNumberedRows(box, 3);
        box.AddSubMenu("Deeper", page(level + 1));
        AddNumberedRows(box, level > 0 ? 20 : 0);
    }

    void TapBackArrow() { Tap(Dialog().FrameBounds().topLeft() + QPointF(20, 16)); }

    /// Opens a page with a text box, and stops while it slides in.
    std::shared_ptr<MenuTextBox> StartSlideToTextBox() {
        std::shared_ptr<MenuTextBox> textBox;
        Open([&](DialogBox& box) { AddNumberedRows(box, 3); });
        Do([&] {
            // The slide has to be requested before Build, which lays out the new page and sets it
            // moving.
            Dialog().ForceSlide(Slide::Forward);
            textBox = Share(Dialog().AddTextBox("Name"));
            Dialog().Build();
        });
        Wait(100);
        return textBox;
    }
};

} // namespace

// Each level is left at a different position, 30 on the first and 60 on the second, so a mixed-up
// position would show. Row 3 is "Deeper" on every level, below three numbered rows, and remains
// within reach after these small scrolls.
TEST_F(MenuPages, EachLevelComesBackWhereItWasLeftInTheSameFrame) {
    Open([&](DialogBox& box) { FillLevel(box, 0); });
    const QRectF frame = Dialog().FrameBounds();

    Choose("Deeper");
    Wheel(besideTheBox, -1);
    ASSERT_EQ(Scrolled(), 30) << "the wheel works on a long level after a short one";
    Tap(Row(3));
    Wheel(besideTheBox, -1);
    Wheel(besideTheBox, -1);
    Tap(Row(3));
    EXPECT_EQ(DialogTitle(), "Level 3");
    EXPECT_EQ(Scrolled(), 0);

    TapBackArrow();
    EXPECT_EQ(Scrolled(), 60);
    PressKey(Qt::Key_Back);
    Settle();
    EXPECT_EQ(Scrolled(), 30);
    TapBackArrow();
    EXPECT_EQ(DialogTitle(), "Level 0");
    EXPECT_EQ(Dialog().FrameBounds(), frame);

    PressKey(Qt::Key_Back);
    EXPECT_FALSE(Doc().currentDialog);
}

TEST_F(MenuPages, APageSlidesInFromTheRightAndThenShowsItsField) {
    const auto textBox = StartSlideToTextBox();
    // The page starts a full width of 250 away and moves towards 0; after this short wait it has
    // covered less than half. The native field is held back until the page has arrived.
    EXPECT_THAT(Dialog().Scroller().HorizontalScrollPosition(), AllOf(Gt(-250), Lt(-125)));
    EXPECT_FALSE(textBox->NativeInput().IsShown());

    Wait(270);
    EXPECT_EQ(Dialog().Scroller().HorizontalScrollPosition(), 0);
    EXPECT_TRUE(textBox->NativeInput().IsShown());

    Open([](DialogBox&) {});
    EXPECT_FALSE(textBox->NativeInput().IsShown()) << "a replaced box takes its field along";
}

TEST_F(MenuPages, ASlideDoesNotOutliveItsBox) {
    const auto textBox = StartSlideToTextBox();
    // Keeps the closed box alive, so that its slide can still be asked about.
    const auto box = Share(Dialog());
    Tap(besideTheBox);

    EXPECT_FALSE(box->IsSliding());
    EXPECT_FALSE(textBox->NativeInput().IsShown());
}

// Changing the page already tears down the first content, and that is when the cleanup runs.
// Closing the box later adds only "closed"; a second "cleanup" would mean the handler had been
// kept.
TEST_F(MenuPages, TheCleanupHandlerRunsOnlyAtTheFirstTeardown) {
    Open([&](DialogBox& box) {
        box.destructionCleanupHandler = Note("cleanup");
        box.closeCallback = Note("closed");
        FillLevel(box, 0);
    });
    Choose("Deeper");
    Tap(besideTheBox);
    EXPECT_THAT(calls, ElementsAre("cleanup", "closed"));
}

TEST_F(Dialogs, AClosedBoxLeavesItsSuccessorAloneAndCanBeShownAgain) {
    Open([&](DialogBox& box) { AddNumberedRows(box, 1); });
    const auto first = Share(Dialog());
    Open([&](DialogBox& box) { AddNumberedRows(box, 2); }, Modality::Modal);
    const auto second = Share(Dialog());

    // The first box was already replaced, so destroying it again must touch neither the rows nor
    // the modal state, which now belong to the second.
    Do([&] { first->SelfDestruct(); });
    EXPECT_THAT(Rows(), SizeIs(2));
    EXPECT_TRUE(Doc().screen->IsModal());

    // Bringing the first box back replaces the modal one and lifts its lock. Its rows must still
    // work, which choosing one shows.
    Do([&] { first->Resurrect("Again"); });
    EXPECT_FALSE(Doc().screen->IsModal());
    Choose("Row 0");
    EXPECT_THAT(calls, ElementsAre("0"));

    // A modal box is modal again when it comes back.
    EXPECT_FALSE(Doc().screen->IsModal());
    Do([&] { second->Resurrect("Modal"); });
    EXPECT_TRUE(Doc().screen->IsModal());
}

TEST_F(Dialogs, OnlyAMovableBoxFollowsADragOnItsTitle) {
    for (const bool canMove : {false, true}) {
        Open([&](DialogBox& box) { box.canMove = canMove; });
        const QPointF before = Dialog().Position();
        // The drag starts 16 below the upper edge, on the title, and covers 60 by 40, which is
        // exactly how far a movable box must travel.
        Drag(before + QPointF(100, 16), before + QPointF(160, 56));
        EXPECT_EQ(Dialog().Position() - before, canMove ? QPointF(60, 40) : QPointF());
    }
}
