#pragma once

#include "Objects/LineBasedObject.h"

/// The way that a character or a prop takes across the scene. Its bound ends keep clear of their objects.
class WalkArrow : public LineBasedObject {
public:
    explicit WalkArrow(Document& theDoc);

    QString GetName() const override;
    void CalculateConstrainedPosition(const SubObject* heldHandle = nullptr) override;
    bool CheckSnapObjectSpecific(const CanvasObject& target) override;
    void ContextMenu(QPointF stagePoint, DialogBox* dialog = nullptr) override;

protected:
    DrawingStyles PrepareDrawingStyles() const override;

private:
    /// Null for a free end, and for an id that names nothing.
    const CanvasObject* BoundObject(PathEnd end) const;
    /// Where an end goes that is bound to `object`.
    QPointF ConstrainArrowPoint(PathEnd end, const CanvasObject& object) const;
    void MenuStartArrowToggle(bool show);
    void MenuEndArrowToggle(bool show);
};
