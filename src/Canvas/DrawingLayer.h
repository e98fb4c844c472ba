#pragma once

#include "Platform/Display/Group.h"

#include <optional>

class Document;

/// The highlighter: one red freehand stroke over the diagram. It is no part of the scene.
class DrawingLayer : public Group {
public:
    explicit DrawingLayer(Document& theDoc);

    /// Extends the running stroke to a stage point, or erases the last stroke and starts one there.
    void DrawTo(QPointF stagePoint);
    /// Ends the running stroke; it stays on screen.
    void MouseUp();
    /// Erases the stroke and hides the layer.
    void Clear();

private:
    Document& theDoc;
    /// In stage coordinates; there is one only while a stroke runs.
    std::optional<QPointF> lastPos;
};
