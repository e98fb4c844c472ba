/*
 * Drives the strip of time steps and section labels through its menus, taps and stored XML. The
 * fixture can replace the whole timeline from text and read speeds back from the saved scene, so
 * tests cover both what the user sees and what is written. Steps and labels share one sequence
 * numbering, while the events of an object record only where its presence or disabled rotators
 * change. Many checks compare a presence string, one character per time step, before and after an
 * edit.
 */
#include "Core/Logging.h"
#include "Core/SceneLimits.h"
#include "Dialog/AlertFlash.h"
#include "Dialog/DialogBox.h"
#include "SubObjects/Rotator.h"
#include "time/Timeline.h"

using testing::Contains;
using testing::ElementsAre;
using testing::Not;

namespace {

class Steps : public Timeline {
protected:
    // The existing slices are cleared before the new ones are read, both within one Do. Entries
    // are given without their enclosing element, which is added here.
    void ReadTimeline(const QByteArray& entries) {
        const auto tree = XmlDocument::Parse("<TimeSlices>" + entries + "</TimeSlices>");
        Do([&] {
            Time().ResetTimeSlices();
            Time().UnwrapXML(tree->Root());
        });
    }

    // Reads the saved form instead of the live objects. The sequence is used as a child index, so
    // labels count too, and all three fields must be present because they are dereferenced
    // unchecked.
    QStringList StoredSpeeds(int sequence) const {
        const XmlDocument scene = SceneTree();
        const XmlNode step = scene.Root().Child("TimeSlices").Children().at(sequence);
        return {*step.Text("actorSpeed"), *step.Text("cameraSpeed"), *step.Text("sameSpeed")};
    }
};

TEST_F(Steps, InsertedStepsBecomeCurrentAndEventsStayWithTheirSteps) {
    const Character& actor = Place({0, 0}, "-x-");
    OpenStepMenu(1);
    KeepScreenshot("time-step-menu");
    EXPECT_EQ(actor.Alpha(), 1);

    Choose("Insert Time Before");
    EXPECT_THAT(Strip(), ElementsAre("1", "2", "3", "4"));
    // The actor's event moves along with its step from 1 to 2. The new step takes sequence 1 and
    // lies before that event, so the actor is absent there.
    EXPECT_EQ(Presence(actor), "--x-");
    EXPECT_EQ(Time().GetCurrentSequence(), 1);
    EXPECT_EQ(actor.Alpha(), absentAlpha);

    OpenStepMenu(2);
    Choose("Insert Time After");
    // A step inserted after one where the actor is present has no event of its own and so carries
    // the presence on: --x- becomes --xx-.
    EXPECT_EQ(Presence(actor), "--xx-");
    EXPECT_EQ(Time().GetCurrentSequence(), 3);

    PressUndo();
    // The actor is looked up again here, not reached through the reference taken before the undo.
    EXPECT_EQ(Presence(*ObjectsOfKind("Character").front()), "--x-");
    EXPECT_EQ(Time().GetCurrentSequence(), 0);
}

TEST_F(Steps, ADeletedStepTakesItsEventsAlongAndTheLastStepStays) {
    const Character& actor = Place({0, 0}, "x-x");
    OpenStepMenu(1);
    Choose("Delete Time");
    EXPECT_EQ(Presence(actor), "xx");
    // Without the middle step, the actor is present at both remaining ones, and one event at the
    // first step is enough to say so.
    EXPECT_EQ(actor.objectEvents->GetNumberOfEvents(), 1);
    EXPECT_EQ(Time().GetCurrentSequence(), 1);

    Tap(Entry(1));
    Choose("Delete Time");
    Tap(Entry(0));
    EXPECT_THAT(Strip(), ElementsAre("1"));
    // With a single step left, its menu no longer offers deletion, so the strip cannot become
    // empty.
    EXPECT_THAT(Rows(), Not(Contains("Delete Time")));
}

TEST_F(Steps, ASectionLabelIsInsertedRenamedAndDeleted) {
    const Character& actor = Place({0, 0}, "-xx");
    OpenStepMenu(1);
    Choose("Insert Section Label...");
    // Text made up of white space only is replaced by the default label, as the strip below shows.
    Retype(" \n");
    Choose("OK");
    EXPECT_THAT(Strip(), ElementsAre("1", "Label:", "2", "3"));
    // The label takes sequence 1 and pushes the current step to 2. Presence still has three
    // characters, since a label is not a moment in time.
    EXPECT_EQ(Time().GetCurrentSequence(), 2);
    EXPECT_EQ(Presence(actor), "-xx");

    const double widthBefore = Time().GetTotalWidth();
    Tap(Entry(1));
    Choose("Edit Timeline Label...");
    Retype("She storms out");
    Choose("OK");
    KeepScreenshot("time-label", 2);
    EXPECT_GT(Time().GetTotalWidth(), widthBefore);
    // A longer label widens its entry, and the following ones must move along so that they still
    // touch.
    EXPECT_EQ(Entry(2).X(), Entry(1).X() + Entry(1).Width());
    PressUndo();
    PressRedo();
    EXPECT_THAT(Strip(), ElementsAre("1", "She storms out", "2", "3"));

    Tap(*Bar().timelinePauseButton);
    Tap(Entry(1));
    Choose("Delete Label");
    EXPECT_THAT(Strip(), ElementsAre("1", "2", "3"));
    EXPECT_FALSE(Time().TimelineIsActive());
}

TEST_F(Steps, SpeedsWrapAroundTogetherOrApart) {
    OpenStepMenu(0);
    // Each tap lowers the speed by one and wraps below zero: from the default 3 it goes 2, 1, 0,
    // 5. The camera follows while the speeds are tied.
    for (int tap = 0; tap < 4; ++tap)
        Choose("Actor Speed");
    EXPECT_THAT(StoredSpeeds(0), ElementsAre("5", "5", "true"));

    Choose("Same Speed");
    // Untied, the camera alone goes 4, 3, 2, 1, 0 while the actors stay at 5.
    for (int tap = 0; tap < 5; ++tap)
        Choose("Camera Speed");
    EXPECT_THAT(StoredSpeeds(0), ElementsAre("5", "0", "false"));

    // Tying them again brings both to a common value, here 2 for speeds of 5 and 0.
    Choose("Same Speed");
    EXPECT_THAT(StoredSpeeds(0), ElementsAre("2", "2", "true"));
    Choose("Camera Speed");
    EXPECT_THAT(StoredSpeeds(0), ElementsAre("1", "1", "true"));
}

TEST_F(Steps, APressThatSlidesOffDoesNothing) {
    const QPointF step = Entry(2).StageBounds().center();
    Press(step);
    MoveTo(step - QPointF(0, 100));
    // Coming back before the release must not revive the press, or the step would be chosen.
    MoveTo(step);
    Release(step);
    EXPECT_FALSE(Time().TimelineIsActive());
}

TEST_F(Steps, AStoredTimelineIsSortedAndMadeSound) {
    ReadTimeline(R"(
        <TimeNumber><uniqueID>A</uniqueID><sequence>2</sequence><actorSpeed>1e300</actorSpeed>
            <cameraSpeed>-4</cameraSpeed><sameSpeed>no</sameSpeed></TimeNumber>
        <TimeBreak/>
        <TimeLabel><sequence>0</sequence><labelText>Opening</labelText></TimeLabel>
        <TimeNumber><uniqueID>A</uniqueID><sequence>1</sequence><actorSpeed>NaN</actorSpeed></TimeNumber>)");
    // Entries are ordered by their stored sequence, not by their place in the file, and the
    // unknown element is left out and logged.
    EXPECT_THAT(Strip(), ElementsAre("Opening", "1", "2"));
    // The label holds sequence 0, so the first time step, at 1, becomes the current one.
    EXPECT_EQ(Time().GetCurrentSequence(), 1);
    // Two entries claim the same id. The one that comes first in the file keeps it, although it is
    // sorted to the end.
    EXPECT_EQ(Time().GetSequenceByID("A"), 2);
    // A speed that is not a number falls back to 3, while those out of range are clamped: 1e300 to
    // 5 and -4 to 0. An unreadable flag counts as true.
    EXPECT_THAT(StoredSpeeds(1), ElementsAre("3", "3", "true"));
    EXPECT_THAT(StoredSpeeds(2), ElementsAre("5", "0", "true"));
    EXPECT_EQ(Doc().logging->ShownText(), "Error: TimeSlice \"TimeBreak\" Not Configured!");

    // A timeline without any time step is unusable, so the default three steps replace it, label
    // and all.
    ReadTimeline("<TimeLabel/>");
    EXPECT_THAT(Strip(), ElementsAre("1", "2", "3"));
    EXPECT_EQ(Time().GetCurrentSequence(), 0);
}

TEST_F(Steps, OnlyChangesOfPresenceAreRecorded) {
    const Character& actor = Place({0, 0}, "");
    Tap(*Bar().timelineEditButton);
    EXPECT_EQ(actor.Alpha(), absentAlpha);
    Tap(Entry(1));
    TapCanvas({0, 0});
    KeepScreenshot("time-edit", 2);
    // Tapping the actor in edit mode toggles its presence from the current step on, so step 2
    // follows without an event.
    EXPECT_EQ(Presence(actor), "-xx");

    Tap(Entry(2));
    TapCanvas({0, 0});
    EXPECT_EQ(Presence(actor), "-x-");
    TapCanvas({0, 0});
    EXPECT_EQ(Presence(actor), "-xx");
    // Switching off and on again at step 2 leaves it equal to step 1, so the event there is
    // dropped again.
    EXPECT_EQ(actor.objectEvents->GetNumberOfEvents(), 1);
}

TEST_F(Steps, SwitchingAFacingKeepsThePresenceOfItsStep) {
    Character& actor = Place({0, 0}, "xx-");
    ObjectEvents& events = *actor.objectEvents;
    Do([&] {
        Time().GoToTime(1, true);
        // Step 1 had no event of its own. The new one must take over the presence in effect, or
        // the actor would vanish there.
        events.SetRotatorState("turn", false);
        events.RemoveRedundancy();
    });
    EXPECT_EQ(Presence(actor), "xx-");
    EXPECT_THAT(events.GetActiveOnOffEvent(1)->disabledRotators, ElementsAre("turn"));

    Do([&] {
        events.SetRotatorState("turn", true);
        events.RemoveRedundancy();
    });
    // With the rotator back on, the event at step 1 says nothing new and is removed. What remains
    // is appearing at step 0 and leaving at step 2.
    EXPECT_EQ(events.GetNumberOfEvents(), 2);
}

TEST_F(Steps, StoredEventsFindTheirStepsById) {
    ObjectEvents& events = *Place({0, 0}, "").objectEvents;
    // Every event carries the sequence 9, which no step has, so only the id can lead it to its
    // step.
    const auto event = [](const QString& id, const char* disabled) {
        return QString("<OnOffEvent><active>true</active><timeSliceUniqueID>%1</timeSliceUniqueID>"
                       "<sequence>9</sequence><disabledRotators>%2</disabledRotators></OnOffEvent>")
            .arg(id, disabled);
    };
    // Stored out of order, with the later step first. The event whose id matches no step must be
    // dropped, which leaves two.
    const QString stored =
        event(Entry(2).uniqueID, "null") + event("gone", "") + event(Entry(1).uniqueID, "a,b");
    events.UnwrapXML(
        XmlDocument::Parse("<ObjectEvents><Other/>" + stored.toUtf8() + "</ObjectEvents>")->Root());
    events.SyncWithTimeSlices();

    EXPECT_EQ(events.GetNumberOfEvents(), 2);
    // Step 0 lies before the first event, so the object is absent there, yet it takes the disabled
    // rotators of that first event.
    EXPECT_FALSE(events.GetActiveOnOffEvent(0)->active);
    EXPECT_THAT(events.GetActiveOnOffEvent(0)->disabledRotators, ElementsAre("a", "b"));
    // The stored word null stands for an empty list, not for a rotator of that name.
    EXPECT_THAT(events.GetActiveOnOffEvent(2)->disabledRotators, ElementsAre());
}

} // namespace

TEST_F(Steps, NoStepOrLabelIsInsertedBeyondTheMostThatAFileHolds) {
    QByteArray entries;
    // Fills the strip exactly to the limit, so that a single further entry of either sort must be
    // refused.
    for (qsizetype sequence = 0; sequence < SceneLimits::steps.most; ++sequence)
        entries += "<TimeNumber><sequence>" + QByteArray::number(sequence) + "</sequence></TimeNumber>";
    ReadTimeline(entries);
    for (const char* row : {"Insert Time Before", "Insert Time After", "Insert Section Label..."}) {
        SCOPED_TRACE(row);
        OpenStepMenu(1);
        Choose(row);
        EXPECT_EQ(std::ssize(Time().Slices()), SceneLimits::steps.most);
        EXPECT_EQ(Doc().alertFlash->Text(), "At most 5000 time steps and labels");
        // An empty title shows that no dialog is open, so the label is refused before its text is
        // asked for.
        EXPECT_EQ(DialogTitle(), "");
    }
    const XmlDocument file("PlotvaneDocument");
    Do([&] { Doc().WrapDocumentAsXML(file.Root()); });
    // A full timeline must still load, so the limit for inserting and the limit for reading have
    // to agree.
    EXPECT_EQ(OpenScene(file.Root().Print()), LoadResult::Loaded);
}

TEST_F(Steps, WhatIsAddedAtAStepIsThereFromThatStepOn) {
    Tap(*Bar().timelineEditButton);
    Tap(Entry(1));
    HoldCanvas({-200, 0});
    Choose("Add Character...");
    Choose("Blue Female");
    ASSERT_EQ(ObjectsOfKind("Character").size(), 1u);
    const CanvasObject& actor = *ObjectsOfKind("Character").at(0);
    EXPECT_EQ(actor.Alpha(), 1);
    // Added at step 1, the character gets its first event there: absent before, present from then
    // on.
    EXPECT_EQ(Presence(actor), "-xx");

    // Visits the steps backwards, ending on the one where the character must be dimmed but still
    // exist.
    const struct {
        int step;
        double alpha;
    } visits[] = {{2, 1}, {1, 1}, {0, absentAlpha}};
    for (const auto& visit : visits) {
        SCOPED_TRACE(visit.step);
        Tap(Entry(visit.step));
        Settle();
        EXPECT_EQ(actor.Alpha(), visit.alpha);
        EXPECT_EQ(ObjectsOfKind("Character").size(), 1u);
    }
}

TEST_F(Steps, ADuplicatedLabelIsThereFromTheStepItWasMadeAt) {
    Tap(*Bar().timelineEditButton);
    Tap(Entry(1));
    HoldCanvas({-200, 0});
    Choose("Add Annotation...");
    Choose("Caption");
    Type("Door");
    Choose("OK");
    ASSERT_EQ(ObjectsOfKind("Caption").size(), 1u);
    const CanvasObject& label = *ObjectsOfKind("Caption").at(0);
    // Held while selected, an object is duplicated.
    Hold(PointOn(label.UniqueID()));
    ASSERT_EQ(ObjectsOfKind("Caption").size(), 2u);
    const std::vector<CanvasObject*> labels = ObjectsOfKind("Caption");
    // The order in which the two captions are listed is not relied on: the copy is whichever is
    // not the original.
    const CanvasObject& copy = *(labels.at(0) == &label ? labels.at(1) : labels.at(0));
    EXPECT_EQ(Presence(copy), "-xx");
    EXPECT_EQ(copy.Alpha(), 1);
    Tap(Entry(2));
    Settle();
    EXPECT_EQ(copy.Alpha(), 1);
}
