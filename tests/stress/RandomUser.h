#pragma once

#include "stress/Dice.h"
#include "support/Driver.h"

#include <QHash>

#include <span>

class Group;

/// Works the program at random, but aims at what is on the screen and prefers what it has not tried yet. It
/// is impatient: often it goes on while a slide, a restore or the playback runs, and now and then a key, a
/// resize or the system breaks into a gesture.
class RandomUser {
public:
    /// `Edits` keeps to the diagram, the timeline and the shot list, and never steps through the history.
    enum class Range { Everywhere, EditorOnly, Edits };

    RandomUser(Driver& driver, Dice& dice, Range range = Range::Everywhere);

    /// One gesture, key or piece of text, and the pause after it.
    void Act();
    /// Lets whatever runs come to its end, and leaves no dialog or prompt open.
    void ComeToRest();
    /// The latest actions, for the message of a failure.
    std::string Trail() const;

private:
    struct Action {
        int weight;
        const char* name;
        void (RandomUser::*perform)();
    };

    // Deciding (RandomUser.cpp)

    std::span<const Action> Repertoire() const;
    void Perform(std::span<const Action> actions);
    void Pause();
    void AnswerDevices();
    QByteArray SomePhoto();
    void Note(const QString& text);
    /// An index into `names`, likely that of a name which was seldom chosen.
    int PickFresh(const QStringList& names);

    // Gestures (RandomUserActions.cpp)

    void Tap(QPointF point);
    void Hold(QPointF point);
    /// `patience` is how many frames pass before the pointer starts to move.
    void Drag(QPointF from, QPointF to, int patience = 0);
    void MaybeInterrupt();

    // Aiming

    QPointF Anywhere();
    QPointF OnSomethingIn(const Group& group);
    QPointF OnObject(CanvasObject& object);
    QPointF OnSomeObject();
    /// On the body or a handle of the selected object, or else on any object.
    QPointF OnSelection();

    // Actions

    void TapAnywhere();
    void HoldAnywhere();
    void DragAnywhere();
    void TapObject();
    void OpenObjectMenu();
    void TapSelection();
    void HoldSelection();
    void DragSelection();
    void DragSelectionOntoObject();
    void AddSomething();
    void TapToolbar();
    void TapSnapshots();
    void TapTimeline();
    void DragToolbar();
    void UndoOrRedo();
    void TapShotList();
    void DragInShotList();
    void TapControl();
    void TapLaunchIcon();
    void ResumeEditing();
    void ChooseInDialog();
    void TapInDialog();
    void DragInDialog();
    void EnterText();
    void PressShortcut();
    void PressDeviceKey();
    void TurnWheel();
    void Pinch();
    void Resize();
    void SwitchAway();
    void OpenFromOutside();
    void CloseWindow();

    Driver& driver;
    Dice& dice;
    const Range range;
    QStringList trail;
    QHash<QString, int> timesChosen;
};
