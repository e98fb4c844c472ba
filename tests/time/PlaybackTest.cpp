/*
 * Plays the timeline against a controlled clock and checks what stands on the canvas at chosen
 * moments. The fixture places actors whose presence changes between steps, starts playback through
 * the bottom bar and examines the temporary proxy objects that move or fade in place of the real
 * ones. Many tests end by checking the resting state: playhead at zero, proxies gone, and the
 * opacity of objects with events matching the step. Times are elapsed milliseconds, so successive
 * waits add up to one transition, which lasts 7000 at the default speed.
 */
#include "BottomBar/BottomMenuButton.h"
#include "Objects/Camera.h"
#include "Objects/CatalogueEntry.h"
#include "Objects/GenericProp.h"
#include "Objects/Storyboard.h"
#include "Objects/Track.h"
#include "SubObjects/Rotator.h"
#include "Time/TransitionPlanner.h"
#include "Toolbox/Easing.h"
#include "support/Pixels.h"
#include "time/Timeline.h"

#include <QtMath>

using testing::IsEmpty;
using testing::SizeIs;

namespace {

// The two ends of the usual walk lie symmetrically about zero, so an eased walk is at X = 0
// exactly halfway through.
constexpr QPointF left(-200, 0);
constexpr QPointF right(200, 0);

// The tests rely on the default strip of three steps, with sequences 0 to 2. In the presence
// strings passed to Place, each character is one step: x for present, - for absent.
class Playback : public Timeline {
protected:
    /// Starts at this very moment, as the space key does.
    void Play() {
        Do([this] { Bar().timelinePlayButton->Action(true); });
    }
    void Pause() {
        Do([this] { Bar().timelinePauseButton->Action(true); });
    }
    // What a tap does depends on the playhead: a neighbouring step is reached by a 600 ms
    // animation, a distant one at once, and a tap on the step already chosen opens its dialog.
    void TapStep(int sequence) {
        const QPointF point = Entry(sequence).StageBounds().center();
        Press(point);
        Release(point);
    }

    // The first actor is present at step 0 only and the second from step 1 on. With the arrow
    // between them, the transition from 0 to 1 becomes a walk from left to right.
    void PlaceWalk() {
        start = Place(left, "x--");
        end = Place(right, "-xx");
        Join(*start, *end);
    }

    // Goes through the step's own XML, so whatever else the step stores is written out and read
    // back with only the two speeds replaced. They belong to step 0 and so govern the transition
    // from 0 to 1.
    void SetSpeeds(int actor, int camera) {
        XmlDocument tree("Step");
        XmlNode step = Entry(0).WrapAsXML(tree.Root());
        step.Set("actorSpeed", actor);
        step.Set("cameraSpeed", camera);
        Entry(0).UnwrapXML(step);
    }

    /// The temporary objects on the canvas; of one kind, if that is given.
    std::vector<CanvasObject*> Copies(const char* kind = nullptr) const {
        auto objects = kind ? ObjectsOfKind(kind) : Doc().canvas->AllObjects();
        // Real diagram objects share the canvas with the proxies, and only the proxyObject flag
        // separates them.
        std::erase_if(objects, [](const CanvasObject* object) { return !object->proxyObject; });
        return objects;
    }
    // Needs at least one proxy of that kind: at(0) throws when there is none, so call it only
    // while something is being animated.
    CanvasObject& Copy(const char* kind = "Character") const { return *Copies(kind).at(0); }
    static double Degrees(const CanvasObject& object) {
        // The remainder brings an angle into the range -180 to 180, so 350 degrees reads as -10
        // and facings on both sides of zero can be compared directly.
        return std::remainder(qRadiansToDegrees(object.GetSpecificAngle(0)), 360);
    }

    // Gathers everything that must hold once a transition is over, so that a leftover proxy, a lit
    // play button or a playhead that has not returned to zero fails whichever test calls it.
    void ExpectRestingOn(int sequence) const {
        EXPECT_EQ(Time().GetTimelineMode(), TimelineMode::Pause);
        EXPECT_TRUE(Bar().timelinePauseButton->IsLit());
        EXPECT_FALSE(Bar().timelinePlayButton->IsLit());
        EXPECT_EQ(Time().GetCurrentSequence(), sequence);
        EXPECT_EQ(Time().PlayheadProgress(), 0);
        EXPECT_EQ(Time().NowPlaying(), 0);
        EXPECT_FALSE(Time().IsFastArrival());
        EXPECT_THAT(Copies(), IsEmpty());
        for (const CanvasObject* object : Doc().canvas->AllObjects()) {
            // Objects without events have no recorded presence to compare with, so their opacity
            // is left unchecked.
            if (object->objectEvents->GetNumberOfEvents() > 0) {
                EXPECT_EQ(object->Alpha(), object->objectEvents->IsPresentAt(sequence) ? 1 : absentAlpha);
            }
        }
    }

    Ref<Character> start;
    Ref<Character> end;
};

TEST_F(Playback, ACopyWalksTheArrowAndLeavesNoTrace) {
    PlaceWalk();
    const QString before = SceneXml();
    Play();
    // Half of the default 7000 ms. The easing is symmetric, so half the time is also half the way.
    Wait(3500);
    KeepScreenshot("time-walk");
    EXPECT_NEAR(Copy().X(), 0, 0.5);
    EXPECT_EQ(Copy().Alpha(), 1);
    EXPECT_EQ(start->Alpha(), absentAlpha);
    EXPECT_EQ(Time().PlayheadProgress(), 0.5);
    // Playing must not alter the stored scene: the proxies and the changed opacities stay out of
    // the XML, both now and after arrival.
    EXPECT_EQ(SceneXml(), before);

    // 3500 + 3499 = 6999 ms, one short of the end, so the mode must still be Play. The next
    // millisecond completes the transition.
    Wait(3499);
    EXPECT_EQ(Time().GetTimelineMode(), TimelineMode::Play);
    Wait(1);
    ExpectRestingOn(1);
    EXPECT_EQ(SceneXml(), before);
}

TEST_F(Playback, SomebodyWithoutAnIdYetIsPlannedAmongThoseWhoHaveOne) {
    PlaceWalk();
    SaveState();
    // Placed after SaveState, so the walkers already have ids while this one has none, which the
    // assertion below confirms before planning begins.
    const Character& loner = Place(left + QPointF(0, 150), "x--");
    ASSERT_FALSE(loner.HasUniqueID());
    std::vector<AnimationPlan> plans;
    Do([&] { plans = TransitionPlanner::Plan(*Doc().canvas, 0, 1); });
    ASSERT_THAT(plans, SizeIs(2));
    EXPECT_EQ(plans[0].startObject, start.Get());
    EXPECT_EQ(plans[0].endObject, end.Get());
    EXPECT_TRUE(plans[0].path);
    EXPECT_EQ(plans[1].startObject, &loner);
    // No arrow leads away from the loner, so the plan has a start and no end.
    EXPECT_FALSE(plans[1].endObject);
    // The search that found nobody to go to gave it its id, as it always has.
    EXPECT_TRUE(loner.HasUniqueID());
}

TEST_F(Playback, TwoWhoWalkToOnePlaceEachBringItsLabel) {
    const Character& first = Place(left, "x--");
    const Character& second = Place(left + QPointF(0, 150), "x--");
    const Character& goal = Place(right, "-xx");
    Join(first, goal);
    Join(second, goal);
    // There is one label but two walkers heading for its owner. The count below expects the owner
    // in both plans, so a planner that handed out the label only once would fail.
    AddBox(goal);
    SaveState();
    std::vector<AnimationPlan> plans;
    Do([&] { plans = TransitionPlanner::Plan(*Doc().canvas, 0, 1); });
    EXPECT_EQ(std::ranges::count_if(plans, [&](const AnimationPlan& plan) { return plan.boxOwner == &goal; }),
              2);
}

TEST_F(Playback, SpacePlaysAndPausesAndTheAutosaveWaitsMeanwhile) {
    PlaceWalk();
    Doc().SetEdited();
    // With the timeline off, the space key must not start it. Only after Pause has switched it on
    // does the key toggle between playing and pausing.
    PressKey(Qt::Key_Space);
    EXPECT_EQ(Time().GetTimelineMode(), TimelineMode::Off);

    Pause();
    PressKey(Qt::Key_Space);
    Wait(5500);
    EXPECT_EQ(Time().GetTimelineMode(), TimelineMode::Play);
    // The document stays marked as edited throughout the 5500 ms of play. After pausing, the 7000
    // ms wait below is long enough for the mark to be cleared.
    EXPECT_TRUE(Doc().GetEdited());

    PressKey(Qt::Key_Space);
    EXPECT_EQ(Time().GetTimelineMode(), TimelineMode::Pause);
    Wait(7000);
    EXPECT_FALSE(Doc().GetEdited());
}

TEST_F(Playback, EachSpeedHasItsDuration) {
    PlaceWalk();
    // The index is the stored speed: 0 takes 20 seconds, 3 the default 7 and 5 a single second.
    const std::array durations{20000, 15000, 10000, 7000, 4000, 1000};
    for (int speed = 0; speed < std::ssize(durations); ++speed) {
        SetSpeeds(speed, speed);
        // Each round ends on step 1, so the playhead has to return to step 0, whose speeds were
        // just set, before the next one.
        Do([this] { Time().GoToTime(0, true); });
        Play();
        // Skips all but the last 100 ms, then checks both sides of the end. At speed 3 that is
        // 6900 + 99 = 6999, still on step 0, and one more arrives.
        TheHost().SkipTime(durations[speed] - 100);
        Wait(99);
        EXPECT_EQ(Time().GetCurrentSequence(), 0) << speed;
        Wait(1);
        ExpectRestingOn(1);
    }
}

TEST_F(Playback, AWalkerFacesItsWayEvenAgainstTheArrow) {
    const Character& from = Place({0, 200}, "x--", 0);
    // The arrow is drawn from the later actor to the earlier one, against the direction of travel.
    // The walk must still run from Y = 200 to Y = -200.
    Join(Place({0, -200}, "-xx", 0), from);
    Play();
    EXPECT_NEAR(Copy().Y(), 200, 0.5);
    EXPECT_NEAR(Degrees(Copy()), 0, 0.1);
    Wait(1750);
    // 1750 of 7000 ms is a quarter of the time, which eases to about 0.146, so Y is near 200 - 59
    // = 141. Y decreases towards the top, hence a facing of -90 degrees on the way.
    EXPECT_NEAR(Copy().Y(), 200 - 400 * Easing::EaseInOutSine(0.25), 2);
    EXPECT_NEAR(Degrees(Copy()), -90, 0.1);
    // 6990 ms have now passed. Just before arrival the walker must already have turned back to the
    // facing of its end place.
    Wait(5240);
    EXPECT_NEAR(Degrees(Copy()), 0, 0.1);
}

TEST_F(Playback, ATurnOnTheSpotTakesTheShortWayBetweenTheFacingsInEffect) {
    Character& actor = Place({0, 0}, "", qDegreesToRadians(350.0));
    Do([&] {
        const QString second = actor.AddAngle(qDegreesToRadians(10.0)).UniqueID();
        // Each step disables the other step's rotator, so the facing in effect is 350 degrees at
        // step 0 and 10 at step 1.
        SetState(actor, 0, true, {second});
        SetState(actor, 1, true, {actor.FirstRotator()->UniqueID()});
    });
    Play();
    EXPECT_NEAR(Degrees(Copy()), -10, 1e-6);
    Wait(3500);
    // Halfway from -10 to 10 by the short way is 0. Turning the long way round would give 180
    // here.
    EXPECT_NEAR(Degrees(Copy()), 0, 1e-6);
}

TEST_F(Playback, ObjectsThatAreNotNeighboursFadeWithTheirLabels) {
    const Character& leaving = Place(left, "x--");
    // This actor has no events and merely links the two arrows. Leaving and arriving are therefore
    // not joined directly, and must fade instead of walking.
    const Character& between = Place({0, 100}, "");
    const Character& arriving = Place(right, "-xx");
    Join(leaving, between);
    Join(between, arriving);
    const Caption& leavingLabel = AddBox(leaving);
    const Caption& arrivingLabel = AddBox(arriving);

    struct Moment {
        int time;
        double leaving, arriving;
    };
    Play();
    int elapsed = 0;
    for (const Moment moment :
         {Moment{2500, 1, 0}, {2800, 0.6, 0}, {3500, 0, 0}, {4200, 0, 0.6}, {4500, 0, 1}}) {
        // The table holds absolute times while Wait takes a span, so the previous time is
        // exchanged and subtracted, giving waits of 2500, 300, 700, 700 and 300.
        Wait(moment.time - std::exchange(elapsed, moment.time));
        const auto copies = Copies();
        ASSERT_THAT(copies, SizeIs(2));
        EXPECT_NEAR(copies[0]->Alpha(), moment.leaving, 1e-6) << moment.time;
        EXPECT_NEAR(copies[1]->Alpha(), moment.arriving, 1e-6) << moment.time;
        // Labels dim to 0.1 and no further, while the copies of their owners vanish completely.
        EXPECT_NEAR(leavingLabel.Alpha(), std::max(0.1, moment.leaving), 1e-6) << moment.time;
        EXPECT_NEAR(arrivingLabel.Alpha(), std::max(0.1, moment.arriving), 1e-6) << moment.time;
    }
    Wait(2500);
    ExpectRestingOn(1);
    EXPECT_NEAR(leavingLabel.Alpha(), 0.1, 0.011);
    EXPECT_EQ(arrivingLabel.Alpha(), 1);
}

TEST_F(Playback, ASlowCameraRidesOnAfterTheActorsHaveArrived) {
    PlaceWalk();
    const Camera& first = Place<Camera>({-200, 200}, "x--", 0);
    const Camera& second = Place<Camera>({200, 200}, "-xx", 1);
    Join<Track>(first, second);
    const Caption& label = AddBox(second);
    // The actors need 4000 ms and the camera 20000, so the timeline reaches step 1 long before the
    // camera does.
    SetSpeeds(4, 0);
    Play();
    Wait(4000);
    EXPECT_EQ(Time().GetTimelineMode(), TimelineMode::Pause);
    EXPECT_EQ(Time().GetCurrentSequence(), 1);
    EXPECT_EQ(end->Alpha(), 1);
    EXPECT_EQ(label.Alpha(), 1);

    Wait(1000);
    // 5000 of 20000 ms is a quarter, eased to about 0.146, which puts the camera near X = -141.
    // Its angle runs from 0 to 1 and is eased a second time from that value, to about 0.052.
    const double eased = Easing::EaseInOutSine(0.25);
    EXPECT_NEAR(Copy("Camera").X(), -200 + 400 * eased, 2);
    EXPECT_NEAR(Copy("Camera").GetSpecificAngle(0), Easing::EaseInOutSine(eased), 1e-6);

    // The label's animator led the playhead and has finished: a change of mode must not revive it.
    Tap(*Bar().timelineEditButton);
    Tap(*Bar().timelinePauseButton);
    // 4000 + 1000 + 15000 makes the camera's full 20000 ms, after which its proxy must be gone
    // too.
    Wait(15000);
    ExpectRestingOn(1);
    EXPECT_EQ(label.Alpha(), 1);
}

TEST_F(Playback, APropFollowsItsArrowWithoutFacingIt) {
    GenericProp& from = Place<GenericProp>({0, -200}, "x--", 0);
    GenericProp& to = Place<GenericProp>({0, 200}, "-xx", 0);
    for (GenericProp* prop : {&from, &to}) {
        prop->animatable = true;
        // The key is taken from the document's own list of generic objects, so that list must not
        // be empty.
        Do([&] { prop->SetObjectKey(Doc().genericObjects.front().key); });
    }
    Join(from, to);
    Play();
    Wait(3500);
    EXPECT_NEAR(Copy("GenericProp").Y(), 0, 0.5);
    // The prop moves straight down yet keeps the angle of its two places, where a character would
    // turn towards its path.
    EXPECT_EQ(Degrees(Copy("GenericProp")), 0);
    Wait(3500);
    ExpectRestingOn(1);
}

TEST_F(Playback, AMoveBetweenEqualPlacesOnATrackOnlyTurns) {
    const Camera& first = Place<Camera>(left, "x--", 0);
    Join<Track>(first, Place<Camera>(right, ""));
    // Starts and ends at the same point, but on a track that leads elsewhere. X must stay put
    // while the angle goes from 0 to 1, so halfway it is 0.5.
    Camera& rider = Place<Camera>(left, "-xx", 1);
    rider.SetSnapPath(ObjectsOfKind("Track").front()->UniqueID());
    Play();
    Wait(3500);
    EXPECT_NEAR(Copy("Camera").X(), left.x(), 0.5);
    EXPECT_NEAR(Copy("Camera").GetSpecificAngle(0), 0.5, 1e-6);
}

TEST_F(Playback, AttachedBoxesShowTheirOwnersStateAtRest) {
    PlaceWalk();
    const auto addBoxes = [this](const CanvasObject& owner) {
        return std::array<Ref<AttachedBox>, 2>{AddBox(owner), AddBox<Storyboard>(owner)};
    };
    const auto atStart = addBoxes(*start);
    const auto atEnd = addBoxes(*end);
    const auto expectShown = [](const auto& boxes, bool shown) {
        // The tolerance lets a stored opacity differ slightly from 0.1 or 1, as a coarsely rounded
        // value would.
        for (const Ref<AttachedBox>& box : boxes)
            EXPECT_NEAR(box->Alpha(), shown ? 1 : 0.1, 0.011) << ObjectKindName(box->Kind());
    };
    SaveState();
    Pause();
    expectShown(atStart, true);
    expectShown(atEnd, false);

    TapStep(1);
    Wait(600);
    expectShown(atStart, false);
    expectShown(atEnd, true);

    SaveState();
    // Undoing also takes the playhead back to the first step, so the boxes must swap their opacity
    // again.
    PressUndo();
    expectShown(atStart, true);
    expectShown(atEnd, false);

    // Pressing the lit pause button switches the timeline off, and then nothing is dimmed whatever
    // its presence.
    Tap(*Bar().timelinePauseButton);
    expectShown(atStart, true);
    expectShown(atEnd, true);
}

TEST_F(Playback, APauseHurriesToTheNearerStep) {
    PlaceWalk();
    // Its animator is over long before the pause, yet it must be back when the playhead is.
    Place<Camera>({0, 200}, "x--");
    Join<Track>(*ObjectsOfKind("Camera").front(), Place<Camera>({200, 200}, "-xx"));
    SetSpeeds(3, 5);
    // Of 7000 ms, 2100 is 30 percent and returns to step 0, while 3600 is just past half and goes
    // on to step 1. The order matters: the first round leaves the playhead on step 0, where the
    // second must begin.
    for (const auto& [pauseAt, step] : {std::pair(2100, 0), std::pair(3600, 1)}) {
        Play();
        Wait(pauseAt);
        Pause();
        // The hurried arrival takes 600 ms whichever way it goes, so at 599 the walker's proxy
        // must still exist.
        Wait(599);
        EXPECT_THAT(Copies("Character"), SizeIs(1));
        Wait(1);
        ExpectRestingOn(step);
    }
}

TEST_F(Playback, TapsOnStepsAnimateToNeighboursAndJumpElsewhere) {
    PlaceWalk();
    TapStep(2);
    ExpectRestingOn(2);

    TapStep(1);
    EXPECT_EQ(Time().CurrentFastArrival(), 1);
    Wait(600);
    // Tapping back towards step 1 during this move must turn the walk round, not start it afresh.
    // The X range shows the copy is still in the first half of its way from 200 to -200.
    TapStep(0);
    Wait(200);
    EXPECT_GT(Copy().X(), 0);
    EXPECT_LT(Copy().X(), 200);
    TapStep(1);
    Wait(600);
    ExpectRestingOn(1);

    TapStep(0);
    Wait(200);
    // Step 2 is no neighbour of step 0, so the tap breaks off the running move and lands
    // immediately.
    TapStep(2);
    ExpectRestingOn(2);

    TapStep(1);
    TapStep(1);
    EXPECT_EQ(DialogTitle(), "Edit Time");
}

TEST_F(Playback, NothingPlaysWithoutAnybodyPresentOrFromTheLastStep) {
    Tap(*Bar().timelinePlayButton);
    ExpectRestingOn(0);
    TapStep(1);
    ExpectRestingOn(1);

    Place({0, 0}, "xxx");
    // Somebody is present here, so only the lack of a following step can keep it from playing.
    Do([this] { Time().GoToTime(2, true); });
    Tap(*Bar().timelinePlayButton);
    ExpectRestingOn(2);
}

TEST_F(Playback, UndoInMidPlayStopsEverything) {
    PlaceWalk();
    AddBox(*start);
    SaveState();
    Place({0, 200}, "xxx");
    SaveState();
    Play();
    Wait(2000);
    PressUndo();
    ExpectRestingOn(0);
    // Longer than what was left of the transition, so an animator that survived the undo would
    // show itself by moving the playhead.
    Wait(7000);
    ExpectRestingOn(0);
    EXPECT_THAT(ObjectsOfKind("Character"), SizeIs(2));
}

TEST_F(Playback, ObjectsDeletedInMidPlayDoNotHoldThePlayheadUp) {
    PlaceWalk();
    AddBox(*start);
    Play();
    Wait(2000);
    Do([this] { start->DeleteSelf(); });
    // The waits add up to 7000 ms. The playhead must arrive on time although both objects it was
    // animating are gone.
    Wait(2000);
    Do([this] { end->DeleteSelf(); });
    Wait(3000);
    ExpectRestingOn(1);
}

TEST_F(Playback, LeavingTheEditorInMidPlayRestoresTheDiagram) {
    PlaceWalk();
    Play();
    // Already past the middle, where a pause would go on to step 1. Leaving must instead return to
    // the step it started from.
    Wait(5000);
    Tap(*Bar().menuButton);
    EXPECT_EQ(Doc().majorMode, MajorMode::Launcher);
    ExpectRestingOn(0);
}

TEST_F(Playback, GoingToTheBackgroundSwitchesOnlyAPlayingTimelineOff) {
    PlaceWalk();
    Pause();
    Do([this] { Time().AppDeactivate(); });
    ExpectRestingOn(0);
    Play();
    Wait(1000);
    Do([this] { Time().AppDeactivate(); });
    EXPECT_FALSE(Time().TimelineIsActive());
    EXPECT_THAT(Copies(), IsEmpty());
    // With the timeline off everybody is fully visible, even an actor absent at the step where
    // playback began.
    EXPECT_EQ(end->Alpha(), 1);
}

TEST_F(Playback, ACopyThatStandsStillIsNotRepainted) {
    PlaceWalk();
    // Present at all steps in the same place, so its copy has nothing to animate.
    const Character& bystander = Place({0, -250}, "xxx", 1);
    const Caption& label = AddBox(bystander);
    TheHost().PaintFrames();
    Play();
    for (int frame = 0; frame < 5; ++frame) {
        StepFrames();
        EXPECT_EQ(label.Alpha(), 1);
    }
    Wait(3400);
    // The walker is near the centre about halfway through, so the last repaint must cover that
    // point. Checking this first proves that something was painted, and gives the missing overlap
    // with the bystander its meaning.
    EXPECT_TRUE(TheHost().lastDamage.contains(OnStage({0, 0}).toPoint()));
    EXPECT_FALSE(TheHost().lastDamage.intersects(bystander.mainObjects.StageBounds().toRect()));
}

TEST_F(Playback, EveryStepAndModeLooksAsIfEverythingWereDrawnAnew) {
    PlaceWalk();
    Character& turner = Place({0, -200}, "xxx", 0);
    auto& camera = Place<Camera>({0, 200}, "xxx", 0);
    Do([&] {
        SetState(turner, 1, true, {turner.AddAngle(2).UniqueID()});
        SetState(camera, 0, true, {camera.AddAngle(1).UniqueID()});
        turner.DrawGraphics();
        camera.DrawGraphics();
    });
    TheHost().PaintFrames();
    // Keeps the screen as incremental updates left it, then forces a full redraw and compares. Any
    // differing pixel means a change of step or mode failed to refresh something.
    const auto expectDrawnAnew = [&](const char* when) {
        StepFrames();
        const QImage shown = TheHost().screen;
        Do([this] { Doc().canvas->DrawAllObjects(); });
        StepFrames();
        EXPECT_EQ(DifferingPixels(shown, TheHost().screen), 0) << when;
    };

    expectDrawnAnew("with the timeline off");
    Do([this] { Time().GoToTime(0, true); });
    expectDrawnAnew("switched on at the first step");
    Do([this] { Time().GoToTime(1, true); });
    expectDrawnAnew("at the second step");
    Do([this] { Time().GoToTime(0, true); });
    Play();
    // A second more than the transition needs, so the comparison sees the timeline at rest.
    Wait(8000);
    ExpectRestingOn(1);
    expectDrawnAnew("played to the second step");
    Do([this] { Time().ChangeTimelineMode(TimelineMode::Off); });
    expectDrawnAnew("switched off");
}

TEST_F(Playback, TheGlowOfASelectionFollowsItsObjectIntoTheTimeline) {
    auto& camera = Place<Camera>({0, -200}, "xxx", 0);
    Do([&] {
        SetState(camera, 0, true, {camera.AddAngle(2).UniqueID()});
        camera.DrawGraphics();
    });
    Select(camera.UniqueID());
    TheHost().PaintFrames();
    // Lets the effects of selecting finish first, so that what is compared below comes from the
    // change of step.
    Settle();

    // The switched-off mark dims, and the glow takes the new outline.
    Do([this] { Time().GoToTime(0, true); });
    StepFrames();
    const QImage shown = TheHost().screen;
    Do([this] { Doc().canvas->DrawAllObjects(); });
    StepFrames();
    EXPECT_TRUE(camera.IsSelected());
    EXPECT_EQ(DifferingPixels(shown, TheHost().screen), 0);
}

} // namespace
