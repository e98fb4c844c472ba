#include "Core/UndoSystem.h"

#include "Canvas/Canvas.h"
#include "Core/Document.h"
#include "Core/Snapshots.h"
#include "Platform/XmlSpool.h"

#include <algorithm>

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
    point = target;
    RecallState(undoArray[point], progressTitle);
    return true;
}

void UndoSystem::RecallState(const State& state, const QString& progressTitle) {
    const auto source = std::make_shared<const XmlDocument>(XmlDocument::Parse(state.xml.join()).value());
    theDoc.ProgressAlert(progressTitle, {});
    theDoc.snapshots->UnwrapSnapshotXMLASync({.source = source, .subTree = source->Root()});
    theDoc.SetEdited();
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

void UndoSystem::ForgetObject(const QString& uniqueID) {
    const QByteArray mention = "<uniqueID>" + uniqueID.toUtf8() + "</uniqueID>";
    while (StateCount() > 1 && undoArray.back().xml.join().contains(mention))
        Amnesia(1);
}

QStringList UndoSystem::ExtractAllPictureUniqueIDs() const {
    QStringList ids;
    for (const State& state : undoArray)
        ids += state.pictureIDs;
    return ids;
}
