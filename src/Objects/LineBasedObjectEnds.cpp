/*
 * Binds the two ends of a path to other objects by id, and writes and reads the path's points and
 * flags as XML. Each end has its own id list; an end with an empty list is free and keeps its
 * place, while a bound end is placed from its list by CalculateConstrainedPosition. Edits to the
 * lists here are followed by ConstraintsChanged. Loading reads flags and ids first, then the
 * points, and fills in a stub when too few points were stored.
 */
#include "Objects/LineBasedObject.h"

#include "Canvas/Canvas.h"
#include "Core/Document.h"
#include "SubObjects/ControlPoint.h"
#include "Toolbox/StoredFields.h"

namespace {

/// Half the stub that stands in for a path until its ends are placed.
constexpr QPointF stubReach{10, 0};

/// The ids of a stored list; a single id, as nearly every end has, shares the text instead of copying it.
QStringList IdList(const QString& ids) {
    // Empty parts are dropped, so "7,,9" gives two ids.
    if (ids.contains(','))
        return ids.split(',', Qt::SkipEmptyParts);
    // An empty text must give an empty list: a list holding one empty id would make a free end
    // count as bound.
    return ids.isEmpty() ? QStringList() : QStringList{ids};
}

} // namespace

const QStringList& LineBasedObject::EndConstraints(PathEnd end) const {
    return end == PathEnd::Start ? fromConstraints : toConstraints;
}

void LineBasedObject::SetEndConstraints(PathEnd end, const QStringList& ids) {
    // Setting the same ids again stops here, so ConstraintsChanged runs only for a real change.
    if (ids == EndConstraints(end))
        return;
    (end == PathEnd::Start ? fromConstraints : toConstraints) = ids;
    ConstraintsChanged();
}

void LineBasedObject::Connect(const CanvasObject& from, const CanvasObject& to) {
    theDoc.Trace();
    // Both ends need a point before they can be bound.
    AddMissingPoints();
    BindEnd(PathEnd::Start, from);
    BindEnd(PathEnd::End, to);
    AddSelfToCorrectLayer();
    Refresh();
}

// Releases the object from both ends, as it may hold the two at once. Each list loses at most one
// entry, and ConstraintsChanged runs even when the id was in neither.
void LineBasedObject::CancelConstraint(const QString& id) {
    theDoc.Trace();
    fromConstraints.removeOne(id);
    toConstraints.removeOne(id);
    ConstraintsChanged();
}

bool LineBasedObject::IsDependent(const CanvasObject& object) const {
    return fromConstraints.contains(object.UniqueID()) || toConstraints.contains(object.UniqueID());
}

QStringList LineBasedObject::GetConstraints() const {
    // Asked at every step of a search through the diagram: one list is shared rather than joined.
    if (fromConstraints.isEmpty())
        return toConstraints;
    if (toConstraints.isEmpty())
        return fromConstraints;
    // Start ids come first, and an object bound to both ends is listed twice.
    QStringList both;
    both.reserve(fromConstraints.size() + toConstraints.size());
    both << fromConstraints << toConstraints;
    return both;
}

void LineBasedObject::CalculateConstrainedPosition(const SubObject* heldHandle) {
    for (const PathEnd end : {PathEnd::Start, PathEnd::End}) {
        // The end being dragged stays under the pointer. With a null handle no end is held, so
        // each bound end is placed.
        if (!EndConstraints(end).isEmpty() && &EndPoint(end) != heldHandle)
            EndPoint(end).SetPosition(ConstrainPoint(EndConstraints(end)));
    }
}

void LineBasedObject::WrapSnapping(QPointF /*stagePoint*/) {
    theDoc.Trace();
    if (!lastHitSubObject)
        return;

    // The drag has freed the end already.
    const std::optional<PathEnd> end = HitEnd();
    // Without a snap target, or when the hit handle is not an end, nothing is bound and the path
    // is only placed and drawn again.
    const CanvasObject* target = theCanvas.CurrentSnapHighlight();
    if (end && target) {
        BindEnd(*end, *target);
        if (target->Kind() == ObjectKind::Character)
            SetColor(target->ColorIndex());
    }
    // Follows BindEnd, so that the end is placed from the ids it has now.
    CalculateConstrainedPosition();
    DrawGraphics();
}

void LineBasedObject::AdditionalWrapAsXML(XmlNode element) const {
    element.Add("startArrowHead", startArrowHead);
    element.Add("endArrowHead", endArrowHead);
    // The comma is the separator that IdList splits at, so an id must not contain one.
    element.Add("fromConstraints", fromConstraints.join(','));
    element.Add("toConstraints", toConstraints.join(','));
    element.Add("hardLine", hardLine);
    element.Add("closedLoop", closedLoop);
    element.Add("grid", grid);

    const XmlNode list = element.AddChild("Points");
    for (int i = 0; i < PointCount(); ++i)
        PointAt(i).WrapControlPointAsXML(list);
}

void LineBasedObject::AdditionalUnwrapXML(const StoredFields& element) {
    SetPosition({});
    closedLoop = element.Bool("closedLoop").value_or(false);
    element.Read("startArrowHead", startArrowHead);
    element.Read("endArrowHead", endArrowHead);
    element.Read("hardLine", hardLine);
    element.Read("grid", grid);

    // An absent entry leaves the ids of that end as they are.
    if (const auto ids = element.Text("fromConstraints"))
        SetEndConstraints(PathEnd::Start, IdList(*ids));
    if (const auto ids = element.Text("toConstraints"))
        SetEndConstraints(PathEnd::End, IdList(*ids));
    if (const XmlNode list = element.Child("Points"))
        UnwrapPoints(list);

    if (PointCount() < minPoints) {
        AddMissingPoints();
        theDoc.RegisterPostLoad(Bind([this] { Refresh(); }));
    }
}

void LineBasedObject::UnwrapPoints(XmlNode list) {
    int count = 0;
    list.EachChild([&count](XmlNode) { ++count; });
    // With an equal count the existing point objects are kept and only moved; otherwise all are
    // removed and inserted afresh from index 0.
    if (count != PointCount())
        subObjects.RemoveAllChildren();

    int i = 0;
    list.EachChild([this, &i](XmlNode point) {
        // A missing coordinate counts as 0.
        const QPointF position{point.Coordinate("x").value_or(0), point.Coordinate("y").value_or(0)};
        if (i < PointCount())
            PointAt(i).SetPosition(position);
        else
            InsertPoint(position, i);
        ++i;
    });
}

void LineBasedObject::AddMissingPoints() {
    // Tops the path up to two points. The second test follows the first, so an empty path gets
    // both: (-10, 0), then a point 20 further along x.
    if (PointCount() == 0)
        InsertPoint(-stubReach, 0);
    if (PointCount() == 1)
        InsertPoint(GetLineStart() + 2 * stubReach, 1);
}
