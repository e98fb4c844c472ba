#pragma once

#include "Objects/LineBasedObject.h"

/// The line of action between two characters. Cameras that are held to it keep their angle and distance.
class AxisLine : public LineBasedObject {
public:
    explicit AxisLine(Document& theDoc);

    QString GetName() const override { return "Axis Line"; }
    void ContextMenu(QPointF stagePoint, DialogBox* dialog = nullptr) override;

protected:
    /// A straight line between two free ends.
    AxisLine(Document& theDoc, ObjectKind kind);

    DrawingStyles PrepareDrawingStyles() const override;
    virtual QString MenuTitle() const { return "Edit Axis-Line"; }
};
