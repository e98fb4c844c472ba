#include "Canvas/Canvas.h"

#include "Canvas/ObjectIndex.h"
#include "Core/Document.h"
#include "Core/Pages.h"
#include "Core/ScreenInteraction.h"
#include "Objects/LineBasedObject.h"
#include "Objects/ShotVersion.h"
#include "Objects/Track.h"
#include "Time/ObjectEvents.h"
#include "Time/TimeSlices.h"

#include <unordered_set>

namespace {

/// The classes that a render pass redraws although they are not selected: their marks and texts follow
/// the zoom and the objects around them.
constexpr ObjectKinds alwaysRedrawnKinds{
    ObjectKind::Camera,     ObjectKind::Caption,     ObjectKind::ShotVersion, ObjectKind::Storyboard,
    ObjectKind::GenericSet, ObjectKind::GenericProp, ObjectKind::GenericLight};

/// These have no say in the pages: they show where something that they join shows.
constexpr ObjectKinds movePathKinds{ObjectKind::Track, ObjectKind::WalkArrow};
/// A wall and the doors in it have pages of their own.
constexpr ObjectKinds pageStopKinds{ObjectKind::GenericSet, ObjectKind::Wall};
/// An object with its direct neighbours.
constexpr int neighborDepth = 2;

std::vector<int> PagesOf(const CanvasObject& object) {
    std::vector<int> pages;
    for (const QStringView text : QStringView(object.onPages).split(u',', Qt::SkipEmptyParts)) {
        const int page = text.toInt();
        if (page >= 1 && page <= Pages::maxPageNames)
            pages.push_back(page);
    }
    return pages;
}

bool IsOnPage(const CanvasObject& object, int page) {
    if (page == 0)
        return true;
    // As `PagesOf`, without making the list: every switch of pages asks this of most objects.
    bool listsPages = false;
    for (const QStringView text : QStringView(object.onPages).tokenize(u',', Qt::SkipEmptyParts)) {
        const int listed = text.toInt();
        if (listed < 1 || listed > Pages::maxPageNames)
            continue;
        if (listed == page)
            return true;
        listsPages = true;
    }
    return !listsPages;
}

bool HasOwnPages(const CanvasObject& object) {
    const bool isAttached = attachedBoxKinds.Contains(object.Kind()) && !object.GetConstraints().isEmpty();
    return object.doesPages && !isAttached;
}

} // namespace

void Canvas::DrawObjectsByType(ObjectKinds kinds) {
    theDoc.Trace();
    for (CanvasObject* object : AllObjects()) {
        if (kinds.Contains(object->Kind()))
            object->DrawGraphics();
    }
}

void Canvas::RenderObjects(RenderKind kind) {
    // A drag asks for a pass on every frame, and redraws what it moves by itself.
    const bool redrawsUnselected = kind == RenderKind::All || !theDoc.screen->moving;
    for (CanvasObject* object : AllObjects()) {
        if (object->IsSelected() || (redrawsUnselected && alwaysRedrawnKinds.Contains(object->Kind())))
            object->DrawGraphics();
        object->RenderBitmap(kind);
    }
}

void Canvas::DrawAllObjects() {
    theDoc.Trace();
    const Objects objects = AllObjects();
    // After a load every line works out its curve and its fill anew: most of the work of this pass.
    std::vector<LineBasedObject*> lines;
    std::vector<Track*> tracks;
    for (CanvasObject* object : objects) {
        if (pathKinds.Contains(object->Kind()))
            lines.push_back(static_cast<LineBasedObject*>(object));
        if (object->Kind() == ObjectKind::Track)
            tracks.push_back(static_cast<Track*>(object));
    }
    LineBasedObject::RebuildGeometries(lines);
    // The arrows beside the tracks follow from their curves.
    Track::PrepareArrows(tracks);
    for (CanvasObject* object : objects) {
        object->DrawGraphics();
        object->RenderBitmap(RenderKind::All);
    }
}

void Canvas::DrawEverything() {
    try {
        DrawAllObjects();
    } catch (const std::exception&) {
        // The scene is only half restored here; what is left is drawn by the next render pass.
    }
}

void Canvas::DrawWithDependents(const Objects& changed) {
    theDoc.Trace();
    std::unordered_set<const CanvasObject*> drawn;
    Objects pending;
    const auto take = [&](const Objects& objects) {
        for (CanvasObject* object : objects) {
            if (drawn.insert(object).second)
                pending.push_back(object);
        }
    };
    try {
        take(changed);
        for (const CanvasObject* object : changed)
            take(index->WithIDs(object->GetConstraints()));
        while (!pending.empty()) {
            const CanvasObject* object = pending.back();
            pending.pop_back();
            take(FindDependentsByObject(*object));
        }
        // In walk order, as every object would be drawn.
        for (CanvasObject* object : AllObjects()) {
            if (drawn.contains(object)) {
                object->DrawGraphics();
                object->RenderBitmap(RenderKind::All);
            }
        }
    } catch (const std::exception&) {
        // As for `DrawEverything`: what is left is drawn by the next render pass.
    }
}

void Canvas::SetGlobalAutoScale(bool disable) {
    if (std::exchange(autoScaleGlobalDisable, disable) != disable)
        DrawAllObjects();
}

void Canvas::RebuildAllShotVersionLabels() {
    theDoc.Trace();
    for (ShotVersion* version : OfClass<ShotVersion>(shotVersionLayer.Objects()))
        version->BuildCameraLabel();
}

void Canvas::UpdateTimeVisibilityByLayer(const Layer& layer, bool forceRender) {
    // While the timeline plays, the animated copies stand in for the objects.
    const bool playing = theDoc.timeSlices->NowPlaying() > 0;
    for (CanvasObject* object : layer.Objects()) {
        if (object->proxyObject)
            continue;
        if (forceRender)
            object->mustRender = true;
        object->UpdateTimeVisibility(playing, false);
    }
}

void Canvas::UpdateAllTimeVisibilities(bool forceRender) {
    theDoc.Trace();
    // Captions first: the attached ones then take the state of their owners.
    for (const Layer* layer :
         {&captionLayer, &characterLayer, &cameraLayer, &walkLayer, &trackLayer, &propLayer})
        UpdateTimeVisibilityByLayer(*layer, forceRender);
}

void Canvas::TimelineSwitched() {
    for (const Layer* layer :
         {&captionLayer, &characterLayer, &cameraLayer, &walkLayer, &trackLayer, &propLayer}) {
        for (CanvasObject* object : layer->Objects()) {
            if (!object->proxyObject && object->ShowsTimelineMode())
                object->mustRender = true;
        }
    }
}

void Canvas::CleanOutTimeSlice(const QString& timeSliceID) {
    theDoc.Trace();
    for (CanvasObject* object : AllObjects())
        object->objectEvents->ClearOutTimeSlice(timeSliceID);
}

void Canvas::SyncWithTimeSlices() {
    theDoc.Trace();
    for (CanvasObject* object : AllObjects())
        object->objectEvents->SyncWithTimeSlices();
}

void Canvas::UpdatePageVisibility(int page) {
    theDoc.Trace();
    ShowObjectsOnPage(page);
    ShowPathsOnPage(page);
}

void Canvas::ShowObjectsOnPage(int page) {
    // Where groups overlap the later object decides, so this order matters.
    for (const Layer* layer : {&captionLayer, &shotVersionLayer, &cameraLayer, &characterLayer, &propLayer,
                               &storyboardLayer, &setLayer, &lightingLayer}) {
        for (CanvasObject* object : layer->Objects()) {
            if (!HasOwnPages(*object))
                continue;
            const bool show = IsOnPage(*object, page);
            for (CanvasObject* member : PageGroupOf(*object, false)) {
                const bool decidesForItself = member != object && member->Kind() == object->Kind();
                if (!decidesForItself && !movePathKinds.Contains(member->Kind()))
                    member->SetVisible(show);
            }
        }
    }
}

void Canvas::ShowPathsOnPage(int page) {
    const auto showsItsPaths = [](const CanvasObject* member) {
        return member->IsVisible() && !movePathKinds.Contains(member->Kind());
    };
    for (const Layer* layer : {&walkLayer, &trackLayer, &linesLayer, &lightingLayer}) {
        for (CanvasObject* path : layer->Objects()) {
            if (!movePathKinds.Contains(path->Kind()) && !axisLineKinds.Contains(path->Kind()))
                continue;
            path->SetVisible(page == 0 || std::ranges::any_of(PageGroupOf(*path, true), showsItsPaths));
        }
    }
}

Canvas::Objects Canvas::PageGroupOf(CanvasObject& object, bool ofPath) {
    // Every switch walks the same groups, and they change only with the links of the diagram.
    if (pageGroups.indexChanges != index->Changes())
        pageGroups = {.indexChanges = index->Changes()};
    auto& kept = ofPath ? pageGroups.ofPaths : pageGroups.ofObjects;
    if (const auto found = kept.find(&object); found != kept.end())
        return found->second;
    Objects group = GetObjectGroup(object, {}, ofPath ? ObjectKinds() : pageStopKinds, neighborDepth);
    // Finding the group may give an object its first id, which changes no group: none can name an id
    // that was never made.
    if (pageGroups.indexChanges != index->Changes())
        pageGroups = {.indexChanges = index->Changes()};
    (ofPath ? pageGroups.ofPaths : pageGroups.ofObjects).emplace(&object, group);
    return group;
}

void Canvas::ResetPagesAllObjects() {
    theDoc.Trace();
    for (CanvasObject* object : AllObjects())
        object->onPages.clear();
}

ActivePages Canvas::FindActivePages() const {
    ActivePages result;
    for (const CanvasObject* object : AllObjects()) {
        for (const int page : PagesOf(*object)) {
            if (result.IsActive(page))
                continue;
            result.topPageNumber = std::max(result.topPageNumber, page - 1);
            result.activePages.resize(result.topPageNumber + 1);
            result.activePages[page - 1] = true;
            ++result.totalPages;
        }
    }
    return result;
}
