/*
 * Gives handles their shared behaviour: a lazily made id, a touch area, plain dragging, XML and a
 * figure to draw on. Subclasses add their own data through AdditionalWrapAsXML and UnwrapXML.
 */
#include "SubObjects/SubObject.h"

#include "Core/Document.h"
#include "Core/ScreenInteraction.h"
#include "Dialog/CalloutArrow.h"
#include "Objects/CanvasObject.h"
#include "Platform/Display/Geometry.h"
#include "Toolbox/GUID.h"

SubObject::SubObject(CanvasObject& owner) : theObject(owner), theDoc(owner.theDoc) {
    SetVisible(false);
}

const QString& SubObject::UniqueID() const {
    if (uniqueID.isEmpty())
        uniqueID = theDoc.guid->create();
    return uniqueID;
}

bool SubObject::HitTest(QPointF stagePoint) {
    return Grown(StageBounds(), TouchClearance() * theDoc.screen->guiScale).contains(stagePoint);
}

void SubObject::Move(QPointF /*stagePoint*/, QPointF delta) {
    SetPosition(Position() + delta);
}

QRectF SubObject::GetBoundingBox() const {
    const double reach = TouchClearance() * theObject.AutoScale() * theDoc.screen->guiScale;
    return TransformToStage().mapRect(Grown({}, reach));
}

XmlNode SubObject::WrapAsXML(XmlNode parent) const {
    XmlNode element = parent.AddChild(ClassName());
    // Asking for the id creates it if there is none yet, so a saved handle has one in its element.
    element.Add("uniqueID", UniqueID());
    AdditionalWrapAsXML(element);
    return element;
}

void SubObject::UnwrapXML(XmlNode element) {
    // A missing or empty id leaves the present one alone, and UniqueID makes one later if needed.
    if (const auto id = element.Text("uniqueID"); id && !id->isEmpty())
        uniqueID = *id;
}

void SubObject::DrawTouchArea(QPointF center, double radius) const {
    theDoc.calloutArrow->DrawCircle(center, radius, Rgb(0x0066FF, 0.2));
}

Shape& SubObject::ClearedFigure() {
    // A figure that was removed from the handle has no parent and is replaced, since drawing on it
    // would show nothing.
    if (!figure || !figure->Parent()) {
        figure = Create<Shape>();
        // Index 0 keeps the figure beneath the handle's other children.
        AddChildAt(*figure, 0);
    }
    figure->Clear();
    return *figure;
}
