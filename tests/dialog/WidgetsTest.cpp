/*
 * Covers the toast, the trigger of the shot list, the drawn number badges and the table of shot
 * types. The first three depend on time or settings, which the tests control: Wait lets time run,
 * while SkipTime jumps ahead. Changes are made inside Do and examined afterwards, apart from the
 * badges, which are compared within it.
 */
#include "Core/SceneSettings.h"
#include "Dialog/AlertFlash.h"
#include "Dialog/DynamicAssets.h"
#include "Dialog/StaticAssets.h"
#include "SidePanels/ShotList.h"
#include "dialog/Dialogs.h"

using testing::AllOf, testing::Gt, testing::Lt, testing::SizeIs;

TEST_F(Editor, AToastStaysOnTheStageAndASecondOneRestartsTheFade) {
    AlertFlash& toast = *Doc().alertFlash;
    Do([&] { toast.FlashText("First", ToastStyle::Big, 300); });
    // The first toast must be more than half faded but not gone, so that the second one has a
    // running fade to replace.
    Wait(500);
    EXPECT_THAT(toast.Alpha(), AllOf(Gt(0), Lt(0.5)));

    Do([&] { toast.FlashText("Undo", ToastStyle::Grey, 110, {10, 300}); });
    // Centered on x = 10, a width of 110 would begin at -45, so the toast is pushed in to 5. Its
    // lower edge, 258 + 32 = 290, lies 10 above the given point.
    EXPECT_EQ(toast.StageBounds(), QRectF(5, 258, 110, 32));
    Wait(240);
    EXPECT_EQ(toast.Alpha(), 1);
    Wait(420);
    EXPECT_FALSE(toast.IsVisible());
}

TEST_F(Editor, AToastIsSeenAfterASlowEventAndASentenceStandsLongEnoughToRead) {
    AlertFlash& toast = *Doc().alertFlash;
    Do([&] {
        toast.FlashText("Undo", ToastStyle::Grey, 110, {10, 300});
        // The second passes within the same event that flashed the toast. Were it counted as
        // display time, the short toast would be gone before it was ever drawn.
        TheHost().SkipTime(1000);
    });
    EXPECT_EQ(toast.Alpha(), 1);

    Do([&] {
        toast.FlashText("Only the first 142,858 lines fit in one text.", ToastStyle::Grey, 300, {10, 300});
    });
    // The short "Undo" above vanishes within 660 ms, but this sentence is still fully opaque after
    // 1600 and gone at 2300.
    Wait(1600);
    EXPECT_EQ(toast.Alpha(), 1);
    Wait(700);
    EXPECT_FALSE(toast.IsVisible());
}

TEST_F(Dialogs, TheTriggerNamesItsPanelForAWhileAndReopensIt) {
    const QPointF trigger(1265, 15);
    const auto titles = [&] { return VisibleTexts().count("Shot List"); };
    ASSERT_FALSE(Doc().shotList->IsExpandedBoolean());
    // The title may appear elsewhere on the stage too, so the test compares counts with this one
    // instead of expecting a fixed number.
    const auto withTitle = titles();
    // 55 seconds are not enough to hide the title; the 5 that follow bring it to 60. After the
    // panel has been used and closed again, 15 are enough.
    TheHost().SkipTime(55'000);
    StepFrames();
    EXPECT_EQ(titles(), withTitle);
    Wait(5000);
    EXPECT_EQ(titles(), withTitle - 1);

    Press(trigger);
    // A move of 8 between press and release is no longer a tap, so the panel stays closed.
    MoveTo(trigger + QPointF(0, 8));
    Release(trigger + QPointF(0, 8));
    Settle();
    EXPECT_FALSE(Doc().shotList->IsExpandedBoolean());

    Open([](DialogBox&) {});
    // One tap does both: it closes the open box and expands the panel.
    Tap(trigger);
    EXPECT_FALSE(Doc().currentDialog);
    EXPECT_TRUE(Doc().shotList->IsExpandedBoolean());

    Do([&] { Doc().shotList->AnimateExpandCollapse(false); });
    Settle();
    EXPECT_EQ(titles(), withTitle);
    TheHost().SkipTime(15'000);
    StepFrames();
    EXPECT_EQ(titles(), withTitle - 1);
}

TEST_F(Editor, BadgesAreSharedFollowTheSchemeAndTakeAnyNumber) {
    Do([&] {
        DynamicAssets& badges = *Doc().dynamicAssets;
        EXPECT_EQ(badges.MakeCameraStopNumber(12).deviceIndependentSize(), QSizeF(36, 30));
        // Equal cache keys mean that both calls returned the same image data instead of drawing it
        // twice.
        EXPECT_EQ(badges.MakeCameraStopNumber(12).cacheKey(), badges.MakeCameraStopNumber(12).cacheKey());

        EXPECT_EQ(badges.MakeVersionIcon(7).deviceIndependentSize(), QSizeF(30, 30));
        // Changing the scheme must take effect on the next request, so a badge kept from the old
        // scheme may not be returned for the same number.
        Doc().sceneSettings->versionNumbering = VersionNumbering::Numeral;
        EXPECT_EQ(badges.MakeVersionIcon(7).deviceIndependentSize(), QSizeF(48, 30));

        // The extremes matter where a number is turned into text or an index: INT_MIN, for one,
        // has no positive counterpart in an int.
        for (const int number : {-1, INT_MIN, INT_MAX}) {
            EXPECT_FALSE(badges.MakeCameraStopNumber(number).isNull());
            EXPECT_FALSE(badges.MakeVersionIcon(number).isNull());
        }
    });
}

TEST(StaticAssets, ShotTypesResolveByTheirExactCode) {
    EXPECT_THAT(StaticAssets::ShotTypes(), SizeIs(28));
    // The lookup is case-sensitive, and an unknown code comes back unchanged: "cu" stays "cu" and
    // does not become "Close-Up".
    for (const auto& [code, name] :
         {std::pair("CU", "Close-Up"), {"BE", "Bird's Eye View"}, {"", ""}, {"cu", "cu"}})
        EXPECT_EQ(StaticAssets::ResolveShotType(code), name);
}
