#pragma once

#include <QImage>

class Canvas;

enum class Framing {
    /// Everything that shows.
    Full,
    /// Without the set, the background, axis lines and the far ends of paths that lead nowhere. They are
    /// still drawn as far as the picture reaches.
    ForAction,
};

/// The page of the diagram that is on view, on white, at print resolution and with its marks and labels at
/// their natural size. A null picture when there is nothing to frame. Leaves nothing selected.
QImage RenderDiagram(Canvas& canvas, Framing framing);
