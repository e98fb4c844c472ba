#pragma once

#include "Objects/LineBasedObject.h"

#include <span>

/// An invisible, unsaved copy of a walk arrow or track along which playback moves an object.
class VirtualLine : public LineBasedObject {
public:
    explicit VirtualLine(Document& theDoc);

    /// Takes the path's shape, but with bound ends on the centres of their objects.
    void CloneFromLine(const LineBasedObject& path) {
        CopyShape(path);
        DrawGraphics();
    }
    /// For many copies at once, the two halves of that: each takes the shape of its path, and then their
    /// curves, which cost the most, are worked out together on all cores.
    void CopyShape(const LineBasedObject& path);
    static void DrawCurves(std::span<VirtualLine* const> copies);

    void DrawGraphics() override { RebuildGeometry(); }
};
