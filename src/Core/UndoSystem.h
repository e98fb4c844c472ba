#pragma once

#include <QByteArrayList>
#include <QStringList>

#include <deque>
#include <optional>

class Document;

/// The history of a scene: one whole state per edit, oldest first.
class UndoSystem {
public:
    static constexpr int maxStates = 31;

    explicit UndoSystem(Document& theDoc);

    /// Stores the state on screen as the newest step, drops the redo tail and marks the scene edited.
    void SaveState();
    /// False when there is no earlier state.
    bool Undo();
    /// False when there is no later state.
    bool Redo();
    /// Starts a history that holds only the state on screen. The edited mark stays as it is.
    void ResetUndo();
    /// Forgets the newest states, after the creation of an object was cancelled.
    void Amnesia(int count);
    /// Forgets the state that stored an object whose creation failed after it was removed, and takes the
    /// object out of the states of the edits made meanwhile, which stay.
    void ForgetCreation(const QString& uniqueID);

    int StateCount() const { return static_cast<int>(undoArray.size()); }
    /// The pictures that some state shows, and that must therefore be kept.
    QStringList ExtractAllPictureUniqueIDs() const;

private:
    /// Text takes a fraction of the memory of a parsed tree.
    struct State {
        /// In pieces, so that the objects that an edit left alone cost no more memory.
        QByteArrayList xml;
        QStringList pictureIDs;
    };

    State CurrentState() const;
    bool Step(int direction, const QString& progressTitle);
    /// Restores only what differs from `shown`, the scene on screen, where it can.
    void RecallState(const State& state, const QString& progressTitle, const State& shown);
    /// The text of `state` with just the objects that differ from `shown`; no value unless both hold the same
    /// objects in the same order.
    std::optional<QByteArray> OnlyChanges(const QByteArrayList& state, const QByteArrayList& shown);
    /// True when the objects of a state's pieces have ids, each its own.
    bool HasDistinctIDs(const QByteArrayList& pieces);
    static QByteArrayView IdOf(const QByteArray& object);
    /// Whether one of the objects among a state's pieces has that id.
    static bool HoldsObject(const QByteArrayList& pieces, QByteArrayView id);

    Document& theDoc;
    std::deque<State> undoArray;
    /// The position of the state on screen; -1 while there is none.
    int point = -1;
    /// The pieces of the state on screen at the last step, whose ids were found to be all different.
    QByteArrayList distinctIDs;
};
