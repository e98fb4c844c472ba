#pragma once

#include "Dialog/ScrollAxis.h"
#include "Platform/Display/Group.h"

class Document;

/// A clipping group that scrolls one content group by drag and flick, with rubber-band edges. Give it
/// a size and `AddContent`; the content's `Size` is how far it scrolls.
class QuickScroller : public Group {
public:
    explicit QuickScroller(Document& theDoc);

    bool neverScrollHorizontally = false;
    bool neverScrollVertically = false;
    /// Follows a drag even when the content fits.
    bool alwaysScrollable = false;
    /// Pixels by which the content may exceed the scroller without scrolling.
    double horizontalUnscrollableTolerance = 0;
    double verticalUnscrollableTolerance = 0;
    /// A press on any other scroller closes the open dialog.
    bool hasDialogParent = false;

    /// Once per press, when it becomes a drag.
    Callback<> moveCallback;
    /// Once, when the running animation comes to rest.
    Callback<> stopCallback;
    Signal<> scrolled;

    void AddContent(Group& group);
    /// Adds an element that scrolls along without counting as content.
    void AddBesideContent(Element& element) { surface.AddChild(element); }

    double HorizontalScrollPosition() const { return xObj.scrollPosition; }
    double VerticalScrollPosition() const { return yObj.scrollPosition; }
    /// Neither is held within the content's range.
    void SetHorizontalScrollPosition(double position);
    void SetVerticalScrollPosition(double position);
    /// Scrolls towards the top by `amount` pixels, within the range, if the content scrolls vertically.
    void RelativeScroll(double amount);
    /// Puts both positions back into their ranges.
    void AutoContainAll();

    /// Works out which axes can scroll, as every press does; the others return to 0.
    void EvaluateScrollPossibility();
    bool ScrollsHorizontally() const { return xObj.doScroll; }

    /// Eases the content from a horizontal position to 0, whether it fits or not.
    void ResetToZero(double fromPosition, double milliseconds);
    bool IsAnimating() const { return !xObj.IsAtRest() || !yObj.IsAtRest(); }
    /// Stops an ease or a glide where it is.
    void StopTimer();
    /// Stops and returns to the top left.
    void ResetAll();

private:
    void MouseDown(PointerEvent& event);
    void MouseMove(const PointerEvent& event);
    /// Without a point there is no flick.
    void MouseUp(std::optional<QPointF> point);
    void CalculateMaximumScroller();
    void RestartTimer(double milliseconds);
    void FlickTick();
    void ApplyPositions();

    Document& theDoc;
    Group& surface = Add<Group>();
    Ref<Group> content;
    ScrollAxis xObj;
    ScrollAxis yObj;
    /// The press has not yet become a drag.
    bool firstMove = false;
    qint64 startTime = 0;
    double animationSpeed = 0;
};
