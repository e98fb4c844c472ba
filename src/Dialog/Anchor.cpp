/*
 * Works out where an anchor lies on the stage. A point is fixed, while an element is asked again
 * on each call, so the result follows it as it moves.
 */
#include "Dialog/Anchor.h"

#include "Canvas/Canvas.h"
#include "Objects/CanvasObject.h"
#include "Objects/Location.h"
#include "SubObjects/SubObject.h"

Anchor::Anchor(const Location& location) : point(location.StagePoint()) {}

QPointF Anchor::Origin() const {
    // The anchor must not be empty: without a point, the element is dereferenced.
    return point ? *point : element->LocalToGlobal({});
}

QPointF Anchor::Center() const {
    if (const auto* object = dynamic_cast<const CanvasObject*>(element.Get()))
        return object->GetVisualCenter(true);
    return Origin();
}

double Anchor::CalloutClearance() const {
    // Scaled by the zoom to give a stage distance: 10 at zoom 2 keeps 20 off.
    if (const auto* object = dynamic_cast<const CanvasObject*>(element.Get()))
        return object->CalloutClearance() * object->theCanvas.Zoom();
    if (const auto* handle = dynamic_cast<const SubObject*>(element.Get()))
        return handle->CalloutClearance();
    return Location::CalloutClearance();
}
