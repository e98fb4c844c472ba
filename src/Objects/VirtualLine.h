#pragma once

#include "Objects/LineBasedObject.h"

/// An invisible, unsaved copy of a walk arrow or track along which playback moves an object.
class VirtualLine : public LineBasedObject {
public:
    explicit VirtualLine(Document& theDoc);

    /// Takes the path's shape, but with bound ends on the centres of their objects.
    void CloneFromLine(const LineBasedObject& path);
    void DrawGraphics() override { RebuildGeometry(); }
};
