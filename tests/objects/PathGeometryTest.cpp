/*
 * Checks the measuring of lines through control points, and the arrows drawn beside a track, with
 * figures that can be worked out by hand. A place on a line is given either as a fraction of the
 * whole length or as a section and a fraction of that section, and the tests go back and forth
 * between the two. The arrows take their course from such a line and depend on the order in which
 * they are added.
 */
#include "Objects/PathGeometry.h"
#include "Objects/TrackArrows.h"
#include "objects/IsAt.h"

#include <cmath>
#include <numbers>

using std::numbers::pi;

namespace {

PathGeometry Soft(const std::vector<QPointF>& points) {
    return {points, false};
}

PathGeometry Hard(const std::vector<QPointF>& points) {
    return {points, true};
}

} // namespace

TEST(PathGeometry, ACurvePassesThroughItsControlPointsAndBulgesBetweenThem) {
    const PathGeometry path = Soft({{0, 0}, {100, 0}, {100, 100}});

    // Two sections of 20 steps each, plus the starting point. Index 10 is therefore the middle of
    // the first section.
    ASSERT_EQ(path.LinePoints().size(), 41U);
    EXPECT_THAT(path.CalculateSegmentPercentPoint(1, 0), IsAt(100, 0));
    EXPECT_THAT(path.CalculatePercentPoint(0.5), IsAt(100, 0));
    // A right angle gives a handle 31.25 long on the diagonal, and a quadratic's middle takes half of it.
    EXPECT_THAT(path.LinePoints()[10], IsAt(63.95, -11.05));
    EXPECT_EQ(path.StyleSection(18), 0);
    // The second section's style begins at index 19, one before the control point at index 20.
    EXPECT_EQ(path.StyleSection(19), 1);
}

TEST(PathGeometry, ACurveThatEndsOnItsStartClosesWithoutACorner) {
    const PathGeometry loop = Soft({{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}});

    // The square is symmetrical, so its sections are equally long provided the shared start and
    // end point is rounded like the other corners.
    EXPECT_NEAR(loop.SectionLength(0), loop.SectionLength(1), 1e-9);
    EXPECT_NEAR(std::abs(loop.GetLineEntryAngle() - loop.GetLineExitAngle()), pi, 0.2);
}

TEST(PathGeometry, FractionsGoByLengthAndHeadingsLookAheadUntilTheEnd) {
    const PathGeometry path = Hard({{0, 0}, {300, 0}, {300, 100}});

    EXPECT_THAT(path.CalculatePercentPoint(0.5), IsAt(200, 0));
    // The sections are 300 and 100 long, so this is (300 + 50) / 400.
    EXPECT_DOUBLE_EQ(path.ConvertSectionToPathPercent(1, 0.5), 0.875);
    // 0.725 of 400 is the point (290, 0). The heading is taken towards (300, 10), which lies 20
    // further along the line and already round the corner.
    EXPECT_NEAR(path.CalculateTrajectory(0.725), pi / 4, 1e-9);
    EXPECT_NEAR(path.CalculateTrajectory(1), pi / 2, 1e-9);
    // Within a section the heading does not look round the corner, though (297, 0) is just before
    // it.
    EXPECT_NEAR(path.CalculateSectionTrajectory(0, 0.99), 0, 1e-9);
}

TEST(PathGeometry, OvershootSpreadsFractionsOverTheLongerLine) {
    PathGeometry axis = Soft({{-75, 0}, {75, 0}});
    axis.CalculateOvershoot(80);

    EXPECT_DOUBLE_EQ(axis.LineLength(), 150);
    EXPECT_THAT(axis.CalculatePercentPoint(0), IsAt(-155, 0));
    EXPECT_THAT(axis.CalculatePercentPoint(0.5), IsAt(0, 0));
    // The line now runs from -155 to 155, so x = 77.5 is 232.5 / 310 of the way, while LineLength
    // still leaves the overshoot out.
    EXPECT_NEAR(axis.FindNearest({77.5, 9}).place.pathFraction, 0.75, 1e-9);
}

TEST(PathGeometry, QueriesOffThePathGiveTheNearestPlaceOnIt) {
    const PathGeometry path = Hard({{10, 10}, {110, 10}, {110, 60}});

    EXPECT_THAT(path.CalculatePercentPoint(std::nextafter(1.0, 2.0)), IsAt(110, 60));
    // The sections here are 0 and 1. A number past them gives the end of the path and a negative
    // one its start, whatever the fraction.
    EXPECT_THAT(path.CalculateSegmentPercentPoint(2, 0.5), IsAt(110, 60));
    EXPECT_THAT(path.CalculateSegmentPercentPoint(-7, 0.5), IsAt(10, 10));

    const PathGeometry::Nearest beyond = path.FindNearest({110, 500});
    EXPECT_TRUE(beyond.offCorner);
    EXPECT_EQ(beyond.place.section, 1);
    EXPECT_DOUBLE_EQ(beyond.place.sectionFraction, 1);
}

TEST(PathGeometry, PointsOnTopOfEachOtherGiveNoUndefinedNumbers) {
    const QPointF spot{5, 5};
    for (const bool hardLine : {false, true}) {
        for (size_t count = 1; count <= 4; ++count) {
            const PathGeometry path(std::vector(count, spot), hardLine);
            const PathGeometry::Place place = path.FindNearest({50, 20}).place;

            EXPECT_THAT(path.CalculateSegmentPercentPoint(place.section, place.sectionFraction), IsAt(5, 5));
            // One undefined or infinite term spoils the sum, so a single check covers three
            // numbers.
            EXPECT_TRUE(
                std::isfinite(place.pathFraction + place.sectionFraction + path.CalculateTrajectory(0.5)));
        }
    }
}

TEST(TrackArrows, AnArrowSpansTheMiddleOfTheMoveBehindTheCamera) {
    const PathGeometry track = Soft({{0, 0}, {500, 0}});
    // y grows downwards, so a camera facing -pi / 2 looks up the canvas and its arrow lies 10
    // below the track. A fifth of the move stays free at either end, which leaves 100 to 400.
    for (const auto& [facing, y] : {std::pair{-pi / 2, 10.0}, std::pair{pi / 2, -10.0}}) {
        TrackArrows arrows(track, false);
        arrows.Add({.from = 0, .to = 1, .cameraFacing = facing});

        const QList<QPolygonF> strokes = arrows.Strokes().toSubpathPolygons();
        ASSERT_EQ(strokes.size(), 2);
        EXPECT_THAT(strokes[0], testing::ElementsAre(IsAt(100, y), IsAt(400, y)));
        EXPECT_THAT(strokes[1][1], IsAt(400, y));
        EXPECT_LT(strokes[1][0].x(), 400);
    }
}

TEST(TrackArrows, AnArrowMovesOutWhereItWouldCoverAnother) {
    const PathGeometry track = Soft({{0, 0}, {500, 0}});
    TrackArrows arrows(track, false);
    arrows.Add({.from = 0, .to = 1, .cameraFacing = -pi / 2});
    arrows.Add({.from = 1, .to = 0.5, .cameraFacing = -pi / 2});

    const QList<QPolygonF> strokes = arrows.Strokes().toSubpathPolygons();
    ASSERT_EQ(strokes.size(), 4);
    // The move from 500 back to 250 gives an arrow from 450 to 300. That overlaps the first one,
    // so it lies at 20 instead of 10. Running backwards, it has its head before its shaft in the
    // strokes.
    EXPECT_THAT(strokes[2][1], IsAt(300, 20));
    EXPECT_THAT(strokes[3], testing::ElementsAre(IsAt(300, 20), IsAt(450, 20)));
}

TEST(TrackArrows, AnArrowIsMitredAtAHardCorner) {
    for (const double turn : {100.0, -100.0}) {
        const PathGeometry track = Hard({{0, 0}, {100, 0}, {100, turn}});
        TrackArrows arrows(track, true);
        arrows.Add({.from = 0, .to = 1, .cameraFacing = -pi / 2});

        // The arrow keeps 10 away from both legs. Its corner is therefore at 90 on the inside of
        // the bend and at 110 on the outside.
        EXPECT_THAT(arrows.Strokes().toSubpathPolygons()[0][1], IsAt(turn > 0 ? 90 : 110, 10));
    }
}
