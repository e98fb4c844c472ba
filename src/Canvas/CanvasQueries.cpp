#include "Canvas/Canvas.h"

#include "BottomBar/BottomBar.h"
#include "Canvas/ObjectIndex.h"
#include "Core/Document.h"
#include "Core/ScreenInteraction.h"
#include "Objects/Camera.h"
#include "Objects/LineBasedObject.h"
#include "Objects/ShotVersion.h"
#include "Platform/Display/Geometry.h"
#include "Toolbox/MyMath.h"

#include <unordered_set>

namespace {

constexpr ObjectKinds animationFadeDependents{ObjectKind::Caption, ObjectKind::Storyboard,
                                              ObjectKind::ShotVersion};

/// The search for a free place, in stage pixels: its grid and how many rings of it around the start.
constexpr double clearStep = 30;
constexpr int clearRings = 12;
/// Stage pixels kept free around what is placed.
constexpr double clearMargin = 6;
/// Stage pixels between the points at which a path is followed, and how far it reaches to either side.
constexpr double pathProbeStep = 4;
constexpr double pathReach = 6;

/// The box around a wall or a long track is mostly empty: only the path itself counts.
bool Crosses(const LineBasedObject& path, const QRectF& area) {
    const std::vector<QPointF>& points = path.LinePoints();
    for (std::size_t i = 1; i < points.size(); ++i) {
        const QPointF from = path.LocalToGlobal(points[i - 1]);
        const QPointF to = path.LocalToGlobal(points[i]);
        const int steps = std::clamp(static_cast<int>(MyMath::Distance(from, to) / pathProbeStep), 1, 10000);
        for (int step = 0; step <= steps; ++step) {
            if (area.contains(from + (to - from) * step / steps))
                return true;
        }
    }
    return false;
}

} // namespace

void Canvas::ObjectLinksChanged(CanvasObject& object) {
    index->LinksChanged(object);
}

CanvasObject* Canvas::FindObjectByUniqueID(const QString& id) const {
    return id.isEmpty() ? nullptr : index->FirstWithID(id);
}

Canvas::Objects Canvas::FindObjectsByUniqueIDs(const QStringList& ids) const {
    return index->WithIDs(ids);
}

std::vector<QPointF> Canvas::CollectObjectCoordinates(const QStringList& ids) const {
    std::vector<QPointF> positions;
    for (const CanvasObject* object : FindObjectsByUniqueIDs(ids))
        positions.push_back(object->Position());
    return positions;
}

Canvas::Objects Canvas::FindDependentsByObject(const CanvasObject& object, int limit,
                                               ObjectKinds kinds) const {
    // Picked from the index's row: asked of every object at every step, mostly for kinds that none of
    // its dependents is, where a copy of the row was a block for nothing.
    const auto row = index->DependingOn(object.UniqueID());
    Objects dependents;
    for (CanvasObject* each : row) {
        if (!kinds.Admits(each->Kind()))
            continue;
        if (dependents.empty())
            dependents.reserve(row.size());
        dependents.push_back(each);
        if (std::ssize(dependents) == limit)
            break;
    }
    return dependents;
}

Canvas::Objects Canvas::GetAnimationFadeDependents(const CanvasObject& object) const {
    return FindDependentsByObject(object, 0, animationFadeDependents);
}

Canvas::Objects Canvas::GetObjectGroup(CanvasObject& start, ObjectKinds includeClasses,
                                       ObjectKinds stopClasses, int maxDepth) const {
    return *WalkGroup(start, includeClasses, stopClasses, maxDepth, true);
}

void Canvas::PrepareReaders() const {
    index->Refresh();
}

quint64 Canvas::IndexChanges() const {
    return index->Changes();
}

std::optional<Canvas::Objects> Canvas::FindGroupWithoutNewIDs(CanvasObject& start, ObjectKinds includeClasses,
                                                              ObjectKinds stopClasses, int maxDepth) const {
    return WalkGroup(start, includeClasses, stopClasses, maxDepth, false);
}

std::optional<Canvas::Objects> Canvas::FindFadeDependentsWithoutNewID(const CanvasObject& object) const {
    if (!object.HasUniqueID())
        return std::nullopt;
    return GetAnimationFadeDependents(object);
}

std::optional<Canvas::Objects> Canvas::WalkGroup(CanvasObject& start, ObjectKinds includeClasses,
                                                 ObjectKinds stopClasses, int maxDepth, bool makesIDs) const {
    struct Visit {
        CanvasObject* object;
        int depth;
    };

    Objects group;
    std::vector<Visit> stack{{&start, 1}};
    // Most groups are a handful of objects, which a list finds faster than a set; a large one has both.
    constexpr size_t fewSeen = 32;
    std::vector<const CanvasObject*> seenFirst{&start};
    std::unordered_set<const CanvasObject*> seenMore;
    const auto firstSight = [&](const CanvasObject* object) {
        if (!seenMore.empty())
            return seenMore.insert(object).second;
        if (std::ranges::find(seenFirst, object) != seenFirst.end())
            return false;
        seenFirst.push_back(object);
        if (seenFirst.size() > fewSeen)
            seenMore.insert(seenFirst.begin(), seenFirst.end());
        return true;
    };
    const auto push = [&](const Objects& neighbors, int depth) {
        for (CanvasObject* neighbor : neighbors) {
            if (firstSight(neighbor))
                stack.push_back({neighbor, depth});
        }
    };

    while (!stack.empty()) {
        const auto [object, depth] = stack.back();
        stack.pop_back();
        if (!includeClasses.Admits(object->Kind()))
            continue;
        group.push_back(object);
        if (stopClasses.Contains(object->Kind()) || depth >= maxDepth)
            continue;
        // Asking for the dependents gives the object its id, though none can depend on it without one.
        if (!makesIDs && !object->HasUniqueID())
            return std::nullopt;
        push(FindObjectsByUniqueIDs(object->GetConstraints()), depth + 1);
        push(FindDependentsByObject(*object), depth + 1);
    }
    return group;
}

std::vector<Camera*> Canvas::GetAllCameras() const {
    return OfClass<Camera>(cameraLayer.Objects());
}

std::vector<ShotVersion*> Canvas::GetShotVersionChildren(const Objects& objects) const {
    QStringList cameraIDs;
    for (const Camera* camera : OfClass<Camera>(objects))
        cameraIDs.append(camera->UniqueID());
    cameraIDs.removeDuplicates();
    return OfClass<ShotVersion>(index->DependingOn(cameraIDs));
}

std::vector<ShotVersion*> Canvas::GetShotVersionsByShotID(const QString& shotID) const {
    return OfClass<ShotVersion>(index->WithShotID(shotID));
}

void Canvas::MoveToCleanPosition(CanvasObject& object, double step, double minimumDistance) const {
    Objects lookAlikes = GetCorrectLayer(object).Objects();
    std::erase_if(lookAlikes, [&](const CanvasObject* other) {
        return other == &object || other->Kind() != object.Kind();
    });

    QPointF position = object.Position();
    const auto isTooClose = [&](const CanvasObject* other) {
        return MyMath::Distance(position, other->Position()) < minimumDistance;
    };
    while (std::ranges::any_of(lookAlikes, isTooClose))
        position.rx() += step;
    object.SetPosition(position);
}

bool Canvas::IsClear(const QRectF& footprint, const Objects& ignored, bool onScreen) {
    // With room for frames and outlines drawn around the bounds.
    const QRectF onStage = Grown(footprint, clearMargin);
    if (onScreen) {
        QRectF view = theDoc.screen->GetUsableStageRect();
        view.setBottom(std::min(view.bottom(), theDoc.bottomBar->Y()));
        // As it shows once a dialog that pushed the diagram aside has closed.
        if (!view.contains(QRectF(UnpushedPosition(onStage.topLeft()), onStage.size())))
            return false;
    }
    for (const Layer* layer : layers) {
        if (!layer->visibilitySetting || layer->Alpha() == 0)
            continue;
        for (int position = 0; position < layer->ChildCount(); ++position) {
            const CanvasObject& object = layer->ObjectAt(position);
            if (object.Kind() == ObjectKind::Background || !object.IsVisible() || object.proxyObject ||
                std::ranges::find(ignored, &object) != ignored.end() ||
                !object.GetBoundingBox().intersects(onStage))
                continue;
            const auto* path = dynamic_cast<const LineBasedObject*>(&object);
            if (!path || Crosses(*path, Grown(onStage, pathReach)))
                return false;
        }
    }
    return true;
}

QPointF Canvas::FindClearShift(const QRectF& footprint, const Objects& ignored, bool onScreen) {
    theDoc.Trace();
    std::vector<QPointF> shifts;
    for (int row = -clearRings; row <= clearRings; ++row) {
        for (int column = -clearRings; column <= clearRings; ++column)
            shifts.emplace_back(column * clearStep, row * clearStep);
    }
    std::ranges::stable_sort(shifts, {}, [](QPointF shift) { return QPointF::dotProduct(shift, shift); });
    for (const QPointF shift : shifts) {
        if (IsClear(footprint.translated(shift), ignored, onScreen))
            return shift;
    }
    if (onScreen) {
        // Crowded all round: in view at least.
        const Objects everything = AllObjects();
        for (const QPointF shift : shifts) {
            if (IsClear(footprint.translated(shift), everything, true))
                return shift;
        }
    }
    return {};
}
