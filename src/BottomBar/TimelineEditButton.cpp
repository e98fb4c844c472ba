/*
 * Turns the button's lit state into a timeline mode, clears the selection, and explains itself
 * with a toast when lit.
 */
#include "BottomBar/TimelineEditButton.h"

#include "Canvas/Canvas.h"
#include "Core/Document.h"
#include "Dialog/AlertFlash.h"
#include "Platform/Display/Color.h"
#include "Time/TimeSlices.h"

namespace {

constexpr quint32 toastColor = 0xB55816;
constexpr double toastWidth = 215;

} // namespace

TimelineEditButton::TimelineEditButton(BottomBar& theBar)
    : TimelineModeButton(theBar,
                         {.icon = "TimelineEdit", .iconScale = 0.6, .onBackground = "ToolbarCellEdit"},
                         TimelineMode::Edit) {}

void TimelineEditButton::Action(bool /*force*/) {
    theDoc.Trace();
    // The lit state is read here as the mode wanted: lit asks for `Edit`, unlit for `Off`, and
    // `force` plays no part.
    theDoc.timeSlices->ChangeTimelineMode(IsLit() ? TimelineMode::Edit : TimelineMode::Off);
    theDoc.canvas->DeselectAll();
    if (IsLit())
        theDoc.alertFlash->FlashText("Toggle Time Visibility", Rgb(toastColor), toastWidth, TopCenter());
}
