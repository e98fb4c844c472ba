/*
 * Flips the expanded state of the bar's timeline and keeps the button's icon in line with it.
 */
#include "BottomBar/TimelineExpandButton.h"

#include "BottomBar/BottomBar.h"
#include "Core/Document.h"
#include "Time/TimeSlices.h"

namespace {

constexpr double iconAlpha = 0.3;

} // namespace

TimelineExpandButton::TimelineExpandButton(BottomBar& theBar)
    : BottomButton(theBar, {.iconScale = 0.5, .widthScale = 0.6}) {
    Icon().SetAlpha(iconAlpha);
    UpdateExpandButton();
}

void TimelineExpandButton::UpdateExpandButton() {
    // The icon names what the next press will do, not the present state: an expanded timeline
    // shows "TimelineCollapse".
    SetIcon(Artwork::Icon(theBar.IsTimelineExpanded() ? "TimelineCollapse" : "TimelineExpand"));
}

void TimelineExpandButton::Action(bool /*force*/) {
    theDoc.Trace();
    theBar.SetInteractiveExpandedState(!theBar.IsTimelineExpanded());
    // Must follow the flip, as the icon is chosen from the bar's new state.
    UpdateExpandButton();
    // A timeline that is out of sight must not keep the diagram dimmed.
    if (!theBar.IsTimelineExpanded() && theBar.IsTimelineExpandedOnly())
        theDoc.timeSlices->ChangeTimelineMode(TimelineMode::Off);
}
