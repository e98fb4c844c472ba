#include "Core/Snapshots.h"

#include "BottomBar/BottomBar.h"
#include "Canvas/Canvas.h"
#include "Core/Document.h"
#include "Core/FileEssentials.h"
#include "Core/Logging.h"
#include "Core/Pages.h"
#include "Core/SceneLimits.h"
#include "Core/ScreenInteraction.h"
#include "Core/StackTrace.h"
#include "Dialog/DialogAlert.h"
#include "Objects/AttachedBox.h"
#include "Objects/Camera.h"
#include "Objects/CanvasObject.h"
#include "Objects/Track.h"
#include "Platform/Clock.h"
#include "Platform/Host.h"
#include "SidePanels/Arranger/Arranger.h"
#include "SidePanels/Arranger/ArrangerItem.h"
#include "SidePanels/ShotList.h"
#include "Time/TimeSlices.h"

#include <typeinfo>
#include <unordered_set>

namespace {

constexpr auto snapshotElement = "Snapshot";
/// The log line is laid out on screen and goes into every report, so it cannot take a whole scene.
constexpr qsizetype loggedXmlLength = 2000;

} // namespace

/// The delay of the next phase is bound to this, and so falls silent when the restore ends early.
struct Snapshots::Restore : Owner {
    RestoreRequest request;
    /// The render pass that a phase asks for would do again what the last phase's pass does.
    std::shared_ptr<const MajorScreenUpdate> renderingHeld;
    Phase phase = Phase::Untouch;
    bool insidePhase = false;
    int newObjects = 0;
    /// With only the changes restored: the tracks whose arrows they may alter, before and after.
    QStringList tracks;
};

Snapshots::Snapshots(Document& theDoc) : theDoc(theDoc) {}

Snapshots::~Snapshots() = default;

int Snapshots::WrapSnapshotAsXML(XmlNode state, XmlSpool* spool) {
    theDoc.Trace();
    const int objects = theDoc.canvas->WrapAsXML(state, spool);
    theDoc.timeSlices->WrapAsXML(state);
    theDoc.shotList->WrapAsXML(state);
    return objects;
}

QStringList Snapshots::ExtractPictureUniqueIDsFromXML(XmlNode state) {
    QStringList ids;
    for (const XmlNode object : state.Child("Canvas").Children()) {
        if (const auto id = object.Text("pictureUniqueID"))
            ids << *id;
    }
    return ids;
}

void Snapshots::UnwrapSnapshotXMLASync(RestoreRequest request) {
    theDoc.Trace();
    CancelRestore();
    theDoc.timeSlices->StopPlayback();
    theDoc.screen->StartAsync(true);
    restore = std::make_unique<Restore>();
    restore->request = std::move(request);
    restore->renderingHeld = theDoc.HoldMajorScreenUpdate();
    // A load has just emptied the scene, and a frame before its objects are back would paint the empty
    // diagram in full.
    bool more = true;
    while (more && restore->request.partOfLoad && restore->phase <= Phase::Objects)
        more = UnwrapSnapshotXMLASyncTick();
    if (more)
        SchedulePhase();
}

void Snapshots::SchedulePhase() {
    theDoc.screen->RegisterShortDelay(restore->Bind([this] {
        if (UnwrapSnapshotXMLASyncTick())
            SchedulePhase();
    }));
}

bool Snapshots::CompleteRestore() {
    if (restore && restore->insidePhase)
        return false;
    while (restore)
        UnwrapSnapshotXMLASyncTick();
    return true;
}

void Snapshots::CancelRestore() {
    if (!restore)
        return;
    restore.reset();
    theDoc.screen->EndAsync(true);
}

bool Snapshots::UnwrapSnapshotXMLASyncTick() {
    try {
        restore->insidePhase = true;
        UnwrapSnapshotXMLByPhase(restore->request.subTree, restore->phase);
        restore->insidePhase = false;
    } catch (const std::exception& error) {
        // Past the objects, shot list or timeline may be lost: only the crash handler keeps that out of the
        // file.
        if (restore->phase != Phase::Objects && !restore->request.partOfLoad) {
            FinishAsyncUnwrap();
            throw;
        }
        FailRestore(error);
        return false;
    }

    if (restore->phase == Phase::Redraw) {
        const int newObjects = restore->newObjects;
        FinishAsyncUnwrap().unwrapCallback(true, newObjects);
        return false;
    }
    const int reached = static_cast<int>(restore->phase) + 1;
    restore->phase = static_cast<Phase>(reached);
    theDoc.SetAlertProgress(reached / static_cast<double>(Phase::Redraw));
    return true;
}

void Snapshots::UnwrapSnapshotXMLByPhase(XmlNode state, Phase phase) {
    const QString label = QString("Phase %1 ").arg(static_cast<int>(phase));
    theDoc.stackTrace->Push(label + "Start");
    switch (phase) {
    case Phase::Untouch:
        theDoc.ResetPostLoad();
        theDoc.canvas->UntouchAllCanvasObjects();
        // What the state leaves out is already as it should be.
        if (restore->request.onlyChanges) {
            for (CanvasObject* object : theDoc.canvas->AllObjects())
                object->touched = true;
            NoteTracksOfChanges(state);
        }
        break;
    case Phase::Objects:
        restore->newObjects = theDoc.canvas->UnwrapXML(state.Child("Canvas"), !restore->request.onlyChanges);
        // Another timeline may change how any object is drawn.
        if (restore->request.onlyChanges && !restore->request.timelineAsShown)
            theDoc.canvas->DrawEverything();
        if (restore->request.onlyChanges) {
            NoteTracksOfChanges(state);
            RemeasureBoxesLeftAlone(state);
        }
        break;
    case Phase::ShotList:
        if (restore->request.onlyChanges && restore->request.timelineAsShown && CardsAsRead()) {
            // As reading the list would: the labels take their texts from the cards before the boxes are
            // measured, and again once the versions that the state lacks are gone.
            theDoc.shotList->ReRenderAll();
            theDoc.RegisterPostLoad(Bind([this] { theDoc.shotList->ReRenderAll(); }));
            break;
        }
        // The cards open, selected or held on screen close as they do after any other restore.
        theDoc.shotList->ResetShotList();
        theDoc.shotList->UnwrapXML(state.Child("ShotList"));
        break;
    case Phase::Timeline: RestoreTimelineAndLinks(state); break;
    case Phase::Redraw: RedrawRestoredScene(); break;
    }
    theDoc.stackTrace->Push(label + "End");
}

void Snapshots::RestoreTimelineAndLinks(XmlNode state) {
    theDoc.timeSlices->ResetTimeSlices();
    theDoc.timeSlices->UnwrapXML(state.Child("TimeSlices"));
    theDoc.canvas->RecallAllPictures();
    theDoc.canvas->DeleteAllUntouchedObjects();
    theDoc.RunPostLoad();
}

bool Snapshots::CardsAsRead() const {
    const Arranger& cards = theDoc.shotList->shotListArranger;
    return !cards.movingItem && std::ranges::none_of(cards.GetAllItems(), [](const auto& card) {
        return card->IsExpanded() || card->IsSelected();
    });
}

void Snapshots::RemeasureBoxesLeftAlone(XmlNode state) {
    std::unordered_set<QString> read;
    for (const XmlNode element : state.Child("Canvas").Children())
        read.insert(element.Text("uniqueID").value_or(QString()));
    // As reading them would: their owners may have moved, and may come back only later.
    for (CanvasObject* object : theDoc.canvas->AllObjects()) {
        auto* box = dynamic_cast<AttachedBox*>(object);
        if (!box || read.contains(box->UniqueID()))
            continue;
        box->ReinstateAsRecorded();
    }
}

void Snapshots::NoteTracksOfChanges(XmlNode state) {
    Canvas& canvas = *theDoc.canvas;
    for (const XmlNode element : state.Child("Canvas").Children()) {
        if (CanvasObject* object =
                canvas.FindObjectByUniqueID(element.Text("uniqueID").value_or(QString()))) {
            for (const Track* track : Camera::TracksInGroupOf(*object))
                restore->tracks << track->UniqueID();
        }
    }
    restore->tracks.removeDuplicates();
}

void Snapshots::RedrawRestoredScene() {
    // A track's arrows depend on all of its cameras; where only some objects changed, only their tracks.
    if (restore->request.onlyChanges && restore->request.timelineAsShown) {
        for (CanvasObject* track : theDoc.canvas->FindObjectsByUniqueIDs(restore->tracks))
            track->DrawGraphics();
    } else {
        theDoc.canvas->DrawObjectsByType({ObjectKind::Track});
    }
    // Objects that came back may belong to another page than the one on view.
    if (theDoc.pages->CurrentPage() != Pages::masterPage)
        theDoc.pages->RefreshCanvas();
    theDoc.screen->ScheduleScreenUpdate();
    if (theDoc.timeSlices->TimelineIsActive())
        theDoc.canvas->UpdateAllTimeVisibilities(true);
    theDoc.bottomBar->CalculateButtons();
    theDoc.bottomBar->UpdateButtons();
}

void Snapshots::FailRestore(const std::exception& error) {
    const RestoreRequest request = FinishAsyncUnwrap();
    const QByteArray objects = request.subTree.Child("Canvas").Print(XmlNode::Layout::Compact);
    theDoc.logging->Log("Snapshot recall corruption failure");
    theDoc.logging->Log(QString("Error #") + typeid(error).name());
    theDoc.logging->Log(error.what());
    theDoc.logging->Log("XML Size: 1");
    theDoc.logging->Log(QString::fromUtf8(objects.left(loggedXmlLength)));

    theDoc.files->SaveRecoveryFile();
    if (!request.partOfLoad)
        ShowRecallError();
    request.unwrapCallback(false, 0);
}

RestoreRequest Snapshots::FinishAsyncUnwrap() {
    RestoreRequest request = std::move(restore->request);
    CancelRestore();
    theDoc.AutoCloseProgressAlert();
    return request;
}

void Snapshots::ShowRecallError(Callback<> acknowledged) {
    DialogAlert::Ask(theDoc, "Recall Error",
                     "We've been chasing this bug for a while. Please go to About -> Error Log and Submit To "
                     "Support. If you experience data-loss, go to About -> Scene Recovery.",
                     {"Thanks!"}, Bind([acknowledged](int) { acknowledged(); }), AlertSize::Large);
}

std::vector<SnapshotInfo> Snapshots::GetSnapshotList() const {
    std::vector<SnapshotInfo> list;
    for (const auto& snapshot : snapshots) {
        const XmlNode element = snapshot->Root();
        list.push_back({element.Child("snapshotName").Text(), element.Integer64("snapshotTime").value_or(0)});
    }
    return list;
}

void Snapshots::RecallSnapshotByIndex(const QString& progressTitle, int index, Callback<> recalled) {
    theDoc.Trace();
    const auto snapshot = snapshots.at(index);
    theDoc.ProgressAlert(progressTitle, {});
    UnwrapSnapshotXMLASync({.source = snapshot,
                            .subTree = snapshot->Root(),
                            .unwrapCallback = Bind([recalled](bool whole, int /*newObjects*/) {
                                if (whole)
                                    recalled();
                            })});
    theDoc.SetEdited();
}

void Snapshots::MakeNewSnapshot(const QString& name) {
    theDoc.Trace();
    if (!SceneLimits::Admits(theDoc, SceneLimits::namedSnapshots, std::ssize(snapshots)))
        return;
    const auto snapshot = std::make_shared<const XmlDocument>(snapshotElement);
    snapshot->Root().Add("snapshotName", name);
    snapshot->Root().Add("snapshotTime", theDoc.host.GetClock().CurrentDateTime().toMSecsSinceEpoch());
    WrapSnapshotAsXML(snapshot->Root());
    snapshots.push_back(snapshot);
    theDoc.SetEdited();
}

void Snapshots::RemoveSnapshot(int index) {
    theDoc.Trace();
    if (index < 0 || index >= std::ssize(snapshots))
        return;
    snapshots.erase(snapshots.begin() + index);
    theDoc.SetEdited();
}

void Snapshots::ResetSnapshots() {
    snapshots.clear();
}

int Snapshots::WriteSnapshots(XmlNode root) {
    for (const auto& snapshot : snapshots)
        root.AddCopy(snapshot->Root());
    return static_cast<int>(snapshots.size());
}

int Snapshots::ReadSnapshots(XmlNode root) {
    int read = 0;
    for (const XmlNode element : root.Children(snapshotElement)) {
        snapshots.push_back(std::make_shared<const XmlDocument>(XmlDocument::CopyOf(element)));
        ++read;
    }
    return read;
}

QStringList Snapshots::ExtractAllPictureUniqueIDs() const {
    QStringList ids;
    for (const auto& snapshot : snapshots)
        ids += ExtractPictureUniqueIDsFromXML(snapshot->Root());
    return ids;
}
