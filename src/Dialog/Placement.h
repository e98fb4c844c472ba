#pragma once

#include <QPointF>
#include <QSizeF>

/// Where a dialog opens. One that needs an anchor opens centred without it, as does every dialog on
/// a narrow, upright screen.
enum class Placement {
    Center,
    /// Centred in the upper half of the stage.
    TopCenter,
    BottomCenter,
    /// Beside the anchor, pushing the canvas aside if need be. The caller lights the callout arrow.
    Callout,
    /// Diagonally off the anchor, towards the middle of the stage.
    AddCallout,
    /// Over the anchor.
    Mouse,
    Above,
    Below,
    ToLeft,
    TopLeft,
    TopRight,
    BottomLeft,
};

constexpr bool NeedsAnchor(Placement placement) {
    using enum Placement;
    return placement == Callout || placement == AddCallout || placement == Mouse || placement == Above ||
           placement == Below || placement == ToLeft;
}

/// The room in which a dialog is placed, in pixels.
struct PlacementRoom {
    /// Kept between a dialog and the edges.
    static constexpr double minMargin = 20;

    /// The stage above the toolbar.
    QSizeF free;
    /// The height in which a dialog is centred.
    double availableHeight = 0;
    double localScale = 1;
    double guiScale = 1;
    double calloutDistance = 0;

    /// The top-left corner of a frame, in whole pixels. `rowWidth` is the frame's less its padding.
    QPointF Place(Placement placement, QSizeF frame, double rowWidth, QPointF anchor) const;

private:
    QPointF Wanted(Placement placement, QSizeF frame, QPointF anchor) const;
};
