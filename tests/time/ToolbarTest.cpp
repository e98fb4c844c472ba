/*
 * Drives the bottom bar as a user would, by taps, drags and keys, and then checks dialogs, modes,
 * the strip and the document. Each test starts from the fixture's empty diagram with three steps,
 * and some put back a state that the fixture has changed, such as the unseen timeline hint. Where
 * a menu stays open after a choice, the following steps rely on it, so the order of the taps
 * matters. The screenshots are kept along the way, while the expectations decide the outcome.
 */
#include "BottomBar/BottomAddButton.h"
#include "BottomBar/BottomDrawButton.h"
#include "BottomBar/BottomLayerButton.h"
#include "BottomBar/BottomMenuButton.h"
#include "BottomBar/BottomPageButton.h"
#include "BottomBar/BottomSnapshotsButton.h"
#include "BottomBar/TimelineExpandButton.h"
#include "Canvas/DrawingLayer.h"
#include "Core/Pages.h"
#include "Core/ScreenInteraction.h"
#include "Core/Snapshots.h"
#include "Dialog/AlertFlash.h"
#include "Dialog/DialogBox.h"
#include "Dialog/QuickScroller.h"
#include "Platform/Clock.h"
#include "Platform/Display/Stage.h"
#include "time/Timeline.h"

using testing::ElementsAre;
using testing::SizeIs;

namespace {

class Toolbar : public Timeline {
protected:
    // Finds the centre in the element's own coordinates and then maps it to the stage, where the
    // pointer helpers work.
    static QPointF CenterOf(const Element& element) {
        return element.LocalToGlobal(QRectF({}, element.Size()).center());
    }

    void AddSteps(int count) {
        Do([&] {
            for (int step = 0; step < count; ++step)
                Time().InsertAppendTimeSlice(SliceKind::TimeNumber, 0, 1, true);
            // The bar is told once, after the last insertion, rather than for each step.
            Bar().AfterTimeSliceChange();
        });
    }

    // Rows() also counts the text labels, while Items<NormalMenuItem>() does not, so the number of
    // labels is subtracted. With one label, a title at index 3 is item 2. This holds only while
    // the labels stand above the rows.
    NormalMenuItem& Row(const QString& title) const {
        return *Dialog().Items<NormalMenuItem>().at(Rows().indexOf(title) -
                                                    Dialog().Items<MenuTextLabel>().size());
    }
};

TEST_F(Toolbar, EveryMenuAndTheTimelineCanBeReachedOnEveryScreen) {
    struct Screen {
        const char* name;
        Device device;
        // True where the timeline buttons appear only once the strip has been expanded.
        bool expandedOnly;
    };
    const Screen screens[] = {{"wide", Device::Desktop(), false},
                              {"narrow", Device::Desktop({700, 700}), true},
                              {"tablet", Device::Tablet(), false},
                              {"phone", Device::Phone(), true}};
    for (const Screen& screen : screens) {
        SCOPED_TRACE(screen.name);
        StartEditor(screen.device);
        // Set again for each screen, because the fixture did so only for the editor it started
        // itself.
        Doc().preferences->Set(Pref::shownTimelineVideo, true);
        const QRectF stage = TheHost().GetStage().Rect();
        const std::pair<BottomButton*, QString> menus[] = {{Bar().addButton.Get(), "Add New"},
                                                           {Bar().pageButton.Get(), "Pages"},
                                                           {Bar().layerButton.Get(), "Layers"},
                                                           {Bar().snapshotsButton.Get(), "Scene Freeze"}};
        for (const auto& [button, title] : menus) {
            Tap(*button);
            KeepScreenshot(QString("toolbar-%1-%2").arg(screen.name, title));
            EXPECT_EQ(DialogTitle(), title);
            EXPECT_TRUE(stage.contains(Dialog().FrameBounds()));
            PressKey(Qt::Key_Back);
        }

        EXPECT_EQ(Bar().timelinePauseButton->IsShowing(), !screen.expandedOnly);
        Tap(*Bar().expandButton);
        EXPECT_FALSE(Bar().addButton->IsShowing());
        EXPECT_EQ(Bar().timelineEditButton->LocalToGlobal({}), QPointF(0, Bar().Y()));
        // Choosing a step also makes the timeline active, which the last check of the round
        // depends on.
        Tap(Entry(2));
        KeepScreenshot(QString("toolbar-%1-expanded").arg(screen.name));
        EXPECT_EQ(Time().GetCurrentSequence(), 2);

        Tap(*Bar().expandButton);
        EXPECT_TRUE(Bar().addButton->IsShowing());
        // Collapsing the strip ends the timeline where its buttons are hidden again, and leaves it
        // running where they stay in view.
        EXPECT_EQ(Time().TimelineIsActive(), !screen.expandedOnly);
    }
}

TEST_F(Toolbar, AButtonShowsAPressAtOnceAndActsTwoFramesLaterWhereverItIsReleased) {
    BottomButton& button = *Bar().layerButton;
    TheHost().GetStage().PointerDown(CenterOf(button));
    EXPECT_TRUE(button.IsLit());
    // The pointer leaves the button before the release, which puts out the light but does not call
    // off the press: the menu still opens.
    MoveTo({600, 100});
    EXPECT_FALSE(button.IsLit());
    EXPECT_EQ(DialogTitle(), "");
    Release({600, 100});
    EXPECT_EQ(DialogTitle(), "Layers");
}

TEST_F(Toolbar, PressesAreRefusedUnderALockAndUnderAModalDialog) {
    Doc().screen->StartAsync(true);
    Press(CenterOf(*Bar().drawButton));
    // Press and release both fall inside the lock, so nothing is left over to act once it ends.
    Release(CenterOf(*Bar().drawButton));
    Doc().screen->EndAsync(true);
    Do([this] { Doc().ProgressAlert("Please Wait", "Working"); });
    Tap(*Bar().drawButton);
    Tap(Entry(1));
    // The progress dialog must still be the one on show, which proves that neither tap has
    // replaced or closed it.
    EXPECT_EQ(DialogTitle(), "Please Wait");
    EXPECT_FALSE(Bar().drawButton->IsLit());
    EXPECT_FALSE(Time().TimelineIsActive());
}

TEST_F(Toolbar, TheFirstTimelinePressOnlyShowsTheHintAndALitButtonSwitchesOff) {
    // The fixture marks the hint as seen, so that is taken back here.
    Doc().preferences->Set(Pref::shownTimelineVideo, false);
    Tap(*Bar().timelineEditButton);
    EXPECT_NE(DialogTitle(), "");
    EXPECT_FALSE(Bar().timelineEditButton->IsLit());
    Do([this] { Doc().CloseDialog(); });

    // The test does not touch the preference again, so this press acts because the first one has
    // used up the hint.
    Tap(*Bar().timelineEditButton);
    EXPECT_EQ(Time().GetTimelineMode(), TimelineMode::Edit);
    EXPECT_EQ(Doc().alertFlash->Text(), "Toggle Time Visibility");
    // The pause button takes over from the edit button. Pressed again while lit, it switches the
    // timeline off.
    Tap(*Bar().timelinePauseButton);
    EXPECT_FALSE(Bar().timelineEditButton->IsLit());
    Tap(*Bar().timelinePauseButton);
    EXPECT_FALSE(Time().TimelineIsActive());
}

TEST_F(Toolbar, ALongStripScrollsAcrossTheButtonsWithoutChoosingAStep) {
    AddSteps(40);
    const QuickScroller& strip = *Bar().timeScroller;
    EXPECT_EQ(Bar().timelineEditButton->LocalToGlobal({}).x(), Bar().drawButton->StageBounds().right() + 60);

    // Worked out once, so both drags start at the same point of the stage, though the strip has
    // moved beneath it by the second.
    const QPointF from = CenterOf(Entry(6));
    Drag(from, from - QPointF(40, 0));
    EXPECT_EQ(strip.HorizontalScrollPosition(), 40);
    Drag(from, from - QPointF(600, 0));
    KeepScreenshot("toolbar-long-strip", 2);
    // The drags add up one to one: 40 from the first and 600 from the second.
    EXPECT_EQ(strip.HorizontalScrollPosition(), 640);
    EXPECT_FALSE(Time().TimelineIsActive());
}

TEST_F(Toolbar, ASecondPromptStillReturnsToTheButtons) {
    int ended = 0;
    Do([&] {
        // The first prompt is still open when the second starts. Only the second has a callback,
        // so the count shows how often that one is ended.
        Doc().screen->StartNextStepMode("Walk To Where?");
        Doc().screen->StartNextStepMode(
            "Tap To Create Wall...", {},
            {.cancelCallback = Doc().Bind([&ended] { ++ended; }), .closeStyle = NextStepStyle::OK});
    });
    Wait(300);
    KeepScreenshot("toolbar-prompt", 2);
    EXPECT_TRUE(Shows("Tap To Create Wall..."));
    EXPECT_FALSE(Bar().addButton->IsShowing());

    Tap(Bar());
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(Bar().addButton->IsShowing());
    // Asking for the normal menu once more must not bring back the first prompt.
    Do([this] { Bar().NormalMenu(); });
    EXPECT_EQ(Bar().GetMajorMode(), ToolbarMode::Toolbar);
}

TEST_F(Toolbar, AnObjectFromTheAddMenuGoesWhereTheUserThenTaps) {
    Tap(*Bar().addButton);
    Choose("Add Annotation...");
    Tap(*Dialog().Items<IconMenuItem>().front());
    // The choice only starts a prompt. The object is on the canvas after the tap that follows.
    EXPECT_EQ(Bar().GetMajorMode(), ToolbarMode::NextStep);
    TapCanvas({100, 50});
    EXPECT_THAT(Doc().canvas->AllObjects(), SizeIs(1));
    EXPECT_EQ(Bar().GetMajorMode(), ToolbarMode::Toolbar);
}

TEST_F(Toolbar, TheHighlighterEndsWithItsStrokesWhenTheStripExpands) {
    Tap(*Bar().drawButton);
    EXPECT_EQ(Doc().alertFlash->Text(), "Highlighter Mode ON");
    DragCanvas({0, 0}, {200, 100});
    KeepScreenshot("toolbar-highlighter", 2);
    EXPECT_FALSE(Doc().canvas->drawingLayer.ContentBounds().isEmpty());

    // Expanding the strip must end the mode, put out the button and wipe the strokes together.
    Tap(*Bar().expandButton);
    EXPECT_FALSE(Doc().screen->drawingMode);
    EXPECT_FALSE(Bar().drawButton->IsLit());
    EXPECT_TRUE(Doc().canvas->drawingLayer.ContentBounds().isEmpty());
}

TEST_F(Toolbar, UndoAndRedoSayWhenThereIsNothingToDo) {
    PressUndo();
    EXPECT_EQ(Doc().alertFlash->Text(), "Undo");
    PressRedo();
    EXPECT_EQ(Doc().alertFlash->Text(), "Redo");
}

TEST_F(Toolbar, TheMenuButtonPulsesForAnUnsavedSceneUntilItIsPressed) {
    const Group& icon = Bar().menuButton->Icon();
    // Taken before the wait, so that the pulse has something to differ from.
    const ColorTransform before = icon.GetColorTransform();
    Wait(200);
    EXPECT_NE(icon.GetColorTransform(), before);
    Tap(*Bar().menuButton);
    EXPECT_TRUE(icon.GetColorTransform().IsIdentity());
    EXPECT_EQ(Bar().GetMajorMode(), ToolbarMode::PlainText);
}

TEST_F(Toolbar, ThePagesMenuOffersOnePageBeyondThoseInUse) {
    Character& actor = Place({0, 0}, "");
    // The list has one row more than the highest page in use, with at least 5 and at most 20 rows.
    // So "4" gives 4 + 1 = 5, "2,7" gives 7 + 1 = 8, and "20" stays at 20.
    for (const auto& [onPages, listed] : {std::pair("", 5), {"4", 5}, {"20", 20}, {"2,7", 8}}) {
        actor.onPages = onPages;
        Tap(*Bar().pageButton);
        EXPECT_EQ(Rows().count("Untitled"), listed) << onPages;
    }
    Choose("Untitled");
    EXPECT_EQ(DialogTitle(), "Pages");
    EXPECT_EQ(Doc().pages->CurrentPage(), 1);
    // The actor still has "2,7" from the last round, so it is hidden on page 1.
    EXPECT_FALSE(actor.IsVisible());
}

TEST_F(Toolbar, LayerLocksAndLevelsMarkTheSceneEditedWithoutAnUndoState) {
    const Canvas& canvas = *Doc().canvas;
    const int states = Doc().undo->StateCount();
    Tap(*Bar().layerButton);
    // Cleared after the menu has opened, so that only the choice itself can set it.
    Doc().SetEdited(false);
    Choose("Cameras");
    EXPECT_TRUE(Doc().GetEdited());
    EXPECT_EQ(canvas.cameraLayer.Alpha(), 0.2);
    EXPECT_FALSE(canvas.trackLayer.visibilitySetting);

    Doc().SetEdited(false);
    // Each choice goes one level down, and after 0.0 comes 1.0 again. The values are compared
    // exactly: taking 0.2 from 0.8 in floating point does not give the literal 0.6, so a running
    // subtraction would fail here.
    for (const double level : {0.8, 0.6, 0.4, 0.2, 0.0, 1.0}) {
        Choose("Background Image");
        EXPECT_EQ(canvas.backgroundLayerTransparency, level);
        Tap(*Bar().layerButton);
    }
    EXPECT_TRUE(Doc().GetEdited());
    EXPECT_EQ(Doc().undo->StateCount(), states);
}

TEST_F(Toolbar, FreezesAreListedNewestFirstAndEachRowKeepsItsFreeze) {
    constexpr qint64 minute = 60'000;
    // Read from the host's clock, so that the ages are measured against the time the editor sees.
    const qint64 now = TheHost().GetClock().CurrentDateTime().toMSecsSinceEpoch();
    const auto freeze = [&](const char* name, qint64 minutesOld, int steps) {
        return QString("<Snapshot><snapshotName>%1</snapshotName><snapshotTime>%2</snapshotTime>"
                       "<Canvas/><TimeSlices>%3</TimeSlices></Snapshot>")
            .arg(name)
            .arg(now - minutesOld * minute)
            .arg(QString("<TimeNumber/>").repeated(steps));
    };
    // The step counts differ from each other and from the default three, so the length of the
    // strip tells which freeze was restored. The file lists the oldest first, the reverse of the
    // expected menu.
    const QString freezes = freeze("A", 24 * 60, 4) + freeze("B", 60, 5) + freeze("C", 59, 6);
    ASSERT_EQ(OpenScene("<PlotvaneDocument>" + freezes.toUtf8() + "</PlotvaneDocument>"), LoadResult::Loaded);

    Tap(*Bar().snapshotsButton);
    KeepScreenshot("toolbar-freezes");
    EXPECT_THAT(Rows().mid(2), ElementsAre("C", "B", "A"));
    // The ages sit on either side of a limit: 59 minutes are still given in minutes, 60 become an
    // hour, and a full day is no longer given as an age.
    EXPECT_EQ(Row("C").subTitle, "59 Minutes Ago");
    EXPECT_EQ(Row("B").subTitle, "1 Hours Ago");
    EXPECT_FALSE(Row("A").subTitle.contains("Ago"));

    // A tap near the right end of a row deletes its freeze. Choosing C afterwards must still
    // restore six steps, although the list has become shorter.
    Tap(Row("B").LocalToGlobal({Row("B").ItemWidth() - 20, 20}));
    EXPECT_THAT(Doc().snapshots->GetSnapshotList(), SizeIs(2));
    Choose("C");
    EXPECT_THAT(Strip(), SizeIs(6));
    PressUndo();
    EXPECT_THAT(Strip(), SizeIs(3));

    Tap(*Bar().snapshotsButton);
    Choose("Add Scene Freeze...");
    EXPECT_EQ(DialogTitle(), "Feature Deprecated");
    EXPECT_THAT(Doc().snapshots->GetSnapshotList(), SizeIs(2));
}

} // namespace
