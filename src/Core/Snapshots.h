#pragma once

#include "Platform/Callback.h"
#include "Platform/XmlDocument.h"

#include <QStringList>

#include <exception>

class Document;
class XmlSpool;

/// A named snapshot as the user sees it.
struct SnapshotInfo {
    QString snapshotName;
    qint64 snapshotTime = 0; ///< Milliseconds since 1970.
};

struct RestoreRequest {
    /// Owns the tree that `subTree` lies in.
    std::shared_ptr<const XmlDocument> source;
    XmlNode subTree;
    /// Told whether the whole state could be restored, and how many objects it brought that were not there.
    Callback<void(bool restored, int newObjects)> unwrapCallback = {};
    /// A load answers every failure itself, by treating the file as damaged.
    bool partOfLoad = false;
    /// The state's canvas holds only the objects that differ from those on screen, each in its place; the
    /// others stay as they are.
    bool onlyChanges = false;
    /// With `onlyChanges`: the timeline and the shot list read as those on screen. So the objects that did
    /// not change are drawn as they stand.
    bool timelineAsShown = false;
};

/// Writes the scene state (diagram, timeline and shot list), restores one in phases over ten frames for
/// undo and recall (a load reads its objects in the frame that emptied the scene, and needs six), and keeps
/// the scene's named snapshots.
class Snapshots : public Owner {
public:
    explicit Snapshots(Document& theDoc);
    ~Snapshots() override;

    /// Appends Canvas, TimeSlices and ShotList. Gives the number of objects written.
    int WrapSnapshotAsXML(XmlNode state, XmlSpool* spool = nullptr);
    static QStringList ExtractPictureUniqueIDsFromXML(XmlNode state);

    // The staged restore. It holds the input lock, and fills and closes the caller's progress alert.

    void UnwrapSnapshotXMLASync(RestoreRequest request);
    /// Between two phases the scene is a mixture of two states, so whoever is about to store or replace it
    /// runs the remaining phases first. False when called from inside a phase.
    bool CompleteRestore();
    /// Drops a running restore where it stands, without calling back.
    void CancelRestore();
    void ShowRecallError(Callback<> acknowledged = {});

    // Named snapshots.

    std::vector<SnapshotInfo> GetSnapshotList() const;
    /// `recalled` runs once the whole snapshot is on screen, and not after a failure.
    void RecallSnapshotByIndex(const QString& progressTitle, int index, Callback<> recalled = {});
    void MakeNewSnapshot(const QString& name);
    void RemoveSnapshot(int index);
    void ResetSnapshots();
    /// Both give the number of snapshots.
    int WriteSnapshots(XmlNode root);
    int ReadSnapshots(XmlNode root);
    QStringList ExtractAllPictureUniqueIDs() const;

private:
    enum class Phase { Untouch, Objects, ShotList, Timeline, Redraw };
    struct Restore;

    void SchedulePhase();
    /// Runs one phase; true when more are to come.
    bool UnwrapSnapshotXMLASyncTick();
    void UnwrapSnapshotXMLByPhase(XmlNode state, Phase phase);
    /// Of the objects in the state that are on screen.
    void NoteTracksOfChanges(XmlNode state);
    /// The cards on screen are as reading the list would leave them: closed, unselected and in place.
    bool CardsAsRead() const;
    /// The boxes that a restore of only the changed objects did not read.
    void RemeasureBoxesLeftAlone(XmlNode state);
    void RestoreTimelineAndLinks(XmlNode state);
    void RedrawRestoredScene();
    void FailRestore(const std::exception& error);
    RestoreRequest FinishAsyncUnwrap();

    Document& theDoc;
    std::vector<std::shared_ptr<const XmlDocument>> snapshots;
    std::unique_ptr<Restore> restore;
};
