/*
 * Opens boxes filled with different kinds of rows and checks which callbacks a tap sets off and
 * whether the box survives it. Callbacks write to the shared list calls, whose order shows what
 * ran first. Row(n) looks up the row at a position at the time of the call, so after a removal the
 * same index means another row. The later tests let time pass with Wait to look at positions
 * during and after an animation.
 */
#include "dialog/Dialogs.h"

using testing::AllOf, testing::ElementsAre, testing::Gt, testing::IsEmpty, testing::Lt;

TEST_F(Dialogs, APlainRowClosesItsBoxBeforeItCallsBack) {
    Open([&](DialogBox& box) {
        box.closeCallback = Note("closed");
        box.dismissCallback = Note("dismissed");
        // The callback records whether a dialog still exists when it runs. "gone" after "closed"
        // shows that the box was taken down first, and "dismissed" is missing because choosing a
        // row is not a dismissal.
        box.AddRow("Go", Doc().Bind([&] { calls << (Doc().currentDialog ? "open" : "gone"); }));
    });
    const Ref<DialogBox> box = Dialog();

    Choose("Go");
    EXPECT_THAT(calls, ElementsAre("closed", "gone"));
    EXPECT_FALSE(box);
}

TEST_F(Dialogs, DisabledRowsAndPressesThatBecomeDragsDoNothing) {
    Open([&](DialogBox& box) {
        // The two flags are tried separately: either one is enough to keep a row from calling
        // back.
        box.AddRow("Grey", Note("grey")).itemEnabled = false;
        box.AddRow("Notice", Note("notice")).itemSelectable = false;
        box.AddRow("Plain", Note("plain"));
    });
    Choose("Grey");
    Choose("Notice");

    const QPointF point = Row(2).StageBounds().center();
    // The press alone already highlights the row. Moving 20 away turns it into a drag, which has
    // to clear the highlight and suppress the callback on release.
    Press(point);
    EXPECT_TRUE(Row(2).IsSelected());
    MoveTo(point + QPointF(20, 0));
    Release(point + QPointF(20, 0));

    EXPECT_FALSE(Row(2).IsSelected());
    EXPECT_THAT(calls, IsEmpty());
}

TEST_F(Dialogs, StateRowsCallBackOncePerTapWithTheBoxOpen) {
    Open([&](DialogBox& box) {
        box.AddCheck("Check", false, NoteValue<bool>());
        box.AddToggle("Toggle", true, NoteValue<bool>());
        box.AddLevel("Level", 0, NoteValue<int>());
        box.AddRow("Signal", Note("signal")).signalOnly = true;
    });
    // No Choose would find its row if an earlier tap had closed the box. Level is tapped twice:
    // from 0 it goes to 5, then down to 4.
    for (const char* title : {"Check", "Toggle", "Level", "Level", "Signal"})
        Choose(title);

    EXPECT_THAT(calls, ElementsAre("true", "false", "5", "4", "signal"));
    // The check was switched on and the toggle off, so one checked item remains.
    EXPECT_THAT(Dialog().GetCheckedItems(), ElementsAre(&Row(0)));
}

TEST_F(Dialogs, RadioRowsExcludeOnlyTheirOwnGroup) {
    Open([&](DialogBox& box) {
        box.AddRadio("A", 1, true, Note("A"));
        box.AddRadio("B", 1, false, Note("B"));
        box.AddRadio("Other", 2, true, Note("other"));
        box.AddRadio("Leave", 1, false, Note("leave")).checkExit = true;
    });
    Choose("B");
    // A second tap on the chosen radio row calls back again and leaves it checked; it does not
    // switch it off.
    Choose("B");
    // "A" lost its mark to "B", while "Other" in group 2 kept its own.
    EXPECT_THAT(Dialog().GetCheckedItems(), ElementsAre(&Row(1), &Row(2)));

    // checkExit makes this radio row close the box, unlike the rows tapped before it.
    Choose("Leave");
    EXPECT_THAT(calls, ElementsAre("B", "B", "leave"));
    EXPECT_FALSE(Doc().currentDialog);
}

TEST_F(Dialogs, ButtonsReportThePositionOfTheirCaption) {
    Open([&](DialogBox& box) {
        auto& row = box.AddButtons({{"One", 70}, {"Two", 70}}, NoteValue<int>());
        // The button is registered as "Three" and then renamed, so its caption is no longer among
        // those the row can look up and it reports -1.
        row.RegisterButton("Three", 70).SetCaption("Renamed");
        // Without this the tap on "Two" would close the box before the other buttons could be
        // tried.
        row.actionClose = false;
        box.AddButtons({"Done"}, NoteValue<int>());
    });
    for (const char* caption : {"Two", "Renamed", "Done"})
        Choose(caption);

    EXPECT_THAT(calls, ElementsAre("1", "-1", "0"));
    EXPECT_FALSE(Doc().currentDialog);
}

TEST_F(Dialogs, ASectionIconActsOnlyWhenReleasedOverIt) {
    Open([&](DialogBox& box) { box.AddSection("Section").AddIcon({"DialogMore", 0.6}, Note("icon")); });
    const QPointF icon = Dialog().Items().front()->LocalToGlobal({15, 15});

    // The press starts on the icon but ends 100 to the right of it, so no action follows. The tap
    // then proves that the point was really on the icon.
    Drag(icon, icon + QPointF(100, 0));
    EXPECT_THAT(calls, IsEmpty());
    Tap(icon);
    EXPECT_THAT(calls, ElementsAre("icon"));
}

TEST_F(Dialogs, RowsCloseUpAfterRemovalsEvenWhileTheyStillGlide) {
    Open([&](DialogBox& box) { AddNumberedRows(box, 5); });
    // Row 0 goes first. After 200 ms the next row is still on its way from 45 to 0.
    Do([&] { Dialog().RemoveItem(Row(0)); });
    Wait(200);
    EXPECT_THAT(Row(0).Y(), AllOf(Gt(0), Lt(45)));

    // Position 1 now holds "Row 2". It is removed during the glide, so the final places must come
    // from the row order and not from the passing positions, or gaps would remain.
    Do([&] { Dialog().RemoveItem(Row(1)); });
    Wait(420);
    EXPECT_THAT(Rows(), ElementsAre("Row 1", "Row 3", "Row 4"));
    EXPECT_THAT((std::array{Row(0).Y(), Row(1).Y(), Row(2).Y()}), ElementsAre(0, 45, 90));
}

TEST_F(Dialogs, OnAPhoneATextBoxIsShortAndItsFieldFollowsTheBoxUp) {
    // Starts the editor as a phone before the box is built, since the box takes its measures from
    // the device.
    StartEditor(Device::Phone());
    Ref<MenuTextBox> textBox;
    Open([&](DialogBox& box) { textBox = box.AddTextBox("Text", 5); });
    Do([&] { textBox->ActivateTextBox(); });
    // Five lines were asked for, two are given on the phone.
    EXPECT_EQ(textBox->numLines, 2);
    EXPECT_GT(Dialog().Y(), 0);

    Wait(370);
    EXPECT_EQ(Dialog().Y(), 0);
    // Checked after the box has come to rest at the top: the native input has a viewport of its
    // own, which must have moved along with the drawn text box.
    EXPECT_TRUE(textBox->StageBounds().contains(textBox->NativeInput().Viewport()));
}
