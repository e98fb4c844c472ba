#pragma once

#include <QPointF>

/// A bare point to which a dialog is anchored in place of an object.
struct Location {
    Location() = default;
    explicit Location(QPointF stagePoint, QPointF canvasPoint = {})
        : x(canvasPoint.x()), y(canvasPoint.y()), globalX(stagePoint.x()), globalY(stagePoint.y()) {}

    QPointF StagePoint() const { return {globalX, globalY}; }
    /// A callout arrow reaches the point itself.
    static constexpr double CalloutClearance() { return 0; }

    /// On the canvas; known only for the point of a long press.
    double x = 0;
    double y = 0;
    /// On the stage.
    double globalX = 0;
    double globalY = 0;
};
