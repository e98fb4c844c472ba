/*
 * Animates a dialog box: pages slide, the whole box moves, and rows glide up when one above them
 * is removed. Each animation keeps its start time and end points, registers a tick with the screen
 * and computes its state from the elapsed time, so a late frame skips ahead instead of prolonging
 * the motion. The tick unregisters itself when progress reaches 1. A page slide spans two steps:
 * ForceSlide keeps the direction and a picture of the old page, and the next Build starts the
 * motion.
 */
#include "Dialog/DialogBox.h"

#include "Core/Document.h"
#include "Core/ScreenInteraction.h"
#include "Dialog/CalloutArrow.h"
#include "Dialog/QuickScroller.h"
#include "Platform/Display/Bitmap.h"
#include "Platform/Display/Stage.h"
#include "Toolbox/Easing.h"

namespace {

// Milliseconds.
constexpr double slideLength = 350;
constexpr double moveLength = 350;
constexpr double glideLength = 400;

/// Where a box goes on a tablet to clear the on-screen keyboard, in layout units.
constexpr double keyboardClearTop = 18;

} // namespace

double DialogBox::ProgressSince(qint64 startTime, double duration) const {
    return Easing::Progress(theDoc.Now() - startTime, duration);
}

void DialogBox::SaveExitBitmap() {
    exitBitmap = scroller.Snapshot({QPointF(), scroller.Size()}, theDoc.app.PixelRatio());
}

// The picture is taken before SoftDestruct, while the scroller still shows the old page. Build
// consumes both the picture and the direction.
void DialogBox::ForceSlide(Slide direction) {
    theDoc.Trace();
    if (direction != Slide::None)
        SaveExitBitmap();
    slideDirection = direction;
    SoftDestruct();
}

void DialogBox::StartSlide() {
    theDoc.Trace();
    const bool back = slideDirection == Slide::Back;
    // The saved position is restored before the old page is placed, because the picture is aligned
    // with the current vertical scroll position.
    if (back && useSavedScrollPositions && !savedScrollPositions.empty()) {
        scroller.SetVerticalScrollPosition(savedScrollPositions.back());
        savedScrollPositions.pop_back();
        // The page may have become shorter in the meantime.
        scroller.AutoContainAll();
    }

    // The new rows stay at 0 and the old page is set beside them. Going forward with a width of
    // 300, the old page lies at -300 and the scroll position runs from -300 to 0, so the content
    // appears to move left. Going back mirrors this.
    const double from = back ? scroller.Width() : -scroller.Width();
    auto& oldPage = Create<Bitmap>(exitBitmap);
    oldPage.SetPosition(from, std::round(scroller.VerticalScrollPosition()));
    scroller.AddBesideContent(oldPage);

    slide = RunningSlide{.startTime = theDoc.Now(), .from = from, .oldPage = oldPage};
    theDoc.screen->RegisterFrameEvent(*this, &DialogBox::SlideTick);
    // Ticks at once, so the scroll position shows the old page before the next frame is drawn.
    SlideTick();
}

// Requires a running slide. With from at -300, half the time gives an eased progress of 0.5 and a
// scroll position of -150.
void DialogBox::SlideTick() {
    const double progress = ProgressSince(slide->startTime, slideLength);
    scroller.SetHorizontalScrollPosition(slide->from * (1 - Easing::EaseInOutQuad(progress)));
    if (progress >= 1)
        FinishSlide();
}

void DialogBox::FinishSlide() {
    KillSlide();
    // From the last row up, so that the first text box ends with the focus.
    const auto rows = Items();
    std::for_each(rows.rbegin(), rows.rend(), std::mem_fn(&ListItem::PostSlide));
    AutoReposition();
}

// The tick is unregistered before the slide is reset, because SlideTick reads the slide without
// testing it. Also called by StopAnimations when no slide may be running, hence the test.
void DialogBox::KillSlide() {
    theDoc.screen->UnregisterFrameEvent(*this, &DialogBox::SlideTick);
    if (slide)
        slide->oldPage->RemoveFromParent();
    slide.reset();
}

// Ends the page slide and the row glide where they are. A move begun by StartDialogMove goes on.
void DialogBox::StopAnimations() {
    KillSlide();
    glidingRows.clear();
    theDoc.screen->UnregisterFrameEvent(*this, &DialogBox::RemoveItemAnim);
}

// With elapsed above 0 the move starts partway: 100 of 350 milliseconds puts the first tick at a
// progress of about 0.29.
void DialogBox::StartDialogMove(QPointF destination, qint64 elapsed) {
    theDoc.Trace();
    move = {.startTime = theDoc.Now() - elapsed, .from = Position(), .to = destination};
    theDoc.screen->RegisterFrameEvent(*this, &DialogBox::DialogMoveTick);
    DialogMoveTick();
}

void DialogBox::DialogMoveTick() {
    const double progress = ProgressSince(move.startTime, moveLength);
    SetPosition((move.from + Easing::EaseInOutQuad(progress) * (move.to - move.from)).toPoint());
    if (theDoc.calloutArrow)
        theDoc.calloutArrow->Draw();
    if (progress >= 1)
        theDoc.screen->UnregisterFrameEvent(*this, &DialogBox::DialogMoveTick);
    // Runs on the last tick too, so the stage objects of the rows end up at the final position of
    // the box.
    PositionAllStageObjects();
}

void DialogBox::AutoReposition() {
    if (theDoc.globalErrorHappened || theDoc.desktopVersion)
        return;
    if (!forceContainsTextbox && Items<MenuTextBox>().empty())
        return;
    const double top = theDoc.screen->smartPhone ? 0 : keyboardClearTop * theDoc.screen->guiScale;
    // The box only ever moves up. One that is already at or above this height stays where it is.
    if (top < Y())
        StartDialogMove({X(), top});
}

// Closes the gap left by a row. With rows 40 high at 0, 40, 80 and 120, removing the second sends
// the last two to 40 and 80. If the third is removed during that glide, the last one continues
// from its current place to 80 - 40 = 40, because the earlier destination is used and not the
// momentary position.
void DialogBox::RemoveItem(ListItem& row) {
    theDoc.Trace();
    if (row.Parent() != &menuGroup)
        return;

    // Rows that still glide after an earlier removal go on from where they are.
    std::map<const ListItem*, double> destinations;
    for (const GlidingRow& gliding : glidingRows)
        destinations[gliding.row.Get()] = gliding.destPosY;

    glidingRows.clear();
    bool below = false;
    for (ListItem* other : Items()) {
        const auto earlier = destinations.find(other);
        const double destination =
            (earlier == destinations.end() ? other->Y() : earlier->second) - (below ? row.Height() : 0);
        if (other == &row)
            below = true;
        else if (destination != other->Y())
            glidingRows.push_back({.row = other, .originalPosY = other->Y(), .destPosY = destination});
    }

    // Comes after the loop, which still needs the row among the items and its height.
    row.CleanUp();
    menuGroup.RemoveChild(row);
    if (!glidingRows.empty()) {
        glideStartTime = theDoc.Now();
        theDoc.screen->RegisterFrameEvent(*this, &DialogBox::RemoveItemAnim);
    }
}

void DialogBox::RemoveItemAnim() {
    const double progress = ProgressSince(glideStartTime, glideLength);
    const double eased = Easing::EaseInOutQuad(progress);
    for (const GlidingRow& gliding : glidingRows)
        gliding.row->SetY(std::round(std::lerp(gliding.originalPosY, gliding.destPosY, eased)));
    // Gliding rows can enter the range that is kept drawn, so the pictures are checked on each
    // tick.
    DrawAllItems();
    if (progress >= 1) {
        glidingRows.clear();
        theDoc.screen->UnregisterFrameEvent(*this, &DialogBox::RemoveItemAnim);
    }
}
