/*
 * Turns presses into movement of `surface`, the group that carries the content behind the clipped
 * area. A press works out which axes scroll and takes over the screen's move and release handlers;
 * moves feed both axes, and the release may start an ease or glide that `FlickTick` advances frame
 * by frame. The axes hold the exact positions, and `ApplyPositions` carries them over to the
 * surface.
 */
#include "Dialog/QuickScroller.h"

#include "Core/Document.h"
#include "Core/ScreenInteraction.h"

namespace {

constexpr double glideMilliseconds = 700;
/// Horizontal plus vertical pixels after which a press is a drag.
constexpr double dragThreshold = 6;
/// In layout units.
constexpr double shortestFlick = 40;

} // namespace

QuickScroller::QuickScroller(Document& theDoc) : theDoc(theDoc) {
    SetClipping(true);
    On(PointerEventType::Down, Bind([this](PointerEvent& event) { MouseDown(event); }));
}

void QuickScroller::AddContent(Group& group) {
    surface.AddChild(group);
    content = group;
}

void QuickScroller::SetHorizontalScrollPosition(double position) {
    xObj.scrollPosition = position;
    ApplyPositions();
}

void QuickScroller::SetVerticalScrollPosition(double position) {
    yObj.scrollPosition = position;
    ApplyPositions();
}

void QuickScroller::ApplyPositions() {
    // Whole pixels keep the content's text and lines crisp.
    const QPointF offset = -QPointF(xObj.scrollPosition, yObj.scrollPosition).toPoint();
    // Changes below a pixel stay in the axes without a signal: 10.2 and 10.4 both give an offset
    // of -10.
    if (offset == surface.Position())
        return;
    surface.SetPosition(offset);
    scrolled.Emit();
}

void QuickScroller::RelativeScroll(double amount) {
    if (!yObj.doScroll)
        return;
    StopTimer();
    CalculateMaximumScroller();
    // A larger position means more content hidden above, so scrolling towards the top subtracts.
    yObj.scrollPosition -= amount;
    yObj.HardCap();
    ApplyPositions();
}

void QuickScroller::AutoContainAll() {
    CalculateMaximumScroller();
    xObj.HardCap();
    yObj.HardCap();
    ApplyPositions();
}

void QuickScroller::CalculateMaximumScroller() {
    // Content smaller than the view gives 0, not a negative range. So does a missing content, as
    // an empty `QSizeF` is -1 by -1.
    const QSizeF excess = (content ? content->Size() - Size() : QSizeF()).expandedTo({0, 0});
    xObj.maximumScroller = excess.width();
    yObj.maximumScroller = excess.height();
}

void QuickScroller::EvaluateScrollPossibility() {
    CalculateMaximumScroller();
    const auto evaluate = [this](ScrollAxis& axis, bool never, double tolerance) {
        // An excess below one pixel counts as fitting; with a tolerance of 4, scrolling starts at
        // 5. `never` wins over `alwaysScrollable`.
        axis.doScroll = !never && (alwaysScrollable || axis.maximumScroller >= 1 + tolerance);
        if (!axis.doScroll)
            axis.scrollPosition = 0;
    };
    evaluate(xObj, neverScrollHorizontally, horizontalUnscrollableTolerance);
    evaluate(yObj, neverScrollVertically, verticalUnscrollableTolerance);
    ApplyPositions();
}

void QuickScroller::MouseDown(PointerEvent& event) {
    theDoc.Trace();
    ScreenInteraction& screen = *theDoc.screen;
    if (!screen.ModalDialogOK(event.stagePosition))
        return;
    event.Stop();
    if (!hasDialogParent && screen.AutoCancelDialog())
        return;

    StopTimer();
    // Comes before `Press`, which records the scroll position as the drag's start, since this may
    // still reset it to 0.
    EvaluateScrollPossibility();
    xObj.Press(event.stagePosition.x());
    yObj.Press(event.stagePosition.y());
    firstMove = true;
    screen.takeoverMouseMove = Bind([this](PointerEvent& move) {
        MouseMove(move);
        return false;
    });
    screen.takeoverMouseUp = Bind([this](PointerEvent& release) {
        MouseUp(release.stagePosition);
        return false;
    });
}

void QuickScroller::MouseMove(const PointerEvent& event) {
    // The release went to an element that kept it.
    if (!event.buttonDown) {
        // Ends the drag without a flick; content pulled past an end still eases back.
        MouseUp(std::nullopt);
        return;
    }

    const auto [x, y] = event.stagePosition;
    if (firstMove) {
        // Until a move gets through, `previousMouse` is still the press point, so this holds the
        // content still while the pointer merely trembles.
        if (std::max(xObj.RecentTravel(x), yObj.RecentTravel(y)) < theDoc.screen->touchMargin)
            return;
        // Both directions add up: 4 across and 3 down make 7, which is a drag.
        if (xObj.DistanceFromPress(x) + yObj.DistanceFromPress(y) > dragThreshold) {
            firstMove = false;
            moveCallback();
        }
    }
    xObj.MoveFlick(x);
    yObj.MoveFlick(y);
    ApplyPositions();
}

void QuickScroller::MouseUp(std::optional<QPointF> point) {
    theDoc.Trace();
    ScreenInteraction& screen = *theDoc.screen;
    screen.takeoverMouseMove = nullptr;
    screen.takeoverMouseUp = nullptr;

    // Returning from the rubber band takes precedence: if one axis is past its end, neither
    // flicks.
    if (xObj.InSoftCap() || yObj.InSoftCap()) {
        xObj.BalanceSoftCap();
        yObj.BalanceSoftCap();
    } else if (point &&
               std::max(xObj.RecentTravel(point->x()), yObj.RecentTravel(point->y())) > screen.touchMargin) {
        xObj.StartFlick(point->x(), shortestFlick * screen.guiScale);
        yObj.StartFlick(point->y(), shortestFlick * screen.guiScale);
    }
    if (IsAnimating())
        RestartTimer(glideMilliseconds);
}

void QuickScroller::ResetToZero(double fromPosition, double milliseconds) {
    SetHorizontalScrollPosition(fromPosition);
    // The ease starts from the current position, so that has to be set first.
    xObj.EaseTo(0);
    RestartTimer(milliseconds);
}

void QuickScroller::RestartTimer(double milliseconds) {
    startTime = theDoc.Now();
    // Holds a duration, not a speed: `FlickTick` divides the elapsed time by it.
    animationSpeed = milliseconds;
    theDoc.screen->RegisterFrameEvent(*this, &QuickScroller::FlickTick);
}

void QuickScroller::StopTimer() {
    theDoc.screen->UnregisterFrameEvent(*this, &QuickScroller::FlickTick);
    // Resting the axes keeps their positions. `stopCallback` is not called here and stays set for
    // an animation that runs to its end.
    xObj.Rest();
    yObj.Rest();
}

void QuickScroller::FlickTick() {
    const double fraction = static_cast<double>(theDoc.Now() - startTime) / animationSpeed;
    xObj.AnimateFlick(fraction);
    yObj.AnimateFlick(fraction);
    ApplyPositions();
    if (!IsAnimating()) {
        StopTimer();
        // Emptied before the call and after the timer has stopped, so the callback can set a new
        // one and start another animation.
        std::exchange(stopCallback, {})();
    }
}

void QuickScroller::ResetAll() {
    StopTimer();
    xObj.scrollPosition = 0;
    yObj.scrollPosition = 0;
    ApplyPositions();
}
