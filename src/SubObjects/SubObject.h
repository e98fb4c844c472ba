#pragma once

#include "Platform/Display/Group.h"
#include "Platform/XmlNode.h"

#include <QString>

class CanvasObject;
class Document;
class Rotator;
class Shape;

/// A handle: a grab point that lives in its object's handle group and shows while that is selected.
/// Its position is in the object's coordinates. Points handed to it are stage points.
class SubObject : public Group {
public:
    explicit SubObject(CanvasObject& owner);

    /// Also the name of the handle's element in a scene file.
    virtual const char* ClassName() const = 0;
    /// This handle, if it is a turn; cheaper than a checked cast in the walks over every handle.
    virtual Rotator* AsRotator() { return nullptr; }

    /// Called once the handle has its data, and again after it was read.
    virtual void Init() {}
    virtual void DrawGraphics() {}

    virtual bool HitTest(QPointF stagePoint);
    /// Follows a drag; `delta` is in canvas units. The undo state is stored when the drag ends.
    virtual void Move(QPointF stagePoint, QPointF delta);
    virtual void Tap() {}

    /// The gap that a callout arrow keeps from the handle's centre, in stage units.
    virtual double CalloutClearance() const { return 0; }
    virtual double TouchClearance() const { return 25; }
    /// The stage rectangle outside which the handle cannot be grabbed.
    virtual QRectF GetBoundingBox() const;

    /// Appends the handle's element.
    XmlNode WrapAsXML(XmlNode parent) const;
    virtual void UnwrapXML(XmlNode element);

    /// A diagnostic aid: marks a circle of the stage on the callout arrow's surface.
    void DrawTouchArea(QPointF center, double radius) const;

    CanvasObject& theObject;
    Document& theDoc;
    /// The timeline names turns by this id, so it survives saving and loading. Made when first asked for,
    /// since a reader gives most handles the id from the file.
    const QString& UniqueID() const;
    bool HasUniqueID() const { return !uniqueID.isEmpty(); }

protected:
    virtual void AdditionalWrapAsXML(XmlNode /*element*/) const {}

    /// The handle's own drawing, emptied for a redraw.
    Shape& ClearedFigure();

private:
    /// Made when first drawn: most handles of a scene never are.
    Ref<Shape> figure;
    mutable QString uniqueID;
};
