/*
 * Lays out the bar in two stages: `CalculateButtons` stores a normal and an expanded placement of
 * the timeline, and `UpdateButtons` blends them by `expandProgress`. `Reposition` sizes the bar
 * first, since both placements are measured from `Width()`. During an expansion or collapse the
 * stored placements stay as they are, and `AnimateExpansion` moves `expandProgress` and calls
 * `UpdateButtons` on each frame.
 */
#include "BottomBar/BottomBar.h"

#include "BottomBar/BottomDrawButton.h"
#include "BottomBar/TimelineExpandButton.h"
#include "Core/Document.h"
#include "Core/ScreenInteraction.h"
#include "Dialog/QuickScroller.h"
#include "Platform/Display/Label.h"
#include "Platform/Display/VectorImage.h"
#include "Time/TimeSlices.h"
#include "Toolbox/Easing.h"
#include "Toolbox/MyMath.h"

#include <algorithm>
#include <cmath>

namespace {

/// Kept free between the button row and the timeline.
constexpr double timelineGap = 60;
/// With less room than this for the strip, the timeline shows only while expanded.
constexpr double minStripRoom = 150;
constexpr double expandDuration = 500;
/// The fades are over within the first third of an expansion.
constexpr double expandFadeRate = 3;

constexpr double closeImageScale = 0.65;
constexpr double promptDrop = 2;

/// Lines the group's buttons up from its origin and gives the end of the row.
double LineUpButtons(const Group& group) {
    // Widths of 60, 60 and 90 put the buttons at 0, 60 and 120 and return 210; an empty group
    // returns 0.
    double x = 0;
    for (BottomButton* button : group.Children<BottomButton>()) {
        button->SetX(x);
        x += button->Width();
    }
    return x;
}

void Fade(Element& element, double level) {
    element.SetAlpha(MyMath::LimitAlpha(level));
    // The raw level decides this, so a level that has run below zero hides the element.
    element.SetVisible(level > 0);
}

} // namespace

void BottomBar::Reposition() {
    theDoc.Trace();
    SetPosition(0, theDoc.screen->effectiveHeight - bottomBarHeight);
    SetSize(theDoc.screen->effectiveWidth, bottomBarHeight);
    background.SetSize(Width(), Height());
    FormatNextStepLayer();
    PositionPlainTextLayer();
    CalculateButtons();
    UpdateButtons();
}

QRectF BottomBar::OpaqueArea() const {
    // The background's artwork is opaque, and stretched over the whole bar; it is faded for the viewfinder.
    return background.IsVisible() && background.Alpha() == 1
               ? QRectF(background.Position(), background.Size())
               : QRectF();
}

void BottomBar::AfterTimeSliceChange() {
    Reposition();
}

void BottomBar::FormatNextStepLayer() {
    const double height = bottomBarHeight;
    nextStepLayer.SetSize(Width(), height);
    nextStepLabel.SetWidth(Width() - height);
    nextStepLabel.SetY(
        std::round((height - nextStepLabel.TextSize().height()) / 2 + promptDrop * localScale));

    // The image is centred in the square at the right end that the label leaves free. In a bar of
    // 1000 by 50 its side is 32 and its x is 959, so its middle is at 975.
    const double side = std::floor(height * closeImageScale);
    nextStepCloseImage.SetSize(side, side);
    nextStepCloseImage.SetPosition(std::round(Width() - (height + side) / 2),
                                   std::round((height - side) / 2 - localScale));
}

void BottomBar::PositionPlainTextLayer() {
    plainTextLabel.SetWidth(Width());
    plainTextLabel.SetY(std::round((bottomBarHeight - plainTextLabel.TextSize().height()) / 2));
}

void BottomBar::CalculateButtons() {
    theDoc.Trace();
    const double leftLimit = LineUpButtons(buttonRow) + timelineGap * localScale;
    const double rightLimit = Width() - expandButton->Width();
    expandButton->SetX(rightLimit);

    const double modeButtonsWidth = LineUpButtons(timelineCluster);
    timeScroller->SetX(modeButtonsWidth + localScale);

    const double stripWidth = theDoc.timeSlices->GetTotalWidth();
    // With `rightLimit` 940, `leftLimit` 500 and 180 for the mode buttons, the room is 260. A
    // strip of 200 then starts the cluster at 560; one of 900 is cut to 260 and starts it at 500.
    // On a narrow screen the room can be negative, which is why `PlaceTimeline` limits the width
    // to zero.
    const double normalRoom = rightLimit - leftLimit - modeButtonsWidth;
    normalLayout.scrollerWidth = std::min(stripWidth, normalRoom);
    normalLayout.x = rightLimit - normalLayout.scrollerWidth - modeButtonsWidth;
    expandedLayout = {.x = 0, .scrollerWidth = std::min(stripWidth, rightLimit - modeButtonsWidth)};
    timelineExpandedOnly = normalRoom < minStripRoom * localScale;
}

// A collapse runs `expandProgress` from 1 down to 0, so it needs the plain cube to start fast: at
// 0.5 the blend is 0.125, with seven eighths of the way back done.
void BottomBar::UpdateButtons() {
    Fade(buttonRow, 1 - expandFadeRate * expandProgress);
    Fade(timelineCluster, timelineExpandedOnly ? expandFadeRate * expandProgress : 1);

    // Either way, the movement starts fast and ends slowly.
    const double eased =
        timelineExpanded ? Easing::EaseOutCubic(expandProgress) : std::pow(expandProgress, 3);
    PlaceTimeline({std::lerp(normalLayout.x, expandedLayout.x, eased),
                   std::lerp(normalLayout.scrollerWidth, expandedLayout.scrollerWidth, eased)});
}

void BottomBar::PlaceTimeline(const TimelineLayout& layout) {
    timelineCluster.SetX(std::round(layout.x));
    timeScroller->SetSize(std::max(0.0, layout.scrollerWidth), bottomBarHeight);
    timeScroller->AutoContainAll();
    // The first shadow is mirrored, so it reaches to the left of its position.
    timelineShadow1->SetX(timeScroller->X() + timelineShadow1->Width());
    timelineShadow2->SetX(timeScroller->X() + timeScroller->Width() - timelineShadow2->Width());
}

void BottomBar::SetInteractiveExpandedState(bool expanded) {
    theDoc.Trace();
    if (expanded == timelineExpanded)
        return;
    // Set before the animation starts, because the direction of `expandProgress` and the choice of
    // easing curve both depend on it.
    timelineExpanded = expanded;
    drawButton->DisableDrawingMode();
    StartExpandAnimation();
}

void BottomBar::StartExpandAnimation() {
    expandAnimationStartTime = theDoc.Now();
    theDoc.screen->RegisterFrameEvent(*this, &BottomBar::AnimateExpansion);
}

void BottomBar::AnimateExpansion() {
    const double elapsed = Easing::Progress(theDoc.Now() - expandAnimationStartTime, expandDuration);
    // This last frame still goes on to `UpdateButtons`, so the layout settles at exactly 1 or 0.
    if (elapsed == 1)
        theDoc.screen->UnregisterFrameEvent(*this, &BottomBar::AnimateExpansion);
    expandProgress = timelineExpanded ? elapsed : 1 - elapsed;
    UpdateButtons();
}
