#include "Canvas/ObjectIndex.h"

#include "Canvas/Layer.h"
#include "Objects/ShotVersion.h"

#include <algorithm>

namespace {

QStringList ShotKeys(const CanvasObject& object) {
    if (object.Kind() != ObjectKind::ShotVersion)
        return {};
    return {static_cast<const ShotVersion&>(object).ShotID()};
}

} // namespace

void ObjectIndex::Add(CanvasObject& object, const Layer& layer) {
    ++changes;
    Entry& entry = object.indexEntry;
    if (entry.indexedAt < 0) {
        indexed.push_back(&object);
        entry.indexedAt = std::ssize(indexed) - 1;
    }
    // New heights only ever grow, which is right as long as objects are added on top.
    entry.place = {std::ranges::find(layers, &layer) - layers.begin(), nextHeight++};
    if (&layer.ObjectAt(layer.ChildCount() - 1) != &object)
        OrderChanged();
    LinksChanged(object);
}

void ObjectIndex::Remove(CanvasObject& object) {
    ++changes;
    Entry& entry = object.indexEntry;
    if (entry.indexedAt < 0)
        return;
    Unlink(object, entry);
    CanvasObject* last = indexed.back();
    indexed[entry.indexedAt] = last;
    last->indexEntry.indexedAt = entry.indexedAt;
    indexed.pop_back();
    // The object may be gone by the next question.
    if (entry.staleAt >= 0)
        stale[entry.staleAt] = nullptr;
    entry = {};
}

void ObjectIndex::RemoveAll() {
    // Answers kept by the count, such as groups of objects, name objects that are now gone.
    ++changes;
    for (CanvasObject* object : indexed)
        object->indexEntry = {};
    indexed.clear();
    // Emptied for the next scene, which is most often of a like size: its tables need not grow key by key.
    for (Table* table : {&byID, &byConstraint, &byShotID}) {
        const qsizetype size = table->size();
        table->clear();
        table->reserve(size);
    }
    stale.clear();
    orderIsStale = false;
}

void ObjectIndex::LinksChanged(CanvasObject& object) {
    ++changes;
    Entry& entry = object.indexEntry;
    if (entry.indexedAt < 0 || entry.staleAt >= 0)
        return;
    stale.push_back(&object);
    entry.staleAt = std::ssize(stale) - 1;
}

ObjectIndex::Objects ObjectIndex::WithIDs(const QStringList& ids) {
    Objects found = Collect(byID, ids);
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

CanvasObject* ObjectIndex::FirstWithID(const QString& id) {
    Refresh();
    const auto row = byID.constFind(id);
    if (row == byID.cend() || row->empty())
        return nullptr;
    return *std::ranges::min_element(*row, {},
                                     [](const CanvasObject* object) { return object->indexEntry.place; });
}

ObjectIndex::Objects ObjectIndex::DependingOn(const QStringList& ids) {
    return Collect(byConstraint, ids);
}

std::span<CanvasObject* const> ObjectIndex::DependingOn(const QString& id) {
    Refresh();
    const auto row = byConstraint.constFind(id);
    return row == byConstraint.cend() ? std::span<CanvasObject* const>() : *row;
}

ObjectIndex::Objects ObjectIndex::WithShotID(const QString& shotID) {
    return Collect(byShotID, {shotID});
}

ObjectIndex::Objects ObjectIndex::Collect(const Table& table, const QStringList& keys) {
    Refresh();
    Objects found;
    int rows = 0;
    for (const QString& key : keys) {
        if (const auto row = table.constFind(key); row != table.cend()) {
            found.insert(found.end(), row->begin(), row->end());
            ++rows;
        }
    }
    if (rows > 1)
        Order(found);
    return found;
}

void ObjectIndex::Order(Objects& row) const {
    if (row.size() < 2)
        return;
    // Each place is looked up once rather than at every comparison.
    std::vector<std::pair<Place, CanvasObject*>> placed;
    placed.reserve(row.size());
    for (CanvasObject* object : row)
        placed.emplace_back(object->indexEntry.place, object);
    std::ranges::sort(placed, {}, &std::pair<Place, CanvasObject*>::first);
    std::ranges::transform(placed, row.begin(), &std::pair<Place, CanvasObject*>::second);
}

void ObjectIndex::Refresh() {
    // Up to date, a question only reads, and so may be asked on several threads at once.
    if (stale.empty() && !orderIsStale && disordered.empty())
        return;
    for (CanvasObject* object : stale) {
        if (!object)
            continue;
        object->indexEntry.staleAt = -1;
        Link(*object, object->indexEntry);
    }
    stale.clear();
    if (std::exchange(orderIsStale, false)) {
        Renumber();
        disordered.clear();
        for (Table* table : {&byID, &byConstraint, &byShotID}) {
            for (Objects& row : *table)
                Order(row);
        }
    }
    // A row that took several objects is listed once for each.
    std::ranges::sort(disordered);
    disordered.erase(std::unique(disordered.begin(), disordered.end()), disordered.end());
    for (const auto& [table, key] : std::exchange(disordered, {})) {
        if (const auto row = table->find(key); row != table->end())
            Order(*row);
    }
}

void ObjectIndex::Renumber() {
    for (const Layer* layer : layers) {
        for (CanvasObject* object : layer->Objects())
            object->indexEntry.place.height = nextHeight++;
    }
}

void ObjectIndex::Link(CanvasObject& object, Entry& entry) {
    // Nobody can ask for an id that was never made, such as that of a copy made for playback.
    Refile(byID, object, entry.id, object.HasUniqueID() ? QStringList{object.UniqueID()} : QStringList());
    Refile(byConstraint, object, entry.constraints, object.GetConstraints());
    Refile(byShotID, object, entry.shotID, ShotKeys(object));
}

void ObjectIndex::Refile(Table& table, CanvasObject& object, QStringList& keys, QStringList newKeys) {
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
    for (const QString& key : std::as_const(keys)) {
        Objects& row = table[key];
        row.push_back(&object);
        if (row.size() > 1)
            disordered.emplace_back(&table, key);
    }
}

void ObjectIndex::Unlink(CanvasObject& object, Entry& entry) {
    Refile(byID, object, entry.id, {});
    Refile(byConstraint, object, entry.constraints, {});
    Refile(byShotID, object, entry.shotID, {});
}
