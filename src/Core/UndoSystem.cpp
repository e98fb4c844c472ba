#include "Core/UndoSystem.h"

#include "Canvas/Canvas.h"
#include "Core/Document.h"
#include "Core/Snapshots.h"
#include "Platform/XmlSpool.h"
#include "Time/TimeSlices.h"

#include <algorithm>
#include <string_view>
#include <unordered_set>

UndoSystem::UndoSystem(Document& theDoc) : theDoc(theDoc) {}

UndoSystem::State UndoSystem::CurrentState() const {
    const XmlDocument state("UndoSnapshot");
    XmlSpool spool(XmlNode::Layout::Compact,
                   point >= 0 && point < StateCount() ? undoArray[point].xml : QByteArrayList());
    theDoc.snapshots->WrapSnapshotAsXML(state.Root(), &spool);
    return {spool.Pieces(state.Root()), theDoc.canvas->GetAllPictureUniqueIDs()};
}

void UndoSystem::SaveState() {
    theDoc.Trace();
    if (!theDoc.snapshots->CompleteRestore())
        return;
    State state = CurrentState();
    undoArray.resize(point + 1);
    if (StateCount() == maxStates)
        undoArray.pop_front();
    undoArray.push_back(std::move(state));
    point = StateCount() - 1;
    theDoc.SetEdited();
}

bool UndoSystem::Undo() {
    theDoc.Trace();
    return Step(-1, "Undo");
}

bool UndoSystem::Redo() {
    theDoc.Trace();
    return Step(1, "Redo");
}

bool UndoSystem::Step(int direction, const QString& progressTitle) {
    if (theDoc.IsLoading() || !theDoc.snapshots->CompleteRestore())
        return false;
    const int target = point + direction;
    if (target < 0 || target >= StateCount())
        return false;
    // Playback moves the objects, which the restore would stop anyway.
    theDoc.timeSlices->StopPlayback();
    const State shown = CurrentState();
    point = target;
    RecallState(undoArray[point], progressTitle, shown);
    return true;
}

void UndoSystem::RecallState(const State& state, const QString& progressTitle, const State& shown) {
    const auto changes = OnlyChanges(state.xml, shown.xml);
    const auto source = std::make_shared<const XmlDocument>(
        XmlDocument::Parse(changes ? *changes : state.xml.join()).value());
    theDoc.ProgressAlert(progressTitle, {});
    // The last piece holds the timeline and the shot list.
    theDoc.snapshots->UnwrapSnapshotXMLASync({.source = source,
                                              .subTree = source->Root(),
                                              .onlyChanges = changes.has_value(),
                                              .timelineAsShown = state.xml.last() == shown.xml.last()});
    theDoc.SetEdited();
}

std::optional<QByteArray> UndoSystem::OnlyChanges(const QByteArrayList& state, const QByteArrayList& shown) {
    // Both hold the text before the objects, one piece per object and the text after them.
    if (state.size() != shown.size() || state.size() < 3 || !HasDistinctIDs(shown))
        return std::nullopt;
    QByteArray changes = state.first();
    for (qsizetype index = 1; index < state.size() - 1; ++index) {
        // Pieces that an edit left alone share their memory, which spares comparing them. The restore
        // measures the gaps of the boxes it leaves alone anew.
        if (state[index].isSharedWith(shown[index]) || state[index] == shown[index])
            continue;
        // An object in another place, or another object, needs the whole restore to be stacked right.
        if (IdOf(state[index]) != IdOf(shown[index]))
            return std::nullopt;
        changes += state[index];
    }
    return changes + state.last();
}

bool UndoSystem::HasDistinctIDs(const QByteArrayList& pieces) {
    // A damaged file may give two objects one id, and only the whole restore treats them as a load did.
    // Where each piece shares its memory or its id with the one in its place in a list found sound, the ids
    // are those of that list, and need not be read.
    bool known = distinctIDs.size() == pieces.size();
    for (qsizetype index = 1; known && index < pieces.size() - 1; ++index) {
        known =
            pieces[index].isSharedWith(distinctIDs[index]) || IdOf(pieces[index]) == IdOf(distinctIDs[index]);
    }
    if (!known) {
        std::unordered_set<std::string_view> ids;
        for (qsizetype index = 1; index < pieces.size() - 1; ++index) {
            const QByteArrayView id = IdOf(pieces[index]);
            if (id.isEmpty() || !ids.emplace(id.data(), id.size()).second) {
                distinctIDs.clear();
                return false;
            }
        }
    }
    distinctIDs = pieces;
    return true;
}

QByteArrayView UndoSystem::IdOf(const QByteArray& object) {
    // The id is the first child of every object.
    constexpr QByteArrayView open = "<uniqueID>";
    constexpr QByteArrayView close = "</uniqueID>";
    const qsizetype start = object.indexOf('>') + 1;
    if (start == 0 || !QByteArrayView(object).sliced(start).startsWith(open))
        return {};
    const qsizetype end = object.indexOf(close, start + open.size());
    return end < 0 ? QByteArrayView()
                   : QByteArrayView(object).sliced(start + open.size(), end - start - open.size());
}

void UndoSystem::ResetUndo() {
    theDoc.Trace();
    undoArray = {CurrentState()};
    point = 0;
}

void UndoSystem::Amnesia(int count) {
    theDoc.Trace();
    // The oldest state stays, or the next edit could not be undone.
    const int forgotten = std::max(0, std::min(count, StateCount() - 1));
    undoArray.resize(StateCount() - forgotten);
    point = std::min(point, StateCount() - 1);
}

void UndoSystem::ForgetCreation(const QString& uniqueID) {
    theDoc.Trace();
    const QByteArray id = uniqueID.toUtf8();
    // The object's id is new, so the states that hold it are the newest: the creation's and those of edits
    // made while it waited, say, for its picture.
    int first = StateCount();
    while (first > 0 && HoldsObject(undoArray[first - 1].xml, id))
        --first;
    if (first == StateCount())
        return;
    for (int index = first; index < StateCount(); ++index) {
        QByteArrayList& pieces = undoArray[index].xml;
        for (qsizetype piece = pieces.size() - 2; piece >= 1; --piece) {
            if (IdOf(pieces[piece]) == id)
                pieces.removeAt(piece);
        }
    }
    // Without the object, the creation's state is the one before it again, as is that of an edit of the
    // object alone.
    for (int index = std::max(first, 1); index < StateCount();) {
        if (undoArray[index].xml != undoArray[index - 1].xml) {
            ++index;
            continue;
        }
        undoArray.erase(undoArray.begin() + index);
        if (point >= index)
            --point;
    }
    // The removal may also have changed the objects that it was linked to.
    if (point == StateCount() - 1 && theDoc.snapshots->CompleteRestore()) {
        State shown = CurrentState();
        undoArray[point] = std::move(shown);
    }
}

bool UndoSystem::HoldsObject(const QByteArrayList& pieces, QByteArrayView id) {
    for (qsizetype piece = 1; piece < pieces.size() - 1; ++piece) {
        if (IdOf(pieces[piece]) == id)
            return true;
    }
    return false;
}

QStringList UndoSystem::ExtractAllPictureUniqueIDs() const {
    QStringList ids;
    for (const State& state : undoArray)
        ids += state.pictureIDs;
    return ids;
}
