#pragma once

/// The physics of one direction of a `QuickScroller`: dragging, the rubber band, flicks and eases.
/// Positions are pixels of content scrolled out of view; coordinates are the pointer's on the stage.
class ScrollAxis {
public:
    /// Whether the axis scrolls at all.
    bool doScroll = false;
    double scrollPosition = 0;
    /// The content's size less the view's, at least 0.
    double maximumScroller = 0;

    /// The value with whatever lies outside 0 to `maximum` compressed.
    static double SoftCap(double value, double maximum);

    bool InSoftCap() const { return doScroll && (scrollPosition < 0 || scrollPosition > maximumScroller); }
    bool IsAtRest() const { return rest; }
    void Rest() { rest = true; }
    void HardCap();

    void Press(double coordinate);
    void MoveFlick(double coordinate);
    double DistanceFromPress(double coordinate) const;
    /// The distance from the move before the latest.
    double RecentTravel(double coordinate) const;

    /// Eases back to the end that the position lies beyond, if any.
    void BalanceSoftCap();
    void EaseTo(double position);
    /// Glides on if the pointer was fast and has come further than `minimumTravel`.
    void StartFlick(double coordinate, double minimumTravel);
    /// Moves to where the running ease is at a fraction of its time.
    void AnimateFlick(double fraction);

private:
    bool rest = true;
    double mouseDown = 0;
    double lastMouse = 0;
    double previousMouse = 0;
    double initialScroll = 0;
    double destination = 0;
    /// How far a glide swings past the end it runs into; 0 for a plain ease.
    double overshoot = 0;
};
