#pragma once

#include <QHash>
#include <QStringList>

#include <span>
#include <vector>

class CanvasObject;
class Layer;

/// What the index keeps of an object, held by the object itself, so that filing one or finding its
/// place is no lookup of its own.
class ObjectIndexEntry {
    friend class ObjectIndex;

    struct Place {
        std::ptrdiff_t layer = 0;
        qint64 height = 0;

        auto operator<=>(const Place&) const = default;
    };

    Place place;
    /// The keys under which the object stands in the tables.
    QStringList id;
    QStringList constraints;
    QStringList shotID;
    /// Where the object stands in the index's list of its objects, and of those to be filed again; -1
    /// where it does not.
    std::ptrdiff_t indexedAt = -1;
    std::ptrdiff_t staleAt = -1;
};

/// Finds the objects of the diagram by id, and by the ids they depend on, without a walk over all of
/// them. Every answer is in walk order: layer by layer, each from the bottom up.
///
/// Changes are only noted, and taken in at the next question, so reading a scene indexes each object
/// once however many of its links are set.
class ObjectIndex {
public:
    using Objects = std::vector<CanvasObject*>;

    /// The layers in walk order; they must outlive the index's last question.
    void SetLayers(std::span<Layer* const> walkOrder) { layers = walkOrder; }

    void Add(CanvasObject& object, const Layer& layer);
    void Remove(CanvasObject& object);
    /// Forgets every object at once, as removing each of them would.
    void RemoveAll();
    /// The object's id, constraints or shot have changed. Ignored for one on no layer.
    void LinksChanged(CanvasObject& object);
    /// A layer's objects have changed places.
    void OrderChanged() {
        orderIsStale = true;
        ++changes;
    }
    /// Grows with every change that is noted, so that an answer may be kept until it does.
    quint64 Changes() const { return changes; }
    /// Takes in the changes noted so far. Until the next one, the questions below only read, and may be
    /// asked on several threads at once.
    void Refresh();

    /// Each object once, even when its id is given twice.
    Objects WithIDs(const QStringList& ids);
    /// The first in walk order of those with the id; null when there is none.
    CanvasObject* FirstWithID(const QString& id);
    /// An object is listed once for each of its constraints that names one of the ids.
    Objects DependingOn(const QStringList& ids);
    /// The index's own row, valid until the next change is noted.
    std::span<CanvasObject* const> DependingOn(const QString& id);
    /// The shot versions of one shot.
    Objects WithShotID(const QString& shotID);

private:
    using Table = QHash<QString, Objects>;

    using Entry = ObjectIndexEntry;
    using Place = Entry::Place;

    void Renumber();
    void Link(CanvasObject& object, Entry& entry);
    void Unlink(CanvasObject& object, Entry& entry);
    /// Moves an object from the keys under which it stands to new ones.
    void Refile(Table& table, CanvasObject& object, QStringList& keys, QStringList newKeys);
    /// Puts the objects under a key in walk order.
    void Order(Objects& row) const;
    /// What stands under any of the keys, in walk order.
    Objects Collect(const Table& table, const QStringList& keys);

    std::span<Layer* const> layers;
    /// Every object in the index, in no order.
    Objects indexed;
    Table byID;
    Table byConstraint;
    Table byShotID;
    /// The objects whose links are to be filed again; one that leaves is struck out, and leaves a null.
    Objects stale;
    /// The keys under which objects were filed since the last question, whose rows are to be put in walk
    /// order again; every row is, after a change of order. The rows are kept in walk order because most
    /// questions name one key, whose row is then the answer as it stands.
    std::vector<std::pair<Table*, QString>> disordered;
    qint64 nextHeight = 0;
    quint64 changes = 0;
    bool orderIsStale = false;
};
