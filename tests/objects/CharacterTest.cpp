/*
 * Checks how characters are drawn, walked, linked, recoloured, deleted, paged and shown along the
 * timeline. Tests that do not call Arrange work on a ready scene with firstcharacter at (-75, 0)
 * and secondcharacter at (75, 0). Most actions go through UseTool, whose result is the id of what
 * the tool created or reused, and the walk arrows and their constraints then show who is linked to
 * whom. Constraints are listed from the start of a line to its end.
 */
#include "canvas/Diagram.h"

#include "Dialog/DialogBox.h"
#include "Objects/Character.h"
#include "Objects/WalkArrow.h"
#include "Time/TimeSlices.h"

using namespace testing;
using namespace Xml;

namespace {

class Characters : public Diagram {
protected:
    // Returns the first selected id after the tap. value(0) gives an empty string when nothing is
    // selected, so a tool that does nothing does not stop the test here.
    QString UseTool(const QString& id, const QString& tool, QPointF where) {
        OpenMenuOf(id);
        Choose(tool);
        TapCanvas(where);
        return Selection().value(0);
    }

    bool IsTicked(const QString& title) const {
        return std::ranges::any_of(Dialog().GetCheckedItems(),
                                   [&](auto* row) { return row->Title() == title; });
    }

    // The threshold of 60 out of 255 leaves room for a thin line that smoothing has blended with
    // its surroundings.
    bool IsBlack(QPointF canvasPoint) const {
        return qGray(Screenshot().pixel(OnStage(canvasPoint).toPoint())) < 60;
    }
};

} // namespace

TEST_F(Characters, EachShownFacingHasOneLineForAManAndTwoForAWoman) {
    const QString hidden =
        Field("RotatorCharacter", Field("angle", "3.14") + Field("hideRotationStop", "true"));
    Arrange({Thing("Character", "man", {}, Field("SubObjects", Turn("RotatorCharacter", 0) + hidden)),
             Actor("woman", {100, 0}, Field("female", "true"))});
    // Facing right, the outer line is 12 units from the centre and the woman's second one is at 6.
    // The man's hidden facing points left, so nothing may show at -13.
    EXPECT_TRUE(IsBlack({12, 0}));
    EXPECT_FALSE(IsBlack({6, 0}));
    EXPECT_FALSE(IsBlack({-13, 0}));
    EXPECT_TRUE(IsBlack({112, 0}));
    EXPECT_TRUE(IsBlack({106, 0}));
    // The mask drops the alpha byte, leaving only the colour to compare.
    EXPECT_EQ(Screenshot().pixel(OnStage({}).toPoint()) & 0xFFFFFF, 0xFC837B);
}

TEST_F(Characters, WalkingMakesALookAlikeThatFacesTheWayOfTravel) {
    const QString ahead = UseTool("secondcharacter", "Walk To...", {75, 200});
    EXPECT_EQ(Object(ahead).GetName(), "Blue Female");
    EXPECT_THAT(Object(ahead).Position(), IsNear(QPointF(75, 200)));
    // The canvas has y pointing down, so a walk from (75, 0) to (75, 200) has the angle pi / 2.
    EXPECT_NEAR(AngleOf(ahead), pi / 2, 1e-6);
    EXPECT_THAT(ObjectsOfKind("WalkArrow").back()->GetConstraints(), ElementsAre("secondcharacter", ahead));
    EXPECT_EQ(ObjectsOfKind("WalkArrow").back()->ColorIndex(), 1);

    // The new character is where this walk begins, so it looks left towards the old one and comes
    // first in the arrow's constraints.
    const QString behind = UseTool("secondcharacter", "Walk From...", {275, 0});
    EXPECT_NEAR(AngleOf(behind), -pi, 1e-6);
    EXPECT_THAT(ObjectsOfKind("WalkArrow").back()->GetConstraints(), ElementsAre(behind, "secondcharacter"));
}

TEST_F(Characters, WalkingReusesOnlyTheSameActorAndNeverItself) {
    Arrange({Actor("a", {}), Actor("same", {200, 0}), Actor("other", {0, 200}, Field("female", "true"))});
    // The tap lands on the walker itself, which must not add a further undo state.
    UseTool("a", "Walk To...", {});
    EXPECT_EQ(UndoStates(), 1);

    // An actor that is reused keeps its facing of 0, although the walk leads left from it; only
    // new ones are turned.
    EXPECT_EQ(UseTool("a", "Walk From...", {200, 0}), "same");
    EXPECT_EQ(AngleOf("same"), 0);
    // The one at this spot differs in gender, so a fourth character is placed there instead.
    EXPECT_NE(UseTool("a", "Walk To...", {0, 200}), "other");
    EXPECT_THAT(ObjectsOfKind("Character"), SizeIs(4));
}

TEST_F(Characters, AnAxisLineEndsOnAnyOtherCharacterOrAtTheTap) {
    // The tap is a few units off the second character's centre and still binds to it, even though
    // the two characters are not alike.
    const QString bound = UseTool("firstcharacter", "Axis Line To...", {80, 5});
    EXPECT_THAT(Object(bound).GetConstraints(), ElementsAre("firstcharacter", "secondcharacter"));

    // Clears the selection that the first line left before another menu is opened.
    TapCanvas({0, -200});
    auto& loose =
        dynamic_cast<LineBasedObject&>(Object(UseTool("secondcharacter", "Axis Line To...", {75, 150})));
    // With no character under the tap there is only one constraint, and the free end stays at the
    // tapped point.
    EXPECT_THAT(loose.GetConstraints(), ElementsAre("secondcharacter"));
    EXPECT_THAT(loose.PointPositions(), ElementsAre(IsNear(QPointF(75, 0)), IsNear(QPointF(75, 150))));
}

TEST_F(Characters, AColorChangeReachesTheWholeWalkAndNobodyElse) {
    const QString ahead = UseTool("firstcharacter", "Walk To...", {-75, 200});
    OpenMenuOf("firstcharacter");
    Choose("Edit Color/Gender...");
    Choose("Green Female");
    EXPECT_EQ(Object("firstcharacter").GetName(), "Green Female");
    EXPECT_EQ(Object(ahead).GetName(), "Green Female");
    // The arrow takes the new colour as well: 2 for green, where the blue walk has 1.
    EXPECT_EQ(ObjectsOfKind("WalkArrow").at(0)->ColorIndex(), 2);
    EXPECT_EQ(Object("secondcharacter").GetName(), "Blue Female");
}

TEST_F(Characters, ADuplicateTakesTheFirstTurnOnlyOrFacesRight) {
    Arrange(
        {Thing("Character", "a", {},
               OnPages("2") + Field("SubObjects", Turn("RotatorCharacter", 1) + Turn("RotatorCharacter", 2))),
         Thing("Character", "turnless", {0, 200})});
    OpenMenuOf("a");
    Choose("Duplicate");
    const CanvasObject& copy = Object(Selection().at(0));
    EXPECT_EQ(copy.Position(), QPointF(50, 0));
    // Xml has a Field function too, so the matcher is named in full.
    EXPECT_THAT(copy.GetRotators(), ElementsAre(testing::Field(&Rotator::angle, 1)));
    EXPECT_EQ(copy.onPages, "2");

    OpenMenuOf("turnless");
    Choose("Duplicate");
    // A character without any turn still gets one in its copy, at angle 0.
    EXPECT_THAT(Object(Selection().at(0)).GetRotators(), ElementsAre(testing::Field(&Rotator::angle, 0)));
}

TEST_F(Characters, DeletingTakesArrowsAndLabelsAlongButFreesARider) {
    Arrange({Actor("a", {-200, 0}), Actor("b", {200, 0}),
             Path("WalkArrow", "walk", {-168, 0, 160, 0}, "a", "b"),
             Actor("rider", {}, Field("snapPath", "walk") + Field("snapPercent", "0.5")),
             Note("note", {-200, 80}, "a")});
    // Taken before the deletion, so that a single undo has to restore the characters, arrow, label
    // and the rider's link exactly.
    const QString before = SceneXml();
    OpenMenuOf("rider");
    // The rider is placed halfway along an arrow, and its menu offers no walk while it is.
    EXPECT_THAT(Rows(), Not(Contains("Walk To...")));

    OpenMenuOf("a");
    Choose("Delete");
    EXPECT_THAT(IDs(TheCanvas().AllObjects()), ElementsAre("b", "rider"));
    EXPECT_THAT(Object("rider").GetConstraints(), IsEmpty());
    PressUndo();
    EXPECT_EQ(SceneXml(), before);
}

TEST_F(Characters, LinksThatFormALongCycleStillLetADragEnd) {
    // Each character rides the middle of the arrow that starts at the other, so an update could
    // run round from a to fromA, b, fromB and back to a without end.
    Arrange({Actor("a", {-100, 0}, Field("snapPath", "fromB") + Field("snapPercent", "0.5")),
             Actor("b", {100, 100}, Field("snapPath", "fromA") + Field("snapPercent", "0.5")),
             Path("WalkArrow", "fromA", {-100, 0, 300, 200}, "a"),
             Path("WalkArrow", "fromB", {100, 100, -300, -100}, "b")});
    Select("a");
    DragCanvas({-100, 0}, {-100, 200});
    // Moving a also moves b, whose arrow would put a elsewhere; the dragged character must stay
    // under the pointer all the same. With its far end fixed at (300, 200), the middle of fromA
    // drops from (100, 100) to (100, 200).
    EXPECT_THAT(Object("a").Position(), IsNear(QPointF(-100, 200)));
    EXPECT_GT(Object("b").Y(), 150) << "rides the arrow that starts at the dragged one";
}

TEST_F(Characters, ThePagesChooserActsOnTheGroupAtOnceWithoutAnUndoState) {
    const QString ahead = UseTool("firstcharacter", "Walk To...", {-75, 200});
    // Counted after the walk, which adds states of its own.
    const int states = UndoStates();
    const auto pageRow = [&](int page) -> const NormalMenuItem& {
        return *Dialog().Items<NormalMenuItem>().at(page);
    };
    OpenMenuOf("firstcharacter");
    Choose("Pages");
    EXPECT_THAT(Dialog().Items<NormalMenuItem>(), SizeIs(7)) << "all pages, five pages and the group";
    KeepScreenshot("pages-chooser");

    // The group switch starts on, so page 3 reaches the other end of the walk too. Once it is off,
    // page 1 changes only the character itself, and pages are stored in ascending order, not as
    // tapped.
    Tap(pageRow(3));
    EXPECT_EQ(Object(ahead).onPages, "3");
    EXPECT_FALSE(IsTicked("All Pages"));
    Choose("Whole Group");
    Tap(pageRow(1));
    EXPECT_EQ(Object("firstcharacter").onPages, "1,3");
    EXPECT_EQ(Object(ahead).onPages, "3");
    EXPECT_EQ(UndoStates(), states);

    PressKey(Qt::Key_Back);
    EXPECT_EQ(DialogTitle(), "Edit Character");
    EXPECT_TRUE(Shows("1, 3"));
    Choose("Pages");
    Choose("All Pages");
    // Choosing it again must not untick it. An empty page list stands for all pages.
    Choose("All Pages");
    EXPECT_THAT(Dialog().GetCheckedItems(), ElementsAre(&pageRow(0)));
    EXPECT_EQ(Object("firstcharacter").onPages, "");
}

TEST_F(Characters, OnlyOnePositionOfAnActorIsPresentAtAStep) {
    const QString ahead = UseTool("firstcharacter", "Walk To...", {-75, 200});
    Do([&] { Doc().timeSlices->ChangeTimelineMode(TimelineMode::Edit); });
    // Selecting one end of the walk makes it the one present, and the other fades to 0.09 without
    // disappearing.
    TapCanvas({-75, 0});
    EXPECT_EQ(Object("firstcharacter").Alpha(), 1);
    EXPECT_EQ(Object(ahead).Alpha(), 0.09);

    TapCanvas({-75, 200});
    EXPECT_EQ(Object("firstcharacter").Alpha(), 0.09);
    EXPECT_EQ(Object(ahead).Alpha(), 1);
}

TEST_F(Characters, TheGlowIsBlueOrOrangeAndGoneWhileDraggedOrDeselected) {
    // Takes a fresh screenshot on each call, 24 units below the first character's centre, where
    // the glow shows.
    const auto rim = [&] { return QColor(Screenshot().pixel(OnStage({-75, 24}).toPoint())); };
    const QColor ground = rim();
    Select("firstcharacter");
    EXPECT_GT(rim().blue(), rim().red() + 40);

    BeginDrag(OnStage({-75, 0}), OnStage({-75, 100}));
    EXPECT_FALSE(Object("firstcharacter").IsGlowing());
    // Returns to the start before letting go, so that the sampled point lies at the same place on
    // the rim afterwards.
    MoveTo(OnStage({-75, 0}));
    Release(OnStage({-75, 0}));
    Settle();
    EXPECT_TRUE(Object("firstcharacter").IsGlowing());

    TapCanvas({0, -200});
    EXPECT_EQ(rim(), ground);

    Do([&] { Doc().timeSlices->ChangeTimelineMode(TimelineMode::Edit); });
    TapCanvas({-75, 0});
    EXPECT_GT(rim().red(), rim().blue() + 40);
}
