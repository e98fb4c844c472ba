#pragma once

#include "Core/ScreenInteraction.h"
#include "Platform/Display/Shape.h"

/// A disc that grows from a point and fades out, or fades in and closes to a point, then removes itself.
class StageHighlight : public Shape {
public:
    /// `size` is in the units of its parent, `duration` in milliseconds.
    StageHighlight(Document& theDoc, PulseDirection direction, double size, double duration, quint32 color);

private:
    void StageHighlightTick();

    Document& theDoc;
    const PulseDirection direction;
    const double duration;
    const qint64 startTime;
};
