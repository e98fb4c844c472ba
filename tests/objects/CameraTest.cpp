/*
 * Checks how cameras, the tracks they stand on, their stop marks and their shot versions change
 * together, mostly by working the menus and the canvas as a user would. A camera either holds a
 * point of its track or rides between two points, at a section number and a share of that section.
 * Stop marks give the order of the moves, and the arrows drawn beside the track follow from them.
 * Many tests therefore edit one camera and then look at the others, at the track's points or at
 * the number of strokes in its arrows. The helpers in the fixture hand around ids rather than
 * pointers, and the objects are looked up anew after each edit.
 */
#include "Objects/Camera.h"
#include "Dialog/DialogBox.h"
#include "Objects/ShotVersion.h"
#include "Objects/Storyboard.h"
#include "Objects/Track.h"
#include "Objects/Wall.h"
#include "Pictures/CameraModule.h"
#include "Platform/Display/Bitmap.h"
#include "Platform/Display/Stage.h"
#include "Platform/Display/VectorImage.h"
#include "SubObjects/ControlPoint.h"
#include "SubObjects/RotatorCamera.h"
#include "objects/Staging.h"

#include <random>

using namespace testing;

namespace {

class Cameras : public Staging {
protected:
    /// A camera that faces up.
    QString PutCamera(QPointF point) {
        return Put<Camera>([&](Camera& camera) {
            camera.SetPosition(point);
            // The canvas has y growing downwards, so a quarter turn in the negative direction
            // points up.
            camera.AddAngle(-pi / 2);
        });
    }

    /// Gives the id of the camera that ends up selected.
    QString TrackTo(const QString& camera, QPointF point, const QString& row = "Track To...") {
        // The meaning depends on where the tap lands: open ground gets a new camera, while the
        // body of another camera makes that one the target. The row decides the direction of the
        // move.
        OpenMenuOf(camera);
        Choose(row);
        TapCanvas(point);
        return TheCanvas().SelectedObject()->UniqueID();
    }

    void Delete(const QString& id) {
        OpenMenuOf(id);
        Choose("Delete");
    }

    QString AddVersion(const QString& camera, const QString& nickname = "Wide") {
        OpenMenuOf(camera);
        // The prompt for a version stands behind one of two captions, so the helper takes the one
        // that the open menu has.
        Choose(Rows().contains("Add Version...") ? "Add Version..." : "Shot Description...");
        Type(nickname);
        Choose("OK");
        return NewestID("ShotVersion");
    }

    /// A point on the camera's icon, for one that faces up.
    QPointF BodyOf(const QString& camera) const { return PositionOf(camera) - QPointF(0, 15); }
    const Camera::StopMarks& MarksOf(const QString& id) const { return The<Camera>(id).GetStopMarks(); }
    QString ShotOf(const QString& version) const { return The<ShotVersion>(version).ShotID(); }
    Track& TheTrack() const { return The<Track>(NewestID("Track")); }
    // Counts separate strokes, not arrows: a plain arrow is a line and a head, so 2, and a
    // double-headed one is 3.
    qsizetype ArrowStrokes() const { return TheTrack().MoveArrows().toSubpathPolygons().size(); }
    // Counts opening tags in the written scene, so it sees what a saved file would hold.
    qsizetype ShotCount() const { return SceneXml().count("<ShotListCamera>"); }
};

} // namespace

// Three cameras in a line need only two track points, as the middle one becomes a rider. Deleting
// that rider closes the gap in the marks, and a track with a single camera left goes away
// altogether.
TEST_F(Cameras, ATrackIsLaidExtendedAndThinnedOut) {
    const QString a = PutCamera({-200, 150});
    const QString b = TrackTo(a, {0, 150});
    const QString c = TrackTo(b, {200, 150});

    EXPECT_THAT(TheTrack().PointPositions(), ElementsAre(IsAt(-200, 150), IsAt(200, 150)));
    EXPECT_THAT((std::array{MarksOf(a), MarksOf(b), MarksOf(c)}),
                ElementsAre(ElementsAre(1), ElementsAre(2), ElementsAre(3)));
    // From x = -200 to 200 the middle camera at 0 lies 200 of 400 along the only section, hence
    // section 0 and 0.5.
    EXPECT_EQ(Object(b).snapSection, 0);
    EXPECT_NEAR(Object(b).snapPercent, 0.5, 1e-9);
    // Two moves, 1 to 2 and 2 to 3, with a line and a head each.
    EXPECT_EQ(ArrowStrokes(), 4);

    Delete(b);
    EXPECT_THAT(MarksOf(c), ElementsAre(2));
    Delete(a);
    EXPECT_THAT(ObjectsOfKind("Track"), IsEmpty());
    EXPECT_THAT(MarksOf(c), ElementsAre(1));
}

// A rise of 30 over a run of 200 is a turn of about 8.5 degrees and keeps the track at two points;
// 120 over 200 is about 31 degrees and adds a third. Both signs are tried because the turn must
// count the same either way. With "Track From..." the track grows at its start, so the newest
// camera takes mark 1 and moves the others up.
TEST_F(Cameras, ASlightTurnToEitherSideCarriesTheTrackStraightOn) {
    for (const auto& [rise, pointCount] : {std::pair{-30, 2}, {30, 2}, {-120, 3}, {120, 3}}) {
        Do([&] { TheCanvas().DeleteAllContent(); });
        const QString b = TrackTo(PutCamera({-200, 0}), {0, 0}, "Track From...");
        const QString c = TrackTo(b, {200, double(rise)}, "Track From...");

        EXPECT_EQ(TheTrack().PointCount(), pointCount) << rise;
        EXPECT_EQ(TheTrack().GetFirstFromConstraint(), c);
        EXPECT_THAT(MarksOf(c), ElementsAre(1));
        // With two points the middle camera rides on the line between the ends, which passes x = 0
        // at y = 15 or -15, so only a real corner leaves it at the origin.
        if (pointCount == 3) {
            EXPECT_THAT(PositionOf(b), IsAt(0, 0));
        }
    }
}

TEST_F(Cameras, GoingBackGivesASecondMarkAndADoubleHeadedArrow) {
    const QString a = PutCamera({-200, 150});
    const QString b = TrackTo(a, {0, 150});
    // The move returns to the first camera, which keeps mark 1 and gains 3. Both moves share one
    // stretch of track, so their arrows merge into one.
    TrackTo(b, BodyOf(a));

    EXPECT_THAT(SceneXml().toStdString(), HasSubstr("<stopMarks>1,3</stopMarks>"));
    EXPECT_EQ(ArrowStrokes(), 3) << "one line and two heads";

    TrackTo(b, BodyOf(a));
    EXPECT_THAT(MarksOf(a), ElementsAre(1, 3)) << "the move was there already";
    // Now the direction is reversed: the last move ended at the first camera with 3, so going from
    // there to the second camera gives that one 4 beside its 2.
    TrackTo(b, BodyOf(a), "Track From...");
    EXPECT_THAT(MarksOf(b), ElementsAre(2, 4));
}

TEST_F(Cameras, MarksMadeLateStackBetweenTheDrawingAndTheHandlesWithTiltMarksBeneathTheBadges) {
    const QString lone = PutCamera({-200, -150});
    const QString a = PutCamera({-200, 150});
    const QString b = TrackTo(a, {0, 150});
    EXPECT_EQ(Object(lone).OrnamentsIfAny(), nullptr) << "nothing to decorate";

    // The badges came with the track; the tilt mark comes after them.
    Do([&] {
        // Setting the field draws nothing by itself, so the camera is drawn explicitly to get its
        // tilt mark.
        dynamic_cast<RotatorCamera&>(*Object(b).FirstRotator()).tiltUp = true;
        Object(b).DrawGraphics();
    });
    const CanvasObject& camera = Object(b);
    const Group* ornaments = camera.OrnamentsIfAny();
    ASSERT_NE(ornaments, nullptr);
    // The ornaments are made only when there is something to show, so they have to be inserted
    // between two groups that are there already. Appended at the end, they would cover the
    // handles.
    EXPECT_EQ(camera.IndexOf(*ornaments), camera.IndexOf(camera.mainObjects) + 1);
    EXPECT_EQ(camera.IndexOf(camera.subObjects), camera.IndexOf(*ornaments) + 1);

    // The tilt group comes first although the badges were made earlier: the order of the children
    // is fixed by kind, not by time.
    ASSERT_EQ(ornaments->ChildCount(), 2);
    const auto& tilts = dynamic_cast<const Group&>(ornaments->ChildAt(0));
    const auto& badges = dynamic_cast<const Group&>(ornaments->ChildAt(1));
    EXPECT_THAT(tilts.Children<VectorImage>(), SizeIs(1));
    EXPECT_THAT(badges.Children<Bitmap>(), SizeIs(1)) << "the number beside the disc";
}

TEST_F(Cameras, TheMarkRowsMoveANumberBetweenCameras) {
    const QString a = PutCamera({-200, 150});
    const QString b = TrackTo(a, {0, 150});

    OpenMenuOf(a);
    KeepScreenshot("CameraMenu");
    EXPECT_THAT(Rows(), AllOf(Contains("4"), Not(Contains("5"))));
    // The cameras start with 1 and 2. Choosing 2 takes it from the other camera, 4 adds a free
    // number, and choosing 1, which this camera has already, takes it off. That leaves 2 and 4,
    // and the gap is allowed to stay.
    Choose("2");
    Choose("4");
    Choose("1");
    EXPECT_THAT(MarksOf(a), ElementsAre(2, 4));
    EXPECT_THAT(MarksOf(b), IsEmpty());
    // Both numbers now belong to one camera, so there is no move along the track to draw.
    EXPECT_EQ(ArrowStrokes(), 0);
    CloseMenu();

    OpenMenuOf(a);
    // The numbers on offer reach further than before, now that 4 is in use.
    EXPECT_THAT(Rows(), AllOf(Contains("9"), Not(Contains("10"))));
    Choose("None");
    EXPECT_THAT(MarksOf(a), IsEmpty());
}

TEST_F(Cameras, TwoTracksCannotBeJoinedButALoneCameraCanJoinOne) {
    const QString b = TrackTo(PutCamera({-300, 150}), {-100, 150});
    const QString d = TrackTo(PutCamera({-300, -150}), {0, -150});
    const QString lone = PutCamera({200, -150});
    const QString before = SceneXml();
    const int states = UndoStates();

    OpenMenuOf(b);
    Choose("Track To...");
    // The press and release are given one by one so that the message can be looked for right after
    // them. Refusing must leave both the scene and the undo history as they were.
    Press(OnStage(BodyOf(d)));
    Release(OnStage(BodyOf(d)));
    EXPECT_TRUE(Shows("Not Allowed"));
    EXPECT_EQ(SceneXml(), before);
    EXPECT_EQ(UndoStates(), states);

    Settle();
    TrackTo(lone, BodyOf(d));
    // In space the track grows from the joined camera out to the lone one, which becomes its far
    // end. In time the move runs the other way, so the lone camera gets 2 and the joined one goes
    // from 2 to 3.
    EXPECT_EQ(TheTrack().GetFirstToConstraint(), lone);
    EXPECT_THAT(MarksOf(lone), ElementsAre(2));
    EXPECT_THAT(MarksOf(d), ElementsAre(3));
}

TEST_F(Cameras, DeletingAnEndCameraMovesNoOtherCamera) {
    const QString a = PutCamera({-350, 200});
    const QString b = TrackTo(a, {-200, -150});
    const QString c = TrackTo(b, {200, -150});
    const QString d = TrackTo(c, {350, 200});
    // Section 1 lies between the second and third camera, so this rider stays on the track when
    // both outer sections are gone.
    const QString between = TrackTo(b, TheTrack().CalculateSegmentPercentPoint(1, 0.5));
    const QPointF stood = PositionOf(between);

    // The rider is compared with its first position after both deletions, so small shifts may not
    // add up to 1 or more.
    for (const QString& end : {d, a}) {
        Delete(end);
        EXPECT_THAT(PositionOf(b), IsAt(-200, -150));
        EXPECT_THAT(PositionOf(c), IsAt(200, -150));
        EXPECT_LT(QLineF(PositionOf(between), stood).length(), 1);
    }
    EXPECT_THAT(TheTrack().GetConstraints(), ElementsAre(b, c));
    // Two cameras hold points of the track, so one of the three points is held by no camera.
    EXPECT_THAT(TheTrack().PointPositions(), SizeIs(3));
}

// A rider is stored as a section and a share of it, and both can stop fitting when the curve bends
// or points are added. The test compares positions on the canvas, since those must hold while the
// stored numbers may change.
TEST_F(Cameras, RidersStayWhereTheyStoodWhenTheTrackBendsOrGainsAPoint) {
    const QString a = PutCamera({-300, 150});
    const QString b = TrackTo(a, {-100, 150});
    const QString c = TrackTo(b, {100, 150});
    const QString rider = TrackTo(b, {0, 150});
    const auto distanceMoved = [&](const QString& camera, QPointF stood) {
        return QLineF(PositionOf(camera), stood).length();
    };
    const QPointF riderStood = PositionOf(rider);
    const QPointF bStood = PositionOf(b);

    // Bent up from its end, and then from its start.
    const QString up = TrackTo(c, {150, -150});
    TrackTo(a, {-350, -150}, "Track From...");
    EXPECT_THAT(TheTrack().PointPositions().front(), IsAt(-350, -150));
    EXPECT_THAT(TheTrack().PointPositions().back(), IsAt(150, -150));
    // The third camera was the end of the track before it was extended, so its place is known from
    // the tap that made it.
    for (const auto& [camera, stood] : {std::pair{rider, riderStood}, {b, bStood}, {c, QPointF(100, 150)}})
        EXPECT_LT(distanceMoved(camera, stood), 0.5) << camera.toStdString();

    EXPECT_LT(distanceMoved(up, {150, -150}), 0.5);

    // A point held into the curve next to a rider's section.
    Do([&] { TheCanvas().DeleteAllContent(); });
    const QString start = PutCamera({-300, 150});
    const QString bend = TrackTo(start, {0, 150});
    TrackTo(bend, {100, -150});
    const QString onCurve = TrackTo(bend, TheTrack().CalculateSegmentPercentPoint(1, 0.5));
    const QPointF onCurveStood = PositionOf(onCurve);
    Select(NewestID("Track"));
    // The new point goes into section 0 and splits it, so the rider's section, 1 until now, moves
    // up by one while the curve beside it changes shape as well.
    const QPointF held = TheTrack().CalculateSegmentPercentPoint(0, 0.7);
    HoldCanvas(held);
    EXPECT_THAT(TheTrack().PointPositions(), Contains(IsAt(held.x(), held.y())));
    EXPECT_LT(distanceMoved(onCurve, onCurveStood), 0.5);
}

TEST_F(Cameras, ARiderTurnedByItsHandleStaysOnItsPlace) {
    // On a bend, where a place recomputed from the track would differ most.
    const QString start = PutCamera({-300, 150});
    const QString bend = TrackTo(start, {0, 150});
    TrackTo(bend, {100, -150});
    const QString rider = TrackTo(bend, TheTrack().CalculateSegmentPercentPoint(1, 0.5));
    const QPointF stood = PositionOf(rider);
    const QPointF handle = Object(rider).GetRotators().front()->LocalToGlobal({});
    const QPointF centre = Object(rider).LocalToGlobal({});
    Press(handle);
    // The factor 57.3 turns radians into the degrees that fromPolar expects. The pointer moves on
    // a circle of radius 60 around the camera, so only the direction changes.
    for (const double angle : {0.3, 1.0, 2.0, 3.0})
        Doc().app.PointerMove(centre + QLineF::fromPolar(60, angle * 57.3).p2());
    Release(centre + QPointF(-60, 0));
    // No margin is given here, unlike in the tests where the track itself changes: turning is no
    // reason to place the rider anew.
    EXPECT_EQ(PositionOf(rider), stood);
    EXPECT_NE(Object(rider).GetSpecificAngle(0), -pi / 2);
}

TEST_F(Cameras, TheArrowOfAMoveKeepsOutOfTheViewOfItsCameraAsThatTurns) {
    const QString from = PutCamera({-200, 150});
    TrackTo(from, {200, 150});
    const auto side = [this] {
        // Positive when the arrows lie beneath the track and negative when above it, as y grows
        // downwards.
        return TheTrack().MoveArrows().boundingRect().center().y() - TheTrack().LinePoints().front().y();
    };
    EXPECT_GT(side(), 0) << "beneath a camera that faces up";

    // Laying the track left the new camera selected, so the first one is selected again before its
    // handle is pressed.
    Do([&] { TheCanvas().SelectObject(&Object(from)); });
    const QPointF centre = Object(from).LocalToGlobal({});
    Press(Object(from).GetRotators().front()->LocalToGlobal({}));
    for (const double angle : {-1.0, 0.0, 1.0})
        Doc().app.PointerMove(centre + QLineF::fromPolar(60, angle * 57.3).p2());
    // The release is straight beneath the centre, which makes the angle a quarter turn, pi / 2.
    Release(centre + QPointF(0, 60));
    ASSERT_NEAR(Object(from).GetSpecificAngle(0), pi / 2, 0.1);
    EXPECT_LT(side(), 0) << "above it once it faces down";
    // The turned object is the camera, yet the track's arrows have to change sides with it. A full
    // redraw that alters no pixel shows that nothing stale was left on the screen.
    EXPECT_EQ(ChangedByDrawingEverything(QRectF(OnStage({-300, 50}), OnStage({300, 250})).toRect()), 0);
}

// Arrows may be computed before a track is drawn, and a change in between must make the track drop
// them. Each change is run with and without that preparation, and both runs must end with the same
// paths.
TEST_F(Cameras, ArrowsLaidOutAheadAreDroppedWhereTheirMovesOrCurveChangeBeforeTheTrackIsDrawn) {
    struct Ids {
        QString a, b;
    };
    const std::vector<std::pair<const char*, std::function<void(const Ids&)>>> changes{
        {"nothing", [](const Ids&) {}},
        {"a mark goes to another camera",
         [&](const Ids& ids) { The<Camera>(ids.a).AssignInsertStopMark(3); }},
        {"a rider leaves", [&](const Ids& ids) { Object(ids.b).SetSnapPath({}); }},
        {"the curve bends", [&](const Ids&) { TheTrack().PointAt(0).SetPosition(QPointF(-200, 100)); }},
    };
    // Enough tracks that they are laid out in several parts, on several threads; the changes go to the last.
    constexpr int trackCount = 12;
    // Builds the whole scene afresh for each run, so the two runs differ only in the preparation.
    // The track pointers are good only until the next run deletes all content.
    const auto arrowsAfter = [&](const std::function<void(const Ids&)>& change, bool laidOutAhead) {
        Do([&] { TheCanvas().DeleteAllContent(); });
        std::vector<Track*> tracks;
        QStringList riders;
        Ids ids;
        // The rows count down from 11 to 0, so y runs from -290 to 150. After the loop the ids
        // belong to the last track made, which is also the one that TheTrack() finds when a change
        // uses it.
        for (int row = trackCount - 1; row >= 0; --row) {
            const double y = 150 - 40.0 * row;
            ids.a = PutCamera({-200, y});
            ids.b = TrackTo(ids.a, {0, y});
            TrackTo(ids.b, {200, y});
            tracks.push_back(&TheTrack());
            riders << ids.b;
        }
        // Preparing, changing and drawing share one step, so that no drawing in between can use up
        // the prepared arrows before the change.
        Do([&] {
            // The arrows as drawn no longer fit, as after a load.
            for (const QString& rider : riders)
                Object(rider).snapPercent = 0.25;
            if (laidOutAhead)
                Track::PrepareArrows(tracks);
            change(ids);
            for (Track* track : tracks)
                track->DrawGraphics();
        });
        std::vector<QPainterPath> arrows;
        for (const Track* track : tracks)
            arrows.push_back(track->MoveArrows());
        return arrows;
    };
    for (const auto& [what, change] : changes)
        EXPECT_EQ(arrowsAfter(change, true), arrowsAfter(change, false)) << what;
}

TEST_F(Cameras, MarksStayUniqueAndWithoutGapsOverManyEdits) {
    // A fixed seed repeats the same edits on each run of a build, so the edit number in a failure
    // can be reached again.
    std::mt19937 random(7);
    const auto anyCamera = [&] {
        const auto cameras = ObjectsOfKind("Camera");
        return cameras[random() % cameras.size()]->UniqueID();
    };
    Do([&] { TheCanvas().DeleteAllContent(); });
    TrackTo(PutCamera({0, 0}), {120, 0});

    for (int edit = 0; edit < 60; ++edit) {
        const QString camera = anyCamera();
        const size_t count = ObjectsOfKind("Camera").size();
        const QPointF ground(static_cast<int>(random() % 700) - 350, static_cast<int>(random() % 500) - 250);
        Do([&] { TheCanvas().SelectObject(&Object(camera)); });
        // The chance of deleting grows with the cameras: none at 2, one in eight at 3, four in
        // eight at 6, and certain at 10. The scene thus keeps at least two cameras, enough for its
        // one track, and stops growing at 10.
        if (count > 2 && random() % 8 < count - 2)
            Delete(camera);
        else
            TrackTo(camera, random() % 2 ? ground : BodyOf(anyCamera()),
                    random() % 2 ? "Track To..." : "Track From...");

        std::vector<int> marks;
        for (const CanvasObject* each : ObjectsOfKind("Camera"))
            std::ranges::copy(MarksOf(each->UniqueID()), std::back_inserter(marks));
        // The marks of all cameras taken together must be exactly 1 to n. A duplicate or a gap
        // makes the two lists differ, whichever camera has the number.
        std::vector<int> expected(marks.size());
        std::iota(expected.begin(), expected.end(), 1);
        ASSERT_THAT(marks, UnorderedElementsAreArray(expected)) << "after edit " << edit;
        ASSERT_THAT(ObjectsOfKind("Track"), SizeIs(1));
    }
}

// The cameras of one track share a shot, and a version belongs to the shot of its camera. Leaving
// the track splits the shot only if versions remain on both sides; coming back joins them again.
TEST_F(Cameras, VersionsFollowTheirCameraOutOfAndIntoAShot) {
    const QString a = PutCamera({-300, 150});
    const QString b = TrackTo(a, {0, 150});
    TrackTo(b, {300, 150});
    const QString first = AddVersion(b);
    const QString second = AddVersion(b);

    DragTo(b, {0, -200});
    EXPECT_EQ(ShotCount(), 1) << "the whole shot left with its camera";
    DragTo(b, {0, 150});
    EXPECT_EQ(Object(b).SnapPath(), TheTrack().UniqueID());

    // Now a camera that stays on the track has a version too, so dragging the other one away
    // leaves two shots instead of one.
    const QString third = AddVersion(a);
    DragTo(b, {0, -200});
    EXPECT_EQ(ShotOf(first), ShotOf(second));
    EXPECT_NE(ShotOf(first), ShotOf(third));
    DragTo(b, {0, 150});
    EXPECT_EQ(ShotCount(), 1);

    const QString shot = ShotOf(third);
    // This place on the track is clear of the cameras at x = 0 and 300, so the menu that opens is
    // the track's own.
    OpenMenuAt({180, 150});
    EXPECT_THAT(Rows(), ElementsAre("Add Control-Point", "Move Segments", "Delete", "Soft Curve"));
    Choose("Delete");
    EXPECT_EQ(ShotOf(third), shot);
    EXPECT_NE(ShotOf(first), shot);
    EXPECT_EQ(The<ShotVersion>(second).versionNumber, 1);
    EXPECT_THAT(PositionOf(b), IsAt(0, 150));
}

TEST_F(Cameras, UndoAndRedoOfARiderLeavingItsTrackDrawItsArrowsAsDrawingEverythingWould) {
    // A track stays as it is in the file when a rider leaves or joins it, and is drawn anew all the same.
    const QString a = PutCamera({-200, 150});
    const QString b = TrackTo(a, {0, 150});
    TrackTo(b, {200, 150});
    PutCamera({-200, -150});
    // Paints what is due first, so that the comparisons below concern only the drag and its
    // undoing.
    TheHost().PaintFrames();
    DragTo(b, {0, -50});
    ASSERT_TRUE(Object(b).SnapPath().isEmpty());

    const QRect diagram = QRectF(OnStage({-300, -250}), OnStage({300, 250})).toRect();
    // The second round starts from a redone state, which the first one did not.
    for (int round = 0; round < 2; ++round) {
        PressUndo();
        ASSERT_EQ(Object(b).SnapPath(), TheTrack().UniqueID());
        EXPECT_EQ(ChangedByDrawingEverything(diagram), 0) << "back on its track";
        PressRedo();
        ASSERT_TRUE(Object(b).SnapPath().isEmpty());
        EXPECT_EQ(ChangedByDrawingEverything(diagram), 0) << "off its track again";
    }
}

TEST_F(Cameras, ACancelledVersionLeavesNoTrace) {
    // The count is taken before the prompt opens, so a state recorded on opening would show up as
    // well.
    const QString camera = PutCamera({0, 150});
    const int states = UndoStates();
    OpenMenuOf(camera);
    Choose("Shot Description...");
    Choose("Cancel");

    EXPECT_THAT(ObjectsOfKind("ShotVersion"), IsEmpty());
    EXPECT_EQ(UndoStates(), states);
}

TEST_F(Cameras, ACameraIsRecoloredDuplicatedAndGivenAStoryboardBehindIt) {
    const QString camera = PutCamera({0, -200});
    // Gives the camera one more angle than PutCamera did; the copy is expected to have a single
    // rotator.
    Do([&] { Object(camera).AddAngle(0); });
    OpenMenuOf(camera);
    Choose("Edit Color/Type...");
    Choose("Purple");
    OpenMenuOf(camera);
    Choose("Duplicate");

    const CanvasObject& copy = Object(NewestID("Camera"));
    EXPECT_THAT(copy.Position(), IsAt(50, -200));
    EXPECT_EQ(copy.ColorIndex(), 3);
    EXPECT_THAT(copy.GetRotators(), SizeIs(1));

    Do([&] {
        const Storyboard& frame = The<Camera>(camera).MakeCameraStoryboard();
        // The camera at y = -200 faces up, so 180 further down is behind it.
        EXPECT_THAT(frame.Position(), IsAt(0, -20));
        EXPECT_EQ(The<Camera>(camera).GetNearestStoryboard({}), &frame);
    });
}

TEST_F(Cameras, TheStoryboardRowsShowTheCameraMenusIconSizes) {
    const QString camera = PutCamera({0, -200});
    const auto iconScales = [&] {
        OpenMenuOf(camera);
        std::vector<std::pair<QString, double>> found;
        for (const NormalMenuItem* row : Dialog().Items<NormalMenuItem>()) {
            const auto* artwork = std::get_if<Artwork>(&row->icon.picture);
            // Rows with a centred icon are listed by the icon's name and the others by their
            // title. The result therefore shows both the scale and which layout was used.
            for (const char* name : {"MenuTakePicture", "MenuOpenFolder"}) {
                if (artwork && *artwork == Artwork::Icon(name))
                    found.emplace_back(row->iconCenter ? name : row->Title(), row->icon.scale);
            }
        }
        PressKey(Qt::Key_Back);
        return found;
    };
    using Scales = std::vector<std::pair<QString, double>>;
    Doc().cameraModule->cameraAvailable = true;
    EXPECT_EQ(iconScales(), (Scales{{"MenuTakePicture", 0.9}, {"MenuOpenFolder", 0.85}}));
    // Without a camera the picture row is gone, and the folder icon moves to a titled row at a
    // smaller scale.
    Doc().cameraModule->cameraAvailable = false;
    EXPECT_EQ(iconScales(), (Scales{{"Import Image...", 0.65}}));
}

TEST_F(Cameras, DamagedCamerasAndTracksStayUsable) {
    const QString a = PutCamera({-200, 150});
    const QString b = TrackTo(a, {0, 150});
    const QString c = TrackTo(b, {200, 150});
    // Damages four things at once: a camera without its handles, marks that are no marks, a rider
    // on a section that does not exist, and a track that has lost the camera at its end.
    Reload([](XmlNode canvas) {
        const std::vector<XmlNode> cameras = canvas.Children("Camera");
        XmlNode(cameras[0]).Remove("SubObjects");
        // Only 1 survives: the negative, huge, non-numeric and empty entries are dropped, and the
        // second 1 is a duplicate.
        XmlNode(cameras[0]).Set("stopMarks", "-4,1,2000000000,1e300,x,,1");
        XmlNode(cameras[1]).Set("snapSection", 900);
        canvas.Child("Track").Set("toConstraints", "");
    });
    EXPECT_THAT(MarksOf(a), ElementsAre(1));
    EXPECT_THAT(Object(a).GetRotators(), SizeIs(1));

    const QString d = TrackTo(a, {300, -50});
    EXPECT_EQ(TheTrack().GetFirstToConstraint(), d);
    // The rider with the impossible section must still lie on the track, so its height equals that
    // of the nearest place on the curve.
    EXPECT_DOUBLE_EQ(PositionOf(b).y(), TheTrack().Geometry().FindNearest(PositionOf(b)).place.point.y());
}

// Builds one crowded scene for a screenshot and then uses it for a second check, that drawing an
// unchanged object again asks for no repaint.
TEST_F(Cameras, ACoveredDialogueSceneIsDrawnAndThenLeftAlone) {
    PutPath<Wall>({{-400, 80}, {-400, -240}, {400, -240}, {400, 80}});
    OpenMenuOf("firstcharacter");
    Choose("Axis Line To...");
    TapCanvas(PositionOf("secondcharacter"));
    TapCanvas({-330, -200});
    OpenMenuOf("secondcharacter");
    Choose("Walk From...");
    TapCanvas({320, -170});
    TapCanvas({200, -87});
    HoldCanvas({200, -87});
    DragCanvas({200, -87}, {170, -140});
    OpenMenuOf("firstcharacter");
    Choose("Add Label...");
    Type("ANNA");
    Choose("OK");
    DragTo(NewestID("Caption"), {-200, -140});

    const QString a = PutCamera({-260, 140});
    const QString b = TrackTo(a, {0, 230});
    const QString c = TrackTo(b, {260, 140});
    // Sends the move back to the middle camera, so the picture also has a camera with two marks.
    TrackTo(c, BodyOf(b));
    Do([&] {
        // The angles are set behind the objects' backs, so everything is drawn once afterwards.
        // The values -0.5 and pi + 0.5 mirror each other, turning the outer cameras inwards.
        Object(a).FirstRotator()->angle = -0.5;
        Object(c).FirstRotator()->angle = pi + 0.5;
        Object(c).AddAngle(-1.3);
        dynamic_cast<RotatorCamera&>(*Object(b).FirstRotator()).tiltUp = true;
        TheCanvas().DrawAllObjects();
    });
    AddVersion(a, "Master");
    TapCanvas({-330, -200});
    KeepScreenshot("DialogueScene", 2);

    const QPoint onTrack = OnStage(TheTrack().CalculatePercentPoint(0.25)).toPoint();
    EXPECT_LT(qGray(Screenshot().pixel(onTrack)), 30);
    // Throws away the areas still waiting to be repainted, as they would be blamed on the first
    // kind in the loop.
    Doc().app.TakeDamage();
    Do([&] {
        for (const char* kind : {"Camera", "Track", "WalkArrow", "AxisLine", "Wall", "Caption"}) {
            for (CanvasObject* object : ObjectsOfKind(kind))
                object->DrawGraphics();
            EXPECT_TRUE(Doc().app.TakeDamage().isEmpty()) << kind << " repaints without a change";
        }
    });
}
