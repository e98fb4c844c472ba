/*
 * Works through the menus that edit shots and their versions, and checks the outcome on the canvas
 * label, in the shot list, in undo and in the reloaded scene. A test adds shots, opens a menu by
 * an object's ID or by tapping a row, and moves through the pages by row title. Many titles carry
 * the current value, so a step must name a row as the steps before it left it.
 */
#include "Shots.h"

#include "Dialog/CalloutArrow.h"
#include "Dialog/QuickScroller.h"

namespace {

class VersionEditing : public Shots {
protected:
    // Gives the first row of the open dialog with exactly this title, and throws if there is none,
    // so that a test stops here with the title it missed.
    NormalMenuItem& Row(const QString& title) const {
        for (NormalMenuItem* row : Dialog().Items<NormalMenuItem>()) {
            if (row->Title() == title)
                return *row;
        }
        throw std::runtime_error("No row reads " + title.toStdString());
    }
};

// Doubled and leading spaces go, a trailing one stays, and the space at a break is kept behind the
// \r. A number holds on to a unit such as "mm" or "fps." but parts from "sets".
TEST(VersionLabel, BreaksLinesAtALimitThatGrowsWithTheText) {
    const std::vector<std::pair<QString, QString>> cases{
        {"", ""},
        {"Hero  wide", "Hero wide"},
        {" Hero", "Hero"},
        {"Hero ", "Hero "},
        {"V2: Wide establishing shot of the street", "V2: Wide\r establishing shot\r of the street"},
        {"Antidisestablishmentarian", "Antidisestablishmentarian"},
        {"Hero walks\r(CU, 35 mm)", "Hero walks\r(CU, 35 mm)"},
        {"A take on 50 mm", "A take on 50 mm"},
        {"A take at 24 fps.", "A take at 24 fps."},
        {"A take on 50 sets", "A take on 50\r sets"},
    };
    for (const auto& [text, lines] : cases)
        EXPECT_EQ(ShotVersion::LabelLineBreaker(text), lines);
}

TEST_F(VersionEditing, EveryFieldShowsOnLabelAndCardAndSurvivesUndoAndReload) {
    AddShots({""});
    OpenMenuOf(Version(0).UniqueID());
    EXPECT_EQ(DialogTitle(), "Edit Shot Description");
    // Nickname and description both read "Not Set" at first. Filling the nickname changes its
    // title, so the second call reaches the description.
    Enter("Not Set", "  Hero\nwide \n");
    Enter("Not Set", "She turns\nand runs");
    Choose("Type");
    KeepScreenshot("shots-type-page");
    Choose("Close-Up (CU)");
    // 35.5 ends up as "35 mm", cut rather than rounded.
    Enter("Lens", "35.5");
    Enter("Props", "Cup,gun");
    Enter("Gear", "Dolly");
    Enter("Crew", "Ann\nBo");
    EXPECT_EQ(Row("Type").RightLabel(), "Close-Up");
    EXPECT_EQ(Row("Lens").RightLabel(), "35 mm");

    Choose("Show Fields In Label...");
    for (const char* field : {"Show Shot Type", "Show Lens", "Show Props", "Show Equipment", "Show Crew"})
        Choose(field);
    CloseDialog();
    CloseDialog();

    const auto expectEverything = [this](const QString& crew) {
        if (!Card(0).IsExpanded())
            Tap(TitlePoint(0));
        EXPECT_EQ(Version(0).versionNickname, "Hero\rwide");
        EXPECT_EQ(Version(0).HeaderText(), "Cam A");
        EXPECT_EQ(Version(0).SystemText().simplified(),
                  "Hero wide (CU, 35 mm, Props: Cup,gun, Gear: Dolly" + crew + ")");
        EXPECT_EQ(TextsIn(Card(0)).join(' ').simplified(),
                  "A Hero wide Hero wide She turns and runs 35 mm Close-Up (CU) Cup, gun Dolly" +
                      QString(crew).remove(", Crew:"));
    };
    expectEverything(", Crew: Ann Bo");
    // The label switches came after the crew but are no undo steps, so one undo takes back the
    // crew alone.
    PressUndo();
    expectEverything("");
    PressRedo();
    ASSERT_EQ(OpenScene(SceneFile().Root().Print()), LoadResult::Loaded);
    expectEverything(", Crew: Ann Bo");
    EXPECT_EQ(Card(0).shotCrew, "Ann\rBo");
}

TEST_F(VersionEditing, CancelAndTheBackArrowChangeNothing) {
    AddShots({"Hero"});
    const QString before = SceneXml();
    const int states = Doc().undo->StateCount();

    OpenMenuOf(Version(0).UniqueID());
    KeepScreenshot("shots-version-menu");
    Choose("Hero");
    Retype("Villain");
    KeepScreenshot("shots-nickname-page");
    Choose("Cancel");
    Choose("Lens");
    Retype("50");
    CloseDialog();

    EXPECT_EQ(DialogTitle(), "Edit Shot Description");
    EXPECT_EQ(SceneXml(), before);
    EXPECT_EQ(Doc().undo->StateCount(), states);
}

TEST_F(VersionEditing, ARetypedFieldIsKeptWhenTheMenuIsClosedBesideIt) {
    AddShots({"Hero"});
    OpenMenuOf(Version(0).UniqueID());
    Choose("Hero");
    Retype("Villain");
    Tap({5, 300});
    EXPECT_FALSE(Doc().currentDialog);
    EXPECT_EQ(Version(0).versionNickname, "Villain");

    // A page left by its back arrow keeps nothing.
    OpenMenuOf(Version(0).UniqueID());
    Choose("Lens");
    Retype("50");
    CloseDialog();
    Tap({5, 300});
    EXPECT_EQ(Version(0).versionLens, 0);
    // One undo reaches the nickname, which also shows that the abandoned lens page left no step
    // behind.
    PressUndo();
    EXPECT_EQ(Version(0).versionNickname, "Hero");
}

TEST_F(VersionEditing, ALabelSwitchIsKeptWithTheSceneButIsNoUndoStep) {
    AddShots({""});
    const int states = Doc().undo->StateCount();
    OpenMenuOf(Version(0).UniqueID());
    Choose("Show Fields In Label...");
    // Cleared once the page is open, so that the edited flag checked below can come from the
    // switch alone.
    Doc().SetEdited(false);
    Choose("Show Shot Number");

    EXPECT_EQ(Version(0).HeaderText(), "");
    EXPECT_EQ(Version(0).SystemText(), "(Description)");
    EXPECT_TRUE(Doc().GetEdited());
    EXPECT_EQ(Doc().undo->StateCount(), states);
}

TEST_F(VersionEditing, AShotThatLosesItsNumberTakesTheLowestFreeOne) {
    AddShots({"first", "second", "third"});
    OpenMenuOf(Version(2).UniqueID());
    Choose(" Camera C");
    EXPECT_EQ(DialogTitle(), "Edit Camera Letter");
    EXPECT_FALSE(Row("C").itemSelectable);
    KeepScreenshot("shots-number-picker");
    // "third" takes A from "first". A and B are then in use, so "first" gets C, the lowest free
    // letter.
    Choose("A");
    EXPECT_THAT(Cards(), ElementsAre("C: first", "B: second", "A: third"));
    EXPECT_EQ(Version(0).HeaderText(), "Cam C");
    EXPECT_THAT(TextsIn(Card(0)), Contains("C"));

    // Beyond the picker's last cell, numbers can only be typed.
    Choose(" Camera A");
    Enter("Type...", "z");
    // "A1" is refused and leaves Z in place. The empty text gives Z up for A, which has been free
    // since "third" left it.
    Enter(" Camera Z", "A1");
    EXPECT_THAT(Cards(), ElementsAre("C: first", "B: second", "Z: third"));
    Enter(" Camera Z", "");
    EXPECT_THAT(Cards(), ElementsAre("C: first", "B: second", "A: third"));
}

TEST_F(VersionEditing, ATypedShotNumberIsTakenOnlyAsTheSchemePrintsIt) {
    Doc().sceneSettings->shotNumbering = ShotNumbering::ShotNumber;
    AddShots({"first", "second"});
    OpenMenuOf(Version(1).UniqueID());
    // A lenient number parser could take these as 1000, 2.5 and 4. A refusal leaves the row
    // reading "Shot 2", so the next round can choose it again.
    for (const char* typed : {"1e3", "2.5", "+4"}) {
        Choose(" Shot 2");
        Enter("Type...", typed);
        EXPECT_THAT(Cards(), ElementsAre("1: first", "2: second")) << typed;
        EXPECT_TRUE(Shows(QString("\"%1\" is not a shot number. Nothing was changed.").arg(typed)));
    }
    Choose(" Shot 2");
    Enter("Type...", "0 12");
    EXPECT_THAT(Cards(), ElementsAre("1: first", "12: second"));
}

TEST_F(VersionEditing, ADisplacedMulticamShotStaysInItsGroup) {
    Doc().sceneSettings->shotNumbering = ShotNumbering::MultiCamLetterNumber;
    AddShots({"first", "second"});
    OpenMenuOf(Version(1).UniqueID());
    // Letter and digits may come in either order: "6c" is C-6. When "first" takes C-6 later,
    // "second" moves to C-1, the lowest free number in group C, and not back to A, so the new shot
    // can get A-1.
    Enter(" Camera A-2", "6c");
    CloseDialog();
    OpenMenuOf(Version(0).UniqueID());
    Choose(" Camera A-1");
    KeepScreenshot("shots-typed-number");
    Retype("C-6");
    Choose("OK");
    CloseDialog();
    AddShot("third", {0, 200});

    EXPECT_THAT(Cards(), ElementsAre("C-6: first", "C-1: second", "A-1: third"));
}

TEST_F(VersionEditing, AVersionTakesAPlaceAndTheOthersCloseUp) {
    const Camera& camera = AddShot("w", {-500, 100});
    for (const char* nickname : {"x", "y", "z"})
        AddVersion(camera, nickname);

    OpenMenuOf(Version(0).UniqueID());
    EXPECT_EQ(DialogTitle(), "Edit Version");
    Choose(" Version 1");
    EXPECT_FALSE(Row("5").itemEnabled);
    KeepScreenshot("shots-version-picker");
    // Moving "w" from place 1 to 3 shifts "x" and "y" forward: w, x, y, z becomes x, y, w, z.
    Choose("3");
    EXPECT_THAT(Cards(), ElementsAre("A: x, y, w, z"));
    Choose(" Version 3");
    Choose("2");
    EXPECT_THAT(Cards(), ElementsAre("A: x, w, y, z"));
    EXPECT_EQ(Version(0, 1).SystemText(), "V2: w");
    CloseDialog();

    OpenMenuOf(Version(0).UniqueID());
    Choose("Delete Version");
    EXPECT_THAT(Cards(), ElementsAre("A: w, y, z"));
    // The camera letter stands on the first version alone, so it passes to "w" when "x" is
    // deleted.
    EXPECT_EQ(Version(0).HeaderText(), "Cam A");
    EXPECT_EQ(Version(0, 1).HeaderText(), "");
}

TEST_F(VersionEditing, ACardLetsGoOfTheSelectionOfAVersionThatGoes) {
    const Camera& camera = AddShot("wide", {-300, 100});
    AddVersion(camera, "tight");
    // Once the version is gone, the card must not count as selected, and a tap on its title must
    // open it and select the camera itself.
    const auto expectTheTitleSelectsTheCamera = [&](const char* way) {
        EXPECT_FALSE(Card(0).IsSelected()) << way;
        Tap(TitlePoint(0));
        EXPECT_TRUE(Card(0).IsExpanded()) << way;
        EXPECT_EQ(Doc().canvas->SelectedObject(), &camera) << way;
    };

    Tap(RowPoint(0, 1));
    Tap(RowPoint(0, 1));
    Choose("Delete Version");
    EXPECT_THAT(Cards(), ElementsAre("A: wide"));
    expectTheTitleSelectsTheCamera("deleted");

    OpenMenuOf(camera.UniqueID());
    Choose("Add Version...");
    Choose("Cancel");
    expectTheTitleSelectsTheCamera("cancelled");
}

TEST_F(VersionEditing, APromptFromACardBelowAnOpenOnePointsAtTheRowWhereItSettles) {
    const Camera& first = AddShot("first", {-300, 100});
    AddVersion(first, "two");
    AddVersion(first, "three");
    AddShot("second", {300, 100});
    ASSERT_THAT(Cards(), ElementsAre("A: first, two, three", "B: second"));
    Tap(TitlePoint(0));
    Tap(TitlePoint(1));
    Wait(1000);
    ASSERT_TRUE(Card(0).IsExpanded() && Card(1).IsExpanded());

    Tap(RowPoint(1, 0));
    Tap(RowPoint(1, 0));
    Choose("Add Version...");
    ASSERT_EQ(DialogTitle(), "Version Nickname");
    Wait(1000);
    // The upper card has to close, which moves the lower one up. Had it stayed open, the row would
    // not have moved and the arrow check would prove nothing.
    ASSERT_FALSE(Card(0).IsExpanded());
    EXPECT_NEAR(Doc().calloutArrow->Wedge().value(0).y(), RowPoint(1, 1).y(), 1);
}

TEST_F(VersionEditing, ASecondTapOnARowOpensItsMenuBesideTheCard) {
    AddVersion(AddShot("wide", {-300, 100}), "tight");
    Tap(RowPoint(0, 0));
    EXPECT_TRUE(Version(0).IsSelected());
    EXPECT_EQ(DialogTitle(), "");

    Tap(RowPoint(0, 0));
    EXPECT_EQ(DialogTitle(), "Edit Version");
    // The menu ends 40 to the left of the list, and the nickname page opened from it must keep to
    // the same edge.
    EXPECT_NEAR(Dialog().FrameBounds().right(), List().X() - 40, 1);
    KeepScreenshot("shots-menu-from-list");

    Choose("Add Version...");
    EXPECT_EQ(DialogTitle(), "Version Nickname");
    EXPECT_NEAR(Dialog().FrameBounds().right(), List().X() - 40, 1);
}

} // namespace
