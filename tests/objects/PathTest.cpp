/*
 * Works walk arrows, walls, axis lines and speed rails the way a user does, with taps, holds,
 * drags and menus on a whole diagram. The helpers inherited from Staging put objects on the canvas
 * as single undo steps, and the tests then compare control points and the positions of bound
 * objects. Selection carries over from one gesture to the next: a path is mostly tapped first, and
 * the hold or drag that follows acts on it.
 */
#include "Core/SceneLimits.h"
#include "Core/ScreenInteraction.h"
#include "Objects/AxisLine.h"
#include "Objects/Camera.h"
#include "Objects/CatalogueEntry.h"
#include "Objects/Character.h"
#include "Objects/SpeedRail.h"
#include "Objects/VirtualLine.h"
#include "Objects/WalkArrow.h"
#include "Objects/Wall.h"
#include "objects/Staging.h"

using namespace testing;

namespace {

// The ids of the two characters that a scene starts with. Red stands at (-75, 0) and blue at (75,
// 0), which the expected points below build on.
const QString red = "firstcharacter";
const QString blue = "secondcharacter";

class Paths : public Staging {
protected:
    std::vector<QPointF> PointsOf(const QString& id) const {
        return The<LineBasedObject>(id).PointPositions();
    }

    /// Gives the arrow's id.
    QString WalkTo(const QString& character, QPointF point) {
        OpenMenuOf(character);
        Choose("Walk To...");
        TapCanvas(point);
        return NewestID("WalkArrow");
    }

    /// A red character dropped onto a red arrow.
    QString PutRider(QPointF point) {
        // The rider is made away from the arrow, so that it is the drop that binds it.
        const QString id = Put<Character>([](Character& rider) {
            rider.SetPosition(0, -250);
            rider.AddAngle(0);
        });
        DragTo(id, point);
        return id;
    }
};

} // namespace

TEST_F(Paths, AWalkArrowKeepsClearOfItsCharactersAndGoesWithThem) {
    DragTo(blue, {75, -200});
    DragTo(red, {0, 0});
    const QString arrow = WalkTo(red, {200, 0});
    // The arrow runs from the centre of red to that of the new character at (200, 0). It stays 32
    // clear of a character at a plain end and 40 at an end with a head, hence 200 - 40 = 160.
    EXPECT_THAT(PointsOf(arrow), ElementsAre(IsAt(32, 0), IsAt(160, 0)));

    OpenMenuAt({100, 0});
    EXPECT_THAT(Rows(), ElementsAre("Add Control-Point", "Move Segments", "Delete", "Start Arrowhead",
                                    "End Arrowhead"));
    Choose("Start Arrowhead");
    Choose("End Arrowhead");
    CloseMenu();
    // The head has changed ends, and the two gaps with it: 0 + 40 and 200 - 32.
    EXPECT_THAT(PointsOf(arrow), ElementsAre(IsAt(40, 0), IsAt(168, 0)));

    DragTo(NewestID("Character"), {0, 80});
    // With the centres 80 apart, gaps of 40 and 32 would leave a line from 40 to 48. It is kept 20
    // long about the same middle, 44, and so reaches into the gaps.
    EXPECT_THAT(PointsOf(arrow), ElementsAre(IsAt(0, 34), IsAt(0, 54)));

    // Deleting the character takes its arrow along, and a single undo has to bring both back with
    // nothing changed.
    const QString before = SceneXml();
    OpenMenuOf(red);
    Choose("Delete");
    EXPECT_THAT(ObjectsOfKind("WalkArrow"), IsEmpty());
    PressUndo();
    EXPECT_EQ(SceneXml(), before);
}

TEST_F(Paths, DraggingAnEndFreesItAndDroppingItOnACharacterBindsItInThatColor) {
    const QString id = WalkTo(red, {-75, 200});
    // Selects the arrow by its middle, so that the next drag takes hold of its end at (-75, 160).
    TapCanvas({-75, 100});

    DragCanvas({-75, 160}, {100, 150});
    EXPECT_THAT(The<WalkArrow>(id).ToConstraints(), IsEmpty());
    EXPECT_THAT(The<WalkArrow>(id).GetLineEnd(), IsAt(100, 150));

    DragCanvas({100, 150}, PositionOf(blue));
    EXPECT_THAT(The<WalkArrow>(id).ToConstraints(), ElementsAre(blue));
    // Bound at both ends again, the arrow gets its gaps back: -75 + 32 and 75 - 40.
    EXPECT_THAT(PointsOf(id), ElementsAre(IsAt(-43, 0), IsAt(35, 0)));
    EXPECT_EQ(Object(id).GetName(), "Blue Walk Arrow");

    DragCanvas({-43, 0}, PositionOf(blue));
    EXPECT_THAT(The<WalkArrow>(id).FromConstraints(), IsEmpty()) << "both ends on one character";
}

TEST_F(Paths, RidersStayWhereTheyStoodWhenControlPointsComeAndGo) {
    const QString arrow = PutPath<WalkArrow>({{-300, 150}, {300, 150}});
    const QString left = PutRider({-150, 150});
    const QString right = PutRider({150, 150});
    const auto expectUnmoved = [&] {
        EXPECT_THAT(PositionOf(left), IsAt(-150, 150));
        EXPECT_THAT(PositionOf(right), IsAt(150, 150));
    };

    // The tap selects the arrow. A hold on a selected line then adds a control point, and a hold
    // on a control point removes it.
    TapCanvas({0, 150});
    HoldCanvas({0, 150});
    HoldCanvas({-230, 150});
    EXPECT_THAT(PointsOf(arrow), ElementsAre(IsAt(-300, 150), IsAt(-230, 150), IsAt(0, 150), IsAt(300, 150)));
    // Two new points lie before this rider, so its section number goes from 0 to 2 while its place
    // stays the same.
    EXPECT_EQ(Object(right).snapSection, 2);
    expectUnmoved();

    HoldCanvas({-230, 150});
    EXPECT_THAT(PointsOf(arrow), SizeIs(3));
    expectUnmoved();

    // The section under the right rider goes; it steps to the nearest place that is left.
    HoldCanvas({300, 150});
    EXPECT_THAT(PositionOf(left), IsAt(-150, 150));
    EXPECT_THAT(PositionOf(right), IsAt(0, 150));

    // A path keeps at least two points, so this hold removes nothing.
    HoldCanvas({-300, 150});
    EXPECT_THAT(PointsOf(arrow), SizeIs(2));

    // Taken between its points, the line moves as a whole, and the rider goes the same 50 down.
    DragCanvas({-230, 150}, {-230, 200});
    EXPECT_THAT(PositionOf(left), IsAt(-150, 200));
}

TEST_F(Paths, ATouchCountsNearTheLineAndNearItsEnds) {
    // A touch counts at 10 from the line but not at 20. LastHit describes the last touch that was
    // found, so it is read after a successful search.
    auto& wall = The<Wall>(PutPath<Wall>({{0, 120}, {200, 120}}));

    EXPECT_FALSE(wall.FindNearestLinePoint({50, 140}));
    ASSERT_TRUE(wall.FindNearestLinePoint({50, 130}));
    EXPECT_DOUBLE_EQ(wall.LastHit().pathFraction, 0.25);
    ASSERT_TRUE(wall.FindNearestLinePoint({210, 120}));
    // A touch beyond the end is held just short of 1.
    EXPECT_DOUBLE_EQ(wall.LastHit().sectionFraction, 0.999);
    EXPECT_DOUBLE_EQ(wall.LastHit().pathFraction, 0.999);
}

TEST_F(Paths, AWallGrowsByExtrudingOnlyAsFarAsASceneFileMayHoldItsPoints) {
    // Every point but the first two is stacked far from the long first section, where the menu opens.
    for (const qsizetype count : {SceneLimits::pathPoints - 2, SceneLimits::pathPoints - 1}) {
        SCOPED_TRACE(count);
        std::vector<QPointF> points{{-200, -120}, {200, -120}};
        while (std::ssize(points) < count)
            points.emplace_back(200, 120);
        const QString wall = PutPath<Wall>(points);
        OpenMenuAt({0, -120});
        const bool offered = Rows().contains("Extrude");
        // Extruding adds two points. From two below the limit it arrives exactly at the limit;
        // from one below it would pass it, and the row is missing.
        EXPECT_EQ(offered, count + 2 <= SceneLimits::pathPoints);
        if (offered) {
            Choose("Extrude");
            EXPECT_THAT(PointsOf(wall), SizeIs(SceneLimits::pathPoints));
        }
        // Clears the canvas, so that the wall of the next round is the one the menu opens on.
        Arrange({});
    }
}

TEST_F(Paths, AWallIsExtrudedAndTheNewSegmentDraggedOutOnTheGrid) {
    const QString wall = PutPath<Wall>({{-200, -120}, {200, -120}, {200, 120}});
    OpenMenuAt({0, -120});
    KeepScreenshot("WallMenu");
    Choose("Extrude");
    // The tapped section moves out by 40, and its old ends stay as the feet of two new sections.
    EXPECT_THAT(PointsOf(wall), ElementsAre(IsAt(-200, -120), IsAt(-200, -160), IsAt(200, -160),
                                            IsAt(200, -120), IsAt(200, 120)));
    EXPECT_TRUE(Shows("Select/Move Segments..."));

    DragCanvas({0, -160}, {5, -233});
    KeepScreenshot("WallSegments");
    // The segment moves across its own direction: -233 goes to -240 on the grid, and the 5
    // sideways comes to nothing.
    EXPECT_THAT(PointsOf(wall), ElementsAre(IsAt(-200, -120), IsAt(-200, -240), IsAt(200, -240),
                                            IsAt(200, -120), IsAt(200, 120)));

    // The first tap is on the segment just moved and the second on the right-hand one. The drag
    // then shifts the two ends of the latter by 40, and the segment above it slants to follow.
    TapCanvas({0, -240});
    TapCanvas({200, 0});
    DragCanvas({200, 0}, {240, 0});
    EXPECT_THAT(PointsOf(wall), ElementsAre(IsAt(-200, -120), IsAt(-200, -240), IsAt(200, -240),
                                            IsAt(240, -120), IsAt(240, 120)));

    // A tap on another object leaves the segment mode and selects that object in one go.
    TapCanvas(PositionOf(red));
    EXPECT_FALSE(Doc().screen->InNextStepMode());
    EXPECT_TRUE(Object(red).IsSelected());
}

TEST_F(Paths, UndoingAPathAwayEndsItsSegmentPrompt) {
    PutPath<Wall>({{-200, -120}, {200, -120}});
    OpenMenuAt({0, -120});
    Choose("Move Segments");

    // The wall was put down as one undo step, so this takes it away while the prompt for its
    // segments is still up.
    PressKey(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_THAT(ObjectsOfKind("Wall"), IsEmpty());
    EXPECT_FALSE(Shows("Select/Move Segments..."));
}

TEST_F(Paths, AWallsMenuDependsOnWhereItWasTapped) {
    const QString wall = PutPath<Wall>({{-200, -120}, {200, -120}, {200, 120}, {-200, 120}, {-200, 40}});

    OpenMenuAt({-200, -120});
    EXPECT_THAT(Rows(), ElementsAre("Remove Control-Point", "Extend Wall", "Soft Curve", "Closed Loop",
                                    "Grid Snap", "Pages"));
    Choose("Closed Loop");
    // Closing the loop moves the last point from (-200, 40) onto the first.
    EXPECT_THAT(PointsOf(wall).back(), IsAt(-200, -120));
    Choose("Closed Loop");
    // Opening it sets the last point 30 off in both directions, so that the two ends can be told
    // apart. Grid Snap then brings it to (-160, -160).
    EXPECT_THAT(PointsOf(wall).back(), IsAt(-170, -150));
    Choose("Grid Snap");
    EXPECT_THAT(PointsOf(wall).back(), IsAt(-160, -160));
    CloseMenu();

    OpenMenuAt({200, 0});
    Choose("Delete Segment");
    // A segment goes together with both of its points, here the two at x = 200.
    EXPECT_THAT(PointsOf(wall), ElementsAre(IsAt(-200, -120), IsAt(-200, 120), IsAt(-160, -160)));
}

TEST_F(Paths, AnAxisLineCarriesItsCameraRoundWithIt) {
    const QString axis = Put<AxisLine>([&](AxisLine& line) { line.Connect(Object(red), Object(blue)); });
    // The line reaches 80 beyond the centre of either character.
    EXPECT_THAT(The<AxisLine>(axis).LinePoints(), ElementsAre(IsAt(-155, 0), IsAt(155, 0)));
    const QString camera = Put<Camera>([](Camera& made) {
        made.SetPosition(0, 150);
        made.AddAngle(-pi / 2);
    });
    DragTo(camera, {0, 0});
    ASSERT_EQ(Object(camera).SnapAxis(), axis);

    DragTo(blue, {-75, 150});
    // Dropping the camera on the line binds it, but it keeps its distance of 150. As the line
    // makes a quarter turn about its new middle (-75, 75), the camera goes from below it to its
    // left.
    EXPECT_THAT(PositionOf(camera), IsAt(-225, 75));
    // The facing turned along, from -pi / 2 to 0. The cosine lets a full turn more or less pass.
    EXPECT_NEAR(std::cos(Object(camera).GetSpecificAngle(0)), 1, 1e-6);

    // This is on the overshoot beyond blue, where the tap meets the line and not the character.
    OpenMenuAt({-75, 210});
    EXPECT_EQ(DialogTitle(), "Edit Axis-Line");
    EXPECT_THAT(Rows(), ElementsAre("Delete"));
}

TEST_F(Paths, ASpeedRailCarriesItsLightAndBindsToNoCharacter) {
    const auto entry =
        std::ranges::find(Doc().genericObjects, ObjectKind::GenericLight, &CatalogueEntry::type);
    AddAt({-200, -200}, "Add Lighting...", entry->name);
    const QString light = NewestID("GenericLight");
    const QString rail = PutPath<SpeedRail>({{-300, 150}, {-100, 150}});
    DragTo(light, {-200, 150});
    ASSERT_EQ(Object(light).SnapAxis(), rail);

    TapCanvas({-200, 150});
    DragCanvas({-200, 150}, {-170, 200});
    // The light was bound without leaving (-200, -200), so moving the rail by (30, 50) brings it
    // here.
    EXPECT_THAT(PositionOf(light), IsAt(-170, -150));

    // Holding adds no control point to a rail: two are left below. The dragged end lands on the
    // very centre of red, without a gap, as nothing is bound.
    HoldCanvas({-170, 200});
    DragCanvas({-70, 200}, PositionOf(red));
    EXPECT_THAT(PointsOf(rail), ElementsAre(IsAt(-270, 200), IsAt(-75, 0)));
    EXPECT_THAT(Object(rail).GetConstraints(), IsEmpty());
}

TEST_F(Paths, APlaybackCopyRunsFromCentreToCentre) {
    const QString arrow = WalkTo(red, {-75, 200});
    Do([&] {
        auto& copy = Create<VirtualLine>(Doc());
        copy.CloneFromLine(The<WalkArrow>(arrow));
        // The arrow itself runs from 32 to 160. The copy leaves out the gaps, so it starts and
        // ends on the characters' centres.
        EXPECT_THAT(copy.LinePoints(), ElementsAre(IsAt(-75, 0), IsAt(-75, 200)));
    });
}

TEST_F(Paths, PathsSurviveAReloadAndOneWithoutPointsIsPlacedByItsEnds) {
    const QString arrow = WalkTo(red, {-75, 200});
    const QString wall = PutPath<Wall>({{-200, -120}, {200, -120}, {200, 120}});
    const QString before = SceneXml();
    Reload();
    EXPECT_EQ(SceneXml(), before);

    // The arrow gets an empty Points element and the wall none at all, so both forms of a path
    // without points are read.
    Reload([](XmlNode canvas) {
        canvas.Child("WalkArrow").Remove("Points");
        canvas.Child("WalkArrow").AddChild("Points");
        canvas.Child("Wall").Remove("Points");
    });
    // The bound ends are enough to place the arrow again, gaps included.
    EXPECT_THAT(PointsOf(arrow), ElementsAre(IsAt(-75, 32), IsAt(-75, 160)));
    EXPECT_THAT(PointsOf(wall), SizeIs(2));
}
