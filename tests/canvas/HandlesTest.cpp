/*
 * Drives the handles of a selected object with pointer gestures and checks the turn, scale and
 * position that result. A test arranges a scene, selects an object, since handles show only then,
 * and finds a handle's stage point from the object itself shortly before pressing it, because the
 * handle moves along with the object. DragScalePoint does this for the scale handle, whose control
 * points are picked by index. Positions are expected in canvas units, while handles are dragged in
 * stage pixels, so the zoom comes in between.
 */
#include "canvas/Diagram.h"
#include "objects/IsAt.h"

#include "Objects/LineBasedObject.h"
#include "Platform/Display/Stage.h"
#include "SubObjects/ControlPoint.h"
#include "SubObjects/RotatorCamera.h"
#include "SubObjects/Scaler.h"

using namespace testing;
using namespace Xml;

namespace {

class Handles : public Diagram {
protected:
    // Indexes into the control points of the scaler: dragging the first changes the X scale alone,
    // dragging the second changes both scales by one factor.
    static constexpr int frontEdge = 0;
    static constexpr int corner = 5;

    /// Drags a point of the scale handle to a multiple of its distance from the centre.
    void DragScalePoint(const QString& id, int index, double factor) {
        const Scaler& scaler = *Object(id).scaler;
        const QPointF point = scaler.CalculateControlPoints().at(index);
        // Both stage points are worked out before the drag begins, so the factor counts from the
        // size the object had then.
        Drag(scaler.LocalToGlobal(point), scaler.LocalToGlobal(point * factor));
    }

    QPointF ScaleOf(const QString& id) const { return {Object(id).objectScaleX, Object(id).objectScaleY}; }
};

QString Scaled(double x, double y) {
    return Field("scalable", "true") + Field("objectScaleX", QString::number(x)) +
           Field("objectScaleY", QString::number(y));
}

} // namespace

TEST_F(Handles, ShowExactlyWhileTheirObjectIsSelected) {
    const QStringList ids{"actor", "cam", "walk", "chair"};
    Arrange({Actor("actor", {0, 0}), Cam("cam", {300, 0}), Path("WalkArrow", "walk", {-200, 200, 200, 200}),
             Piece("GenericProp", "chair", "CHAIR", {0, -200})});
    const auto showing = [this](const QString& id) {
        std::vector<bool> shown;
        for (const SubObject* handle : Object(id).Handles())
            shown.push_back(handle->IsShowing());
        return shown;
    };
    for (const QString& selected : ids) {
        Select(selected);
        for (const QString& id : ids) {
            // Each accepts an empty list, so the first matcher is what proves that there are
            // handles at all.
            EXPECT_THAT(showing(id), AllOf(Not(IsEmpty()), Each(id == selected)))
                << id.toStdString() << " with " << selected.toStdString() << " selected";
        }
    }
}

TEST_F(Handles, DraggingATurnAimsItAtThePointerInOneUndoState) {
    Arrange({Actor("actor", {0, 0})});
    Select("actor");
    // Stage y grows downwards, so straight up is -pi/2. The handle's point is asked for again in
    // each round, as the last turn moved it.
    for (const auto& [target, angle] :
         {std::pair{QPointF(0, -150), -pi / 2}, {{-150, 0}, pi}, {{0, 150}, pi / 2}}) {
        const int states = UndoStates();
        Drag(TurnHandleOf("actor"), OnStage(target));
        EXPECT_NEAR(AngleOf("actor"), angle, 1e-9);
        EXPECT_EQ(UndoStates(), states + 1);
    }
    EXPECT_EQ(Object("actor").Position(), QPointF(0, 0));
}

TEST_F(Handles, TheTurnMenuOffersWhatTheTurnsAllow) {
    Arrange({Actor("actor", {0, 0})});
    Select("actor");
    const auto rowsOfTurn = [&](int turn) {
        // An open dialog is dismissed first, so that the tap reaches the handle.
        if (Doc().currentDialog) {
            PressKey(Qt::Key_Back);
            Settle();
        }
        Tap(TurnHandleOf("actor", turn));
        return Rows();
    };

    EXPECT_THAT(rowsOfTurn(0), ElementsAre("Insert Turn Before", "Insert Turn After"));
    EXPECT_FALSE(Shows("Settings"));
    Choose("Insert Turn After");
    EXPECT_THAT(rowsOfTurn(0), ElementsAre(_, _, "Delete Turn", "Hide Turn", "Turn Back Again"));
    Choose("Hide Turn");
    EXPECT_EQ(DialogTitle(), "Edit Turn");
    EXPECT_THAT(rowsOfTurn(1), SizeIs(2)) << "the only turn that shows can be neither hidden nor deleted";

    // Two turns exist here; inserting after turns 1, 2 and 3 makes five, so index 4 is the last
    // one and offers no insert rows.
    for (int last = 1; last < 4; ++last) {
        rowsOfTurn(last);
        Choose("Insert Turn After");
    }
    EXPECT_THAT(rowsOfTurn(4), ElementsAre("Delete Turn", "Hide Turn"));
    Choose("Delete Turn");
    EXPECT_THAT(Object("actor").GetRotators(), SizeIs(4));
    PressUndo();
    EXPECT_THAT(Object("actor").GetRotators(), SizeIs(5));
}

TEST_F(Handles, ACameraTurnKeepsItsTiltAndIDThroughUndo) {
    Arrange({Cam("camera", {0, 0})});
    Select("camera");
    const QString turnID = Object("camera").FirstRotator()->UniqueID();
    Tap(TurnHandleOf("camera"));
    Choose("Tilt Down");
    PressKey(Qt::Key_Back);
    PressKey(Qt::Key_Delete);
    PressUndo();

    const auto& turn = dynamic_cast<RotatorCamera&>(*Object("camera").FirstRotator());
    EXPECT_EQ(turn.UniqueID(), turnID);
    EXPECT_TRUE(turn.tiltDown);
    EXPECT_FALSE(turn.tiltUp);
}

TEST_F(Handles, AFarZoomedOutCameraMovesByItsBodyAndTurnsWhereItStands) {
    for (const double zoom : {1.0, 0.5, 0.25, 0.15, 0.096}) {
        Arrange({Cam("camera", {0, 0})});
        ResetView(zoom);
        Select("camera");
        const QPointF body = OnStage({0, 0});
        Drag(body, body + QPointF(30, 0));
        // At zoom 0.25 the 30 stage pixels are 120 canvas units.
        EXPECT_THAT(Object("camera").Position(), IsAt(30 / zoom, 0)) << zoom;

        // The pointer runs ahead of the frames, and past the body.
        const QPointF stood = Object("camera").Position();
        const QPointF handle = TurnHandleOf("camera");
        Press(handle);
        for (const QPointF step : {QPointF(0, 8), QPointF(-6, 20), QPointF(-12, 40)})
            Doc().app.PointerMove(handle + step);
        StepFrames();
        for (const QPointF step : {QPointF(-30, 60), QPointF(-60, 90)})
            Doc().app.PointerMove(handle + step);
        Release(handle + QPointF(-60, 90));
        EXPECT_EQ(Object("camera").Position(), stood) << zoom;
        // The aim is measured from the body, now 30 pixels to the right of where it was first
        // pressed, to the release point.
        EXPECT_NEAR(AngleOf("camera"),
                    std::atan2(handle.y() + 90 - body.y(), handle.x() - 60 - body.x() - 30), 1e-6)
            << zoom;
    }
}

TEST_F(Handles, SnapTurnsAPropToTheNearestEighth) {
    // A half step rounds up, from pi/8 to pi/4. The angle -0.1 comes out as 2 pi, not 0, and 2 pi
    // + 3 first drops its full turn, then goes from 3 to pi.
    for (const auto& [angle, snapped] :
         {std::pair{0.3, 0.0}, {pi / 8, pi / 4}, {-0.1, 2 * pi}, {2 * pi + 3, pi}}) {
        Arrange({Thing("GenericProp", "chair", {},
                       Field("objectKey", "CHAIR") + Field("SubObjects", Turn("RotatorObject", angle)))});
        Select("chair");
        Tap(TurnHandleOf("chair"));
        Choose("Snap");
        EXPECT_DOUBLE_EQ(AngleOf("chair"), snapped) << angle;
    }
}

TEST_F(Handles, ALightThatWasAimedOnItsRailKeepsItsAimWhenTheRailMoves) {
    Arrange({Path("SpeedRail", "rail", {-200, 0, 200, 0}),
             Piece("GenericLight", "light", "FRESNELLARGE", {0, 150})});
    Select("light");
    DragCanvas({0, 150}, {0, 0});
    ASSERT_EQ(Object("light").SnapAxis(), "rail");
    Drag(TurnHandleOf("light"), OnStage({0, 300}));

    // The rail is taken hold of 120 units left of the light, so that the press does not land on
    // the light.
    TapCanvas({-120, 0});
    DragCanvas({-120, 0}, {-120, -100});
    EXPECT_LT(Object("light").Y(), 100);
    EXPECT_NEAR(AngleOf("light"), pi / 2, 1e-6);
}

TEST_F(Handles, EdgesStretchAndCornersKeepTheProportions) {
    Arrange({Piece("GenericProp", "chair", "CHAIR", {0, 0}, Scaled(3, 2))});
    Select("chair");
    // From 3 by 2, the corner gives 4.5 by 3. The edge then asks for 9 and is held at 5; factor 0
    // is held at 0.1, and Y stays 3 both times.
    DragScalePoint("chair", corner, 1.5);
    EXPECT_THAT(ScaleOf("chair"), IsNear(QPointF(4.5, 3)));
    DragScalePoint("chair", frontEdge, 2);
    EXPECT_THAT(ScaleOf("chair"), IsNear(QPointF(5, 3)));
    DragScalePoint("chair", frontEdge, 0);
    EXPECT_THAT(ScaleOf("chair"), IsNear(QPointF(0.1, 3)));
}

TEST_F(Handles, AStoryboardScalesInStepsUpToItsFullSize) {
    Arrange({Thing("Storyboard", "frame", {0, 0}, Scaled(0.25, 0.25))});
    Select("frame");
    // 0.25 times this factor asks for 0.37, which lands on the step 0.35; from there 3.2 asks for
    // 1.12 and stops at 1.
    DragScalePoint("frame", corner, 0.37 / 0.25);
    EXPECT_DOUBLE_EQ(Object("frame").objectScaleX, 0.35);
    DragScalePoint("frame", corner, 3.2);
    EXPECT_EQ(ScaleOf("frame"), QPointF(1, 1));
}

TEST_F(Handles, OnlyTheOfferedScalePointsCanBeGrabbed) {
    Arrange({Piece("GenericLight", "light", "FRESNELLARGE", {0, 0}, Scaled(4, 4))});
    Select("light");
    Scaler& scaler = *Object("light").scaler;
    const auto canGrab = [&](int index) {
        return scaler.HitTest(scaler.LocalToGlobal(scaler.CalculateControlPoints().at(index)));
    };
    EXPECT_TRUE(canGrab(corner));
    EXPECT_FALSE(canGrab(frontEdge));

    Object("light").scalable = false;
    Do([&] { Object("light").DrawGraphics(); });
    EXPECT_FALSE(canGrab(corner));
    EXPECT_TRUE(scaler.ContentBounds().isEmpty());
}

TEST_F(Handles, ScalingAnObjectWithoutExtentChangesNothing) {
    Arrange({Piece("GenericProp", "unknown", "NOT IN THE CATALOGUE", {0, 0})});
    Scaler& scaler = *Object("unknown").scaler;
    Do([&] {
        // The press is at the object's own centre. A failed ASSERT leaves just this lambda, which
        // skips the Move but not the check below.
        ASSERT_TRUE(scaler.HitTest(OnStage({0, 0})));
        scaler.Move(OnStage({0, 0}), {});
    });
    EXPECT_EQ(ScaleOf("unknown"), QPointF(1, 1));
}

TEST_F(Handles, AControlPointKeepsToTheGridWhileItsPathDoes) {
    Arrange({Path("Wall", "wall", {-200, 0, 200, 0})});
    auto& wall = dynamic_cast<LineBasedObject&>(Object("wall"));
    TapCanvas({0, 0});

    wall.grid = true;
    // 37 and 61 go to 40 and 80, the nearest multiples of 40. With the grid off, the point stays
    // where it is dropped.
    DragCanvas({200, 0}, {37, 61});
    EXPECT_EQ(wall.PointAt(1).Position(), QPointF(40, 80));
    wall.grid = false;
    DragCanvas({40, 80}, {137, 61});
    EXPECT_EQ(wall.PointAt(1).Position(), QPointF(137, 61));
}
