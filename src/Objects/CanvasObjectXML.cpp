/*
 * Writes an object with its links, handles and events to XML and restores it from there. When
 * reading, a position, scale or snap value that the fields do not yield leaves the object's
 * present one standing. The id and the layer come first, then the plain values, the handles and
 * the events, and the subclass reads its own fields last. Writing, reading and both id methods
 * skip the handles of a path in the same way, so a change to that rule has to be made in all of
 * them.
 */
#include "Objects/CanvasObject.h"

#include "Core/Document.h"
#include "SubObjects/Rotator.h"
#include "SubObjects/Scaler.h"
#include "Time/ObjectEvents.h"
#include "Toolbox/StoredFields.h"

namespace {

// Far beyond what the handles allow, yet small enough to draw.
constexpr double smallestScale = 0.001;
constexpr double largestScale = 100;

/// A path's handles are its control points, which it stores itself.
bool IsPath(const CanvasObject& object) {
    return pathKinds.Contains(object.Kind());
}

} // namespace

XmlNode CanvasObject::WrapAsXML(XmlNode parent) const {
    XmlNode element = parent.AddChild(ObjectKindName(kind));
    element.Add("uniqueID", UniqueID());
    element.Add("x", X());
    element.Add("y", Y());
    element.Add("colorIndex", colorIndex);
    element.Add("objectScaleX", objectScaleX);
    element.Add("objectScaleY", objectScaleY);
    element.Add("snapPath", snapPath);
    element.Add("snapAxis", snapAxis);
    element.Add("snapAxisPointIndex", snapAxisPointIndex);
    element.Add("snapAxisConstrainDistance", snapAxisConstrainDistance);
    element.Add("snapAxisConstrainAngle", snapAxisConstrainAngle);
    element.Add("snapAxisLineAngle", snapAxisLineAngle);
    element.Add("snapPercent", snapPercent);
    element.Add("snapSection", snapSection);
    element.Add("snapAbsolutePercent", snapAbsolutePercent);
    element.Add("snapReverse", snapReverse);
    element.Add("onPagesComma", onPages);
    element.Add("scalable", scalable);
    AdditionalWrapAsXML(element);

    // A path gets this element too, but it stays empty.
    const XmlNode handles = element.AddChild("SubObjects");
    if (!IsPath(*this)) {
        for (const SubObject* handle : Handles())
            handle->WrapAsXML(handles);
    }
    objectEvents->WrapAsXML(element);
    return element;
}

// Asking for an id creates it, so the results can be dropped. The handles have to be visited in
// the same order as in WrapAsXML.
void CanvasObject::MakeWrittenIDs() const {
    // In the order in which printing would make them, so that the same ids come either way.
    UniqueID();
    if (!IsPath(*this)) {
        for (const SubObject* handle : Handles())
            handle->UniqueID();
    }
}

// Counts without creating an id, since HasUniqueID only looks. An object that has its id, with
// three handles of which one has an id, gives 2.
std::size_t CanvasObject::MissingWrittenIDs() const {
    std::size_t missing = HasUniqueID() ? 0 : 1;
    if (!IsPath(*this)) {
        // Only handles are ever added to their group.
        for (int index = 0; index < subObjects.ChildCount(); ++index)
            missing += static_cast<const SubObject&>(subObjects.ChildAt(index)).HasUniqueID() ? 0 : 1;
    }
    return missing;
}

void CanvasObject::UnwrapXML(XmlNode element) {
    // Takes the id from the element. The other overload lets the caller supply a different one, or
    // none.
    UnwrapXML(element, element.Text("uniqueID"));
}

void CanvasObject::UnwrapXML(XmlNode element, const std::optional<QString>& storedID) {
    const StoredFields fields(element);
    touched = true;
    // With a missing or empty id the object keeps its own identity.
    if (storedID && !storedID->isEmpty())
        SetUniqueID(*storedID);
    AddSelfToCorrectLayer();

    SetPosition(fields.Coordinate("x").value_or(X()), fields.Coordinate("y").value_or(Y()));
    // A missing colour leaves the present one alone, while a stored one that gives no valid index
    // becomes colour 0.
    if (fields.Has("colorIndex"))
        SetColor(fields.Integer("colorIndex", 0, Palette::colorCount - 1).value_or(0));
    objectScaleX = fields.Number("objectScaleX", smallestScale, largestScale).value_or(objectScaleX);
    objectScaleY = fields.Number("objectScaleY", smallestScale, largestScale).value_or(objectScaleY);
    UnwrapSnapping(fields);
    UnwrapPages(fields);
    // Only the exact text false switches scaling off; other text leaves it on.
    scalable = fields.Child("scalable").View() != "false";

    if (const XmlNode handles = fields.Child("SubObjects"); handles && !IsPath(*this))
        UnwrapHandles(handles);
    // Events the object already had are cleared first, so that they do not mix with the stored
    // ones.
    objectEvents->Reset();
    objectEvents->UnwrapXML(fields.Child("ObjectEvents"));
    AdditionalUnwrapXML(fields);
}

void CanvasObject::UnwrapSnapping(const StoredFields& element) {
    // Links go through their setters so that the canvas learns of a change. The present id stands
    // in for a missing field, and the setter then does nothing.
    SetSnapPath(element.Text("snapPath").value_or(snapPath));
    snapSection = element.Integer("snapSection", 0, std::numeric_limits<short>::max()).value_or(snapSection);
    snapPercent = element.Coordinate("snapPercent").value_or(snapPercent);
    element.Read("snapAbsolutePercent", snapAbsolutePercent);
    element.Read("snapReverse", snapReverse);

    SetSnapAxis(element.Text("snapAxis").value_or(snapAxis));
    snapAxisPointIndex = element.Coordinate("snapAxisPointIndex").value_or(snapAxisPointIndex);
    snapAxisConstrainDistance =
        element.Coordinate("snapAxisConstrainDistance").value_or(snapAxisConstrainDistance);
    snapAxisConstrainAngle = element.Angle("snapAxisConstrainAngle").value_or(snapAxisConstrainAngle);
    snapAxisLineAngle = element.Angle("snapAxisLineAngle").value_or(snapAxisLineAngle);
}

void CanvasObject::UnwrapPages(const StoredFields& element) {
    // The comma list takes precedence when it is there. The older field cannot express pages above
    // 9, as 12 is read as pages 1 and 2.
    if (const auto pages = element.SharedText("onPagesComma")) {
        onPages = *pages;
    } else if (auto digits = element.Text("onPages")) {
        // Older files give each page one digit, with or without commas.
        onPages = digits->remove(',').split(QString(), Qt::SkipEmptyParts).join(',');
    }
}

void CanvasObject::UnwrapHandles(XmlNode handles) {
    // Compared and read in place, without lists of either: nearly every object is stored with the handles
    // that it has.
    const auto handleAt = [this](int index) -> SubObject& {
        return static_cast<SubObject&>(subObjects.ChildAt(index));
    };
    int storedCount = 0;
    bool sameClasses = true;
    handles.EachChild([&](XmlNode element) {
        // The count is tested before handleAt, so surplus stored handles never index past the
        // group. They are still counted, and the comparison after the loop then notices them.
        sameClasses = sameClasses && storedCount < subObjects.ChildCount() &&
                      element.Name() == handleAt(storedCount).ClassName();
        ++storedCount;
    });

    // The scale handle has no state of its own, so the one that the constructor made always stays.
    if (sameClasses && storedCount == subObjects.ChildCount()) {
        // The index moves on for the scale handle as well, which keeps stored elements and handles
        // in step although that handle is not read.
        int index = 0;
        handles.EachChild([&](XmlNode element) {
            SubObject& handle = handleAt(index++);
            if (&handle != scaler.Get()) {
                handle.UnwrapXML(element);
                handle.Init();
            }
        });
        return;
    }

    // The stored handles differ in number, class or order, so the turns are made anew and other
    // handles stay. GetRotators returns a list of its own, so removing children does not disturb
    // the loop.
    for (Rotator* turn : GetRotators())
        subObjects.RemoveChild(*turn);
    handles.EachChild([this](XmlNode element) {
        // A name that yields no turn, such as that of the scale handle, is passed over.
        if (Rotator* turn = Rotator::CreateByName(element.Name(), *this)) {
            turn->UnwrapXML(element);
            AddAngle(*turn);
        }
    });
    // Only this way of reading adds new handles, so only here is the visibility brought up to
    // date.
    UpdateVisibility();
}
