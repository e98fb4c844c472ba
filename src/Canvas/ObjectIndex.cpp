#include "Canvas/ObjectIndex.h"

#include "Canvas/Layer.h"
#include "Objects/ShotVersion.h"

#include <algorithm>

namespace {

using Table = QHash<QString, ObjectIndex::Objects>;

/// Moves an object from the keys under which it stands to new ones.
void Refile(Table& table, CanvasObject& object, QStringList& keys, QStringList newKeys) {
    if (keys == newKeys)
        return;
    for (const QString& key : std::as_const(keys)) {
        const auto row = table.find(key);
        if (row == table.end())
            continue;
        std::erase(*row, &object);
        if (row->empty())
            table.erase(row);
    }
    keys = std::move(newKeys);
    for (const QString& key : std::as_const(keys))
        table[key].push_back(&object);
}

QStringList ShotKeys(const CanvasObject& object) {
    if (object.Kind() != ObjectKind::ShotVersion)
        return {};
    return {static_cast<const ShotVersion&>(object).ShotID()};
}

} // namespace

void ObjectIndex::Add(CanvasObject& object, const Layer& layer) {
    // New heights only ever grow, which is right as long as objects are added on top.
    entries[&object].place = {std::ranges::find(layers, &layer) - layers.begin(), nextHeight++};
    if (&layer.ObjectAt(layer.ChildCount() - 1) != &object)
        OrderChanged();
    LinksChanged(object);
}

void ObjectIndex::Remove(CanvasObject& object) {
    const auto found = entries.find(&object);
    if (found == entries.end())
        return;
    Unlink(object, found->second);
    entries.erase(found);
}

void ObjectIndex::LinksChanged(CanvasObject& object) {
    const auto found = entries.find(&object);
    if (found == entries.end() || found->second.isStale)
        return;
    found->second.isStale = true;
    stale.push_back(&object);
}

ObjectIndex::Objects ObjectIndex::WithIDs(const QStringList& ids) {
    Objects found = Collect(byID, std::span(ids.cbegin(), ids.cend()));
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

CanvasObject* ObjectIndex::FirstWithID(const QString& id) {
    Refresh();
    const auto row = byID.constFind(id);
    if (row == byID.cend() || row->empty())
        return nullptr;
    return *std::ranges::min_element(*row, {},
                                     [this](const CanvasObject* object) { return entries.at(object).place; });
}

ObjectIndex::Objects ObjectIndex::DependingOn(std::span<const QString> ids) {
    return Collect(byConstraint, ids);
}

ObjectIndex::Objects ObjectIndex::WithShotID(const QString& shotID) {
    return Collect(byShotID, std::span(&shotID, 1));
}

ObjectIndex::Objects ObjectIndex::Collect(const Table& table, std::span<const QString> keys) {
    Refresh();
    Objects found;
    for (const QString& key : keys) {
        if (const auto row = table.constFind(key); row != table.cend())
            found.insert(found.end(), row->begin(), row->end());
    }
    SortInWalkOrder(found);
    return found;
}

void ObjectIndex::SortInWalkOrder(Objects& objects) const {
    if (objects.size() < 2)
        return;
    // Each place looked up once rather than at every comparison. Two with one place are one object.
    std::vector<std::pair<Place, CanvasObject*>> placed;
    placed.reserve(objects.size());
    for (CanvasObject* object : objects)
        placed.emplace_back(entries.at(object).place, object);
    std::ranges::sort(placed, {}, [](const auto& each) { return each.first; });
    std::ranges::transform(placed, objects.begin(), [](const auto& each) { return each.second; });
}

void ObjectIndex::Refresh() {
    for (CanvasObject* object : stale) {
        const auto found = entries.find(object);
        if (found != entries.end() && std::exchange(found->second.isStale, false))
            Link(*object, found->second);
    }
    stale.clear();
    if (std::exchange(orderIsStale, false))
        Renumber();
}

void ObjectIndex::Renumber() {
    for (const Layer* layer : layers) {
        for (const CanvasObject* object : layer->Objects())
            entries.at(object).place.height = nextHeight++;
    }
}

void ObjectIndex::Link(CanvasObject& object, Entry& entry) {
    // Nobody can ask for an id that was never made, such as that of a copy made for playback.
    Refile(byID, object, entry.id, object.HasUniqueID() ? QStringList{object.UniqueID()} : QStringList());
    Refile(byConstraint, object, entry.constraints, object.GetConstraints());
    Refile(byShotID, object, entry.shotID, ShotKeys(object));
}

void ObjectIndex::Unlink(CanvasObject& object, Entry& entry) {
    Refile(byID, object, entry.id, {});
    Refile(byConstraint, object, entry.constraints, {});
    Refile(byShotID, object, entry.shotID, {});
}
