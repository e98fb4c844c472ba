/*
 * Builds the ground for tests of the time strip: it starts the editor, empties the canvas and
 * offers short ways to place objects, choose the steps at which they are present and read the
 * result back. Place and Presence share one notation of "x" and "-", so what a test writes can be
 * compared with what it reads. Changes to the document run inside Do, except in SetState, which
 * leaves that to its caller.
 */
#pragma once

#include "BottomBar/BottomBar.h"
#include "BottomBar/TimelineEditButton.h"
#include "BottomBar/TimelinePauseButton.h"
#include "BottomBar/TimelinePlayButton.h"
#include "Canvas/Canvas.h"
#include "Core/Preferences.h"
#include "Core/UndoSystem.h"
#include "Objects/Caption.h"
#include "Objects/Character.h"
#include "Objects/WalkArrow.h"
#include "Time/ObjectEvents.h"
#include "Time/TimeLabel.h"
#include "Time/TimeNumber.h"
#include "Time/TimeSlices.h"
#include "support/Editor.h"

/// An empty diagram with the three default steps, for a user who has seen the timeline hint.
class Timeline : public Program {
protected:
    static constexpr double absentAlpha = 0.09;

    void SetUp() override {
        StartEditor();
        Do([this] {
            Doc().preferences->Set(Pref::shownTimelineVideo, true);
            Doc().canvas->DeleteAllContent();
        });
    }

    TimeSlices& Time() const { return *Doc().timeSlices; }
    BottomBar& Bar() const { return *Doc().bottomBar; }
    Slice& Entry(int sequence) const { return *Time().Slices().at(sequence); }

    /// The texts of the strip's entries, from the left.
    QStringList Strip() const {
        QStringList texts;
        for (const Ref<Slice>& slice : Time().Slices()) {
            const auto* step = dynamic_cast<TimeNumber*>(slice.Get());
            // The cast to a reference throws std::bad_cast if an entry is neither a number nor a
            // label, so an unexpected kind of slice fails the test.
            texts << (step ? step->NumberText() : dynamic_cast<TimeLabel&>(*slice).Text());
        }
        return texts;
    }

    /// Adds an object; `presence` has an "x" for each step at which it is present and a "-" otherwise.
    template <class T = Character>
    T& Place(QPointF position, std::string_view presence, double facing = 0) {
        T* object = nullptr;
        Do([&] {
            object = &Create<T>(Doc());
            object->SetPosition(position);
            object->AddAngle(facing);
            object->AddSelfToCorrectLayer();
            object->DrawGraphics();
            // "x-x" writes events at steps 0, 1 and 2. Steps past the end of the string get no
            // event, and an empty string writes none.
            for (int step = 0; step < std::ssize(presence); ++step)
                SetState(*object, step, presence[step] == 'x');
            // The loop writes an event even where presence stays the same, as at the second step
            // of "xx-".
            object->objectEvents->RemoveRedundancy();
        });
        return *object;
    }

    // AddNewOrSetEvent is given no step, so the playhead is moved to the wanted one first and put
    // back afterwards.
    void SetState(CanvasObject& object, int sequence, bool present, const QStringList& disabledTurns = {}) {
        const int current = Time().GetCurrentSequence();
        OnOffEvent event;
        event.active = present;
        event.disabledRotators = disabledTurns;
        Time().SetPlayheadPosition(sequence);
        object.objectEvents->AddNewOrSetEvent(event);
        Time().SetPlayheadPosition(current);
    }

    template <class Path = WalkArrow>
    void Join(const CanvasObject& from, const CanvasObject& to) {
        Do([&] { Create<Path>(Doc()).Connect(from, to); });
    }

    template <class Box = Caption>
    Box& AddBox(const CanvasObject& owner) {
        Box* box = nullptr;
        Do([&] {
            box = &Create<Box>(Doc());
            box->SetPosition(owner.Position() + QPointF(0, 70));
            box->SetAttachObjectID(owner.UniqueID());
            box->AddSelfToCorrectLayer();
            box->RecordRelation();
            box->DrawGraphics();
        });
        return *box;
    }

    QString Presence(const CanvasObject& object) const {
        QString marks;
        for (const Ref<Slice>& slice : Time().Slices()) {
            // Labels get no mark, so the result can be shorter than Strip().
            if (slice->Kind() == SliceKind::TimeNumber)
                marks += object.objectEvents->IsPresentAt(slice->sequence) ? 'x' : '-';
        }
        return marks;
    }

    /// Rests on the step and opens its menu.
    void OpenStepMenu(int sequence) {
        Do([&] { Time().GoToTime(sequence, true); });
        Tap(Entry(sequence));
    }

    void SaveState() {
        Do([this] { Doc().undo->SaveState(); });
    }
};
