#pragma once

#include "Objects/LineBasedObject.h"

/// A wall of the set: a thin line with hard corners on the grid, into which doors and windows snap.
class Wall : public LineBasedObject {
public:
    explicit Wall(Document& theDoc);

    QString GetName() const override { return "Wall"; }
    void ContextMenu(QPointF stagePoint, DialogBox* dialog = nullptr) override;

protected:
    DrawingStyles PrepareDrawingStyles() const override;

private:
    void AddExtendLineMenu(DialogBox& dialog);
    void MenuExtendLine(PathEnd end);
};
