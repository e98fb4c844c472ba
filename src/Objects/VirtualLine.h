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
    /// The curves of many copies, which cost the most, worked out together on all cores.
    static std::vector<PathGeometry> CurvesOf(std::span<const Outline> outlines);

    void DrawGraphics() override { RebuildGeometry(); }
};
