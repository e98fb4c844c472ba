#pragma once

#include "Objects/LineBasedObject.h"

#include <span>

/// An invisible, unsaved copy of a walk arrow or track along which playback moves an object.
class VirtualLine : public LineBasedObject {
public:
    /// The control points and the kind of line of a copy, before its curve is worked out.
    struct Outline {
        std::vector<QPointF> points;
        bool hardLine = false;
    };

    explicit VirtualLine(Document& theDoc);

    /// Takes the path's shape, but with bound ends on the centres of their objects.
    void CloneFromLine(const LineBasedObject& path);
    /// The shape that `CloneFromLine` takes, without making an object of it.
    static Outline OutlineOf(const LineBasedObject& path);
    /// The curve of a copy, which costs the most. It reads only the outline, so any thread may work it out.
    static PathGeometry CurveOf(const Outline& outline);

    void DrawGraphics() override { RebuildGeometry(); }
};
