/*
 * Sorts the diagram's objects into layers, finds those under a point, and turns taps into
 * selections, time toggles and duplicates. `Tap` and `HoldTap` both start from `GetCursorObjects`,
 * which filters candidates through `IsHit`, and act on the front hit alone. In the timeline's
 * `Edit` mode a tap goes on to `TapInEditMode`, which may first ask a question and come back to
 * `Tap` through `AnimatePropCallback`. The selection is a flag on each object; `SelectObject`
 * changes the flags, `selectedObject` and the shot list together.
 */
#include "Canvas/Canvas.h"

#include "Canvas/CanvasMenus.h"
#include "Canvas/DrawingLayer.h"
#include "Canvas/ObjectIndex.h"
#include "Core/Document.h"
#include "Core/SceneLimits.h"
#include "Core/ScreenInteraction.h"
#include "Core/UndoSystem.h"
#include "Dialog/AlertFlash.h"
#include "Dialog/DialogAlert.h"
#include "Objects/CanvasObject.h"
#include "Platform/Display/Geometry.h"
#include "SidePanels/ShotList.h"
#include "SubObjects/SubObject.h"
#include "Time/TimeSlices.h"

#include <stdexcept>

namespace {

constexpr ObjectKinds animatableKinds{ObjectKind::GenericProp, ObjectKind::ImageProp};
constexpr ObjectKinds animatedPropGroupKinds{ObjectKind::GenericProp, ObjectKind::WalkArrow,
                                             ObjectKind::ImageProp};
constexpr int animatedPropGroupDepth = 99;

constexpr double duplicateToastWidth = 110;
constexpr double duplicateToastLift = 40;
constexpr int identifyPulseSize = 130;
constexpr double identifyPulseDuration = 400;

} // namespace

Canvas::Canvas(Document& theDoc)
    : index(std::make_unique<ObjectIndex>()),
      theDoc(theDoc),
      drawingLayer(Add<DrawingLayer>(theDoc)),
      canvasMenus(std::make_unique<CanvasMenus>(*this)) {
    // The layers took a reference to the index as they were built, so it can be given the complete
    // list only now.
    index->SetLayers(layers);
    backgroundLayer.locked = true;
    SetCachesRaster(true);
    SetPointerEnabled(false);
}

Canvas::~Canvas() = default;

Layer& Canvas::GetCorrectLayer(const CanvasObject& object) const {
    return GetCorrectLayer(object.Kind());
}

Layer& Canvas::GetCorrectLayer(ObjectKind kind) const {
    using enum ObjectKind;
    // There is no default case: a kind that is not listed drops out of the switch and reaches the
    // throw below.
    switch (kind) {
    case Background: return backgroundLayer;
    case GenericSet:
    case Wall: return setLayer;
    case GenericProp:
    case ImageProp: return propLayer;
    case WalkArrow: return walkLayer;
    case Storyboard: return storyboardLayer;
    case Character: return characterLayer;
    case Track:
    case VirtualLine: return trackLayer;
    case GenericLight:
    case SpeedRail: return lightingLayer;
    case Camera: return cameraLayer;
    case AxisLine: return linesLayer;
    case Caption: return captionLayer;
    case ShotVersion: return shotVersionLayer;
    }
    throw std::logic_error("Layer Not Configured!");
}

Canvas::Objects Canvas::AllObjects() const {
    // Counted first, as a whole scene grows the list through a dozen copies.
    std::size_t count = 0;
    for (const Layer* layer : layers)
        count += layer->ChildCount();
    Objects objects;
    objects.reserve(count);
    for (const Layer* layer : layers) {
        for (int position = 0; position < layer->ChildCount(); ++position)
            objects.push_back(&layer->ObjectAt(position));
    }
    return objects;
}

Canvas::Objects Canvas::GetCursorObjects(QPointF stagePoint, CursorOptions options) {
    Objects hits;
    for (const Layer* layer : layers) {
        if (!layer->visibilitySetting || layer->Alpha() == 0)
            continue;
        // Children are stacked bottom first, so counting down meets the topmost object first.
        for (int position = layer->ChildCount() - 1; position >= 0; --position) {
            CanvasObject& object = layer->ObjectAt(position);
            if (!IsHit(*layer, object, stagePoint, options))
                continue;
            const bool goesFirst =
                options.selectedFirst && object.IsSelected() && object.Kind() != ObjectKind::Background;
            // Each selected hit goes to the very front. If A is unselected and B and C are
            // selected, hits found in the order A, B, C come out as C, B, A. A selected background
            // keeps its place, so that it does not win over what lies on it.
            hits.insert(goesFirst ? hits.begin() : hits.end(), &object);
        }
    }
    return hits;
}

bool Canvas::IsHit(const Layer& layer, CanvasObject& object, QPointF stagePoint,
                   const CursorOptions& options) const {
    if (!options.kinds.Admits(object.Kind()) || &object == options.except)
        return false;
    if (object.proxyObject || !object.IsVisible())
        return false;
    // In a locked layer, such as the background's, only an object that is already selected can be
    // hit.
    if ((layer.locked || options.selectedOnly) && !object.IsSelected())
        return false;
    if (pathKinds.Contains(object.Kind()) && theDoc.timeSlices->TimelineIsActive())
        return false;

    const double margin = object.TouchClearance() * theDoc.screen->guiScale;
    // The box is tested first. An object outside it never gets to `HitTest`, and so keeps its
    // `lastHitSubObject`. The margin follows the interface scale: a clearance of 10 at a
    // `guiScale` of 2 gives 20.
    return Grown(object.GetBoundingBox(), margin).contains(stagePoint) &&
           object.HitTest(stagePoint, options.testHandles);
}

void Canvas::Tap(QPointF stagePoint) {
    theDoc.Trace();
    const Objects hits = GetCursorObjects(stagePoint, {.testHandles = false, .selectedFirst = true});
    if (hits.empty()) {
        DeselectAll();
        return;
    }

    CanvasObject& object = *hits.front();
    if (theDoc.timeSlices->GetTimelineMode() == TimelineMode::Edit)
        TapInEditMode(object, stagePoint);
    else if (object.IsSelected())
        object.Tap(stagePoint);
    else
        SelectObject(&object);
}

// The cases go from least to most prepared: a prop not yet animatable asks first, an object
// without time is toggled and selected, one with a single sub-object or none is toggled at once,
// and one with several needs to be selected before a tap toggles it.
void Canvas::TapInEditMode(CanvasObject& object, QPointF stagePoint) {
    if (animatableKinds.Contains(object.Kind()) && !object.animatable) {
        AskToAnimateProp(object, stagePoint);
    } else if (!object.timeActive) {
        // Cleared so that a handle hit earlier has no say in this toggle.
        object.lastHitSubObject = nullptr;
        object.TapToggle(stagePoint);
        SelectObject(&object);
    } else if (object.subObjects.ChildCount() <= 1 && !object.lastHitSubObject) {
        DeselectAll();
        object.TapToggle(stagePoint);
    } else if (!object.IsSelected()) {
        // The first tap only shows the handles, so that the next can choose among the turns.
        SelectObject(&object);
    } else {
        // Noted before the toggle, which may change `lastHitSubObject`. A tap on a handle keeps
        // the selection, while a tap elsewhere on the object ends it.
        const bool handleWasHit = bool(object.lastHitSubObject);
        object.TapToggle(stagePoint);
        if (!handleWasHit)
            DeselectAll();
    }
}

void Canvas::AskToAnimateProp(CanvasObject& prop, QPointF stagePoint) {
    // Bound to the prop rather than to the canvas, because the answer comes later and uses the
    // prop by reference.
    const auto answer =
        prop.Bind([this, &prop, stagePoint](int button) { AnimatePropCallback(button, prop, stagePoint); });
    DialogAlert::Ask(theDoc, "Animate Prop?", "Would you like to animate this prop?", {"Animate", "Cancel"},
                     answer);
}

void Canvas::AnimatePropCallback(int button, CanvasObject& prop, QPointF stagePoint) {
    theDoc.Trace();
    // Button 0 is "Animate"; any other answer changes nothing.
    if (button != 0)
        return;
    // Walk arrows are in the group only so that the search can pass through them: with prop,
    // arrow, prop linked in a row, the second prop is reached through the arrow, but the arrow
    // itself is not marked.
    for (CanvasObject* member : GetObjectGroup(prop, animatedPropGroupKinds, {}, animatedPropGroupDepth)) {
        if (animatableKinds.Contains(member->Kind()))
            member->animatable = true;
    }
    UpdateTimeVisibilityByLayer(propLayer, false);
    // An edit of its own: the tap that follows may store nothing, or may land elsewhere.
    theDoc.undo->SaveState();
    // Repeats the tap that raised the question. The prop is animatable by now, so if it is hit
    // again, the tap goes on to the later cases instead of asking once more.
    Tap(stagePoint);
}

bool Canvas::AdmitsObjects(qsizetype adding) {
    // Copies that play the timeline are never written.
    const auto stored =
        std::ranges::count_if(AllObjects(), [](const CanvasObject* object) { return !object->proxyObject; });
    return SceneLimits::Admits(theDoc, SceneLimits::objects, stored, adding);
}

void Canvas::HoldTap(QPointF stagePoint) {
    theDoc.Trace();
    const Objects hits = GetCursorObjects(stagePoint, {.selectedFirst = true});
    // Selected hits come first, so an unselected one in front means that no selected object other
    // than the background was hit.
    if (hits.empty() || !hits.front()->IsSelected()) {
        canvasMenus->HoldTap(stagePoint);
        return;
    }

    CanvasObject& object = *hits.front();
    // The order matters: `AdmitsObjects` may tell the user of the limit, so it is asked last, when
    // a duplicate would really be made.
    if (object.HoldTap(stagePoint) || !object.CanDuplicate() || !AdmitsObjects())
        return;
    object.MenuObjectDuplicate();
    // Raises the toast above the finger: 40 units at a `guiScale` of 1, 80 at 2.
    const QPointF lift(0, duplicateToastLift * theDoc.screen->guiScale);
    theDoc.alertFlash->FlashText("Duplicate", ToastStyle::Grey, duplicateToastWidth, stagePoint - lift);
}

void Canvas::SelectObject(CanvasObject* object) {
    theDoc.Trace();
    for (CanvasObject* each : AllObjects()) {
        // Skips what is neither selected nor about to be, so only objects whose look may change
        // are rendered again. The new selection is rendered even if it was selected before.
        if (!each->IsSelected() && each != object)
            continue;
        each->SetSelected(each == object);
        // A shot card or a key selects without the pass that follows a touch on the diagram.
        each->RenderBitmap();
    }
    // An object that is not on the canvas is not remembered here, though the shot list is still
    // told of it.
    selectedObject = object && object->IsOnCanvas() ? object : nullptr;
    theDoc.shotList->MonitorSelection(object);
}

Canvas::Objects Canvas::GetSelected() const {
    Objects objects = AllObjects();
    // Goes by the flags and not by `selectedObject`, so it can give several objects.
    std::erase_if(objects, [](const CanvasObject* object) { return !object->IsSelected(); });
    return objects;
}

bool Canvas::AnyGlows() const {
    // Without a list of all objects: asked at every change of mode, when mostly none glows.
    return std::ranges::any_of(layers, [](const Layer* layer) {
        for (int position = 0; position < layer->ChildCount(); ++position) {
            const CanvasObject& object = layer->ObjectAt(position);
            if (object.IsSelected() || object.IsSnapTarget())
                return true;
        }
        return false;
    });
}

void Canvas::IdentifyObject(CanvasObject& object) {
    SelectObject(&object);
    // Comes after the selection, so the centre is asked of the object as it looks when selected.
    theDoc.screen->StartStageHighlight(object.GetVisualCenter(true), PulseDirection::Grow, identifyPulseSize,
                                       identifyPulseDuration);
}
