/*
 * Plays pointer, wheel and key input against the shot list panel, then checks the order of the
 * cards, which of them are open and what the diagram shows. The tests in CardList start on three
 * closed cards, pick one up with a long press, move it and release it, and let the cards settle
 * before reading positions. Points are asked for by place in the list, so the same call can give
 * another point once cards have moved.
 */
#include "Shots.h"

#include "Core/Preferences.h"
#include "Core/ScreenInteraction.h"
#include "Platform/Display/Stage.h"
#include "Platform/SafeFile.h"
#include "Platform/Window.h"

namespace {

constexpr double titleHeight = 42;
// Extra room the list opens where a held card would land: with the gap after the first card, the
// second moves from 42 to 42 + 55 = 97.
constexpr double gap = 55;

/// Three collapsed cards.
class CardList : public Shots {
protected:
    // Goes through a printed scene, so the tests begin on loaded cards instead of freshly made
    // ones. The fatal assertion also keeps a test body from running on a scene that failed to
    // open.
    void SetUp() override {
        Shots::SetUp();
        AddShots({"first", "second", "third"});
        ASSERT_EQ(OpenScene(SceneFile().Root().Print()), LoadResult::Loaded);
        ResetView();
    }

    // Holds for longer than a tap may last; OnlyAShortStillPressIsATap shows that 380 still counts
    // as one. The pointer stays down, so the caller has to release it.
    void PickUp(int place) {
        Press(TitlePoint(place));
        Wait(450);
    }
};

TEST_F(CardList, AHeldCardDragsThroughAGapAndRenumberFollowsAfterARestart) {
    const int states = Doc().undo->StateCount();
    const QPointF top = TitlePoint(0);
    PickUp(2);
    // At 30 below the first title's point the gap opens under that card; back at the point itself,
    // the held card goes before it.
    MoveTo(top + QPointF(0, 30));
    Settle();
    EXPECT_EQ(Card(0).Y(), 0);
    EXPECT_EQ(Card(1).Y(), titleHeight + gap);
    EXPECT_EQ(Card(2).Alpha(), 0.8);
    KeepScreenshot("shots-drag");

    MoveTo(top);
    Release(top);
    Settle();
    EXPECT_THAT(Cards(), ElementsAre("C: third", "A: first", "B: second"));
    for (int place = 0; place < 3; ++place)
        EXPECT_EQ(Card(place).Y(), place * titleHeight);

    // Nothing is saved explicitly, so what the new run shows must have been stored by the end of
    // the wait.
    const auto restart = [this] {
        Wait(6000);
        Start();
        Do([this] { Doc().SetMajorMode(MajorMode::Editor); });
        Settle();
    };
    EXPECT_EQ(Doc().undo->StateCount(), states);
    restart();
    EXPECT_THAT(Cards(), ElementsAre("C: third", "A: first", "B: second"));

    // Until now the letters stayed with their shots, so the first place reads C. Renumbering hands
    // them out by place, and third goes from C to A.
    ChooseFromListMenu("Renumber...");
    Choose("OK");
    EXPECT_EQ(Version(0).HeaderText(), "Cam A");
    restart();
    EXPECT_THAT(Cards(), ElementsAre("A: third", "B: first", "C: second"));
}

TEST_F(CardList, ADropThatClosesStoredGapsReachesTheFile) {
    // Cards whose shot was taken over by another leave their places unclosed, and so do files.
    XmlDocument file = SceneFile();
    int place = 0;
    for (XmlNode card :
         file.Root().Child("CurrentSnapshot").Child("ShotList").Child("ShotListItems").Children())
        card.Set("sequence", 3 * place++);
    ASSERT_EQ(OpenScene(file.Root().Print()), LoadResult::Loaded);
    ResetView();

    PickUp(1);
    // Dropped where it was picked up, the card keeps its place, but the drop still has to replace
    // the stored 0, 3, 6 with 0, 1, 2.
    Release(TitlePoint(1));
    Settle();
    EXPECT_THAT(Cards(), ElementsAre("A: first", "B: second", "C: third"));
    Do([this] { EXPECT_TRUE(Doc().SaveDocument()); });

    const auto saved =
        XmlDocument::Parse(SafeFile::Read(Doc().preferences->ResolveCurrentFilename()).value());
    const auto sequences = [](XmlNode state) {
        QStringList places;
        for (XmlNode card : state.Child("ShotList").Child("ShotListItems").Children())
            places << *card.Text("sequence");
        return places;
    };
    EXPECT_THAT(sequences(saved.value().Root().Child("CurrentSnapshot")), ElementsAre("0", "1", "2"));
    EXPECT_EQ(sequences(saved.value().Root().Child("CurrentSnapshot")), sequences(SceneTree().Root()));
}

TEST_F(CardList, ACardDroppedBelowTheListGoesLastAndOpensAgain) {
    Tap(TitlePoint(0));
    PickUp(0);
    // Picking up an open card closes it. Landing opens it again, which the third text below shows,
    // as a closed card has just a number and a name.
    EXPECT_FALSE(Card(0).IsExpanded());
    const QPointF below = TitlePoint(2) + QPointF(-400, 300);
    MoveTo(below);
    Release(below);
    Settle();

    EXPECT_THAT(Cards(), ElementsAre("B: second", "C: third", "A: first"));
    EXPECT_THAT(TextsIn(Card(2)), ElementsAre("A", "first", "first"));
}

TEST_F(CardList, OnlyAShortStillPressIsATap) {
    Press(TitlePoint(0));
    Wait(380);
    Release(TitlePoint(0));
    Settle();
    EXPECT_TRUE(Card(0).IsExpanded());
    EXPECT_TRUE(Version(0).FindCamera()->IsSelected());
    EXPECT_TRUE(Version(0).FindCamera()->IsGlowing());

    // Neither a long press on a row nor a sideways move of 40 on a title is a tap, so the
    // selection stays and the second card remains closed.
    Hold(RowPoint(0, 0));
    Drag(TitlePoint(1), TitlePoint(1) + QPointF(40, 0));
    EXPECT_TRUE(Version(0).FindCamera()->IsSelected());
    EXPECT_FALSE(Card(1).IsExpanded());

    // A tap leaves the other cards as they are; one on an unselected open card only selects it.
    Tap(TitlePoint(1));
    Tap(TitlePoint(0));
    EXPECT_TRUE(Card(0).IsExpanded() && Card(1).IsExpanded());
    Tap(TitlePoint(0));
    EXPECT_FALSE(Card(0).IsExpanded());
    EXPECT_EQ(Card(1).Y(), titleHeight);
}

TEST_F(CardList, TheListEchoesTheSelectionOnTheDiagram) {
    Tap(TitlePoint(0));
    // Unlike a tap in the list, a selection on the diagram closes the other card. Selecting the
    // character, which has no card, leaves the open one open.
    Select(Version(1).FindCamera()->UniqueID());
    EXPECT_TRUE(Card(1).IsSelected() && Card(1).IsExpanded());
    EXPECT_FALSE(Card(0).IsSelected() || Card(0).IsExpanded());

    Select("firstcharacter");
    EXPECT_FALSE(Card(1).IsSelected());
    EXPECT_TRUE(Card(1).IsExpanded());

    Select(Version(2).UniqueID());
    Tap(RowPoint(2, 0));
    EXPECT_EQ(DialogTitle(), "Edit Shot Description");
}

TEST_F(CardList, UndoDuringADragLeavesThePointerFree) {
    // Gives the undo a step to take back, which changes the list while one of its cards is held.
    AddShot("fourth", {200, 200});
    PickUp(0);
    Do([this] { Doc().undo->Undo(); });
    Settle();
    // The undo has ended the drag by now, so this release must not move a card to the third place.
    Release(TitlePoint(2));

    Tap(TitlePoint(1));
    EXPECT_THAT(Cards(), ElementsAre("A: first", "B: second", "C: third"));
    EXPECT_TRUE(Card(1).IsExpanded());
    Select("firstcharacter");
    EXPECT_TRUE(Object("firstcharacter").IsSelected());
}

TEST_F(CardList, DeletingTheDraggedShotClosesItsGap) {
    Tap(TitlePoint(0));
    PickUp(0);
    PressKey(Qt::Key_Delete);
    Release(TitlePoint(0));
    Settle();

    EXPECT_THAT(Cards(), ElementsAre("B: second", "C: third"));
    EXPECT_EQ(Card(0).Y(), 0);
}

TEST_F(CardList, ACardLandsEvenIfADialogTookThePointerFromIt) {
    const QPointF top = TitlePoint(0);
    PickUp(2);
    MoveTo(top);
    // The menu key opens a dialog in the middle of the drag. Closing it must not lose the held
    // card, which the later release still lands on top.
    PressKey(Qt::Key_Menu);
    CloseDialog();
    Release(top);
    Settle();

    EXPECT_THAT(Cards(), ElementsAre("C: third", "A: first", "B: second"));
    Tap(TitlePoint(1));
    EXPECT_TRUE(Card(1).IsExpanded());
}

TEST_F(Shots, ALongListScrollsLaysOutOnlyOpenCardsAndRepaintsOnlyWhatChanged) {
    Do([this] {
        for (int shot = 0; shot < 200; ++shot)
            List().NewShotSubmit(
                {.accepted = true, .nickname = QString::number(shot), .description = "Text"});
    });
    ASSERT_EQ(OpenScene(SceneFile().Root().Print()), LoadResult::Loaded);
    ResetView();

    // A std::function, since the lambda calls itself through the captured name. Hidden labels
    // count too, so rows laid out ahead of time would raise the sum.
    const std::function<int(const Group&)> countLabels = [&](const Group& group) {
        int count = static_cast<int>(group.Children<Label>().size());
        for (const Group* inner : group.Children<Group>())
            count += countLabels(*inner);
        return count;
    };
    EXPECT_EQ(countLabels(List().shotListArranger), 2 * 200) << "only the titles' number and name";

    // Paints what loading left over, so that the damage read below comes from the new nickname.
    TheHost().PaintFrames();
    Settle();
    Do([this] {
        Version(1).versionNickname = "Hero";
        Version(1).VersionEditCleanup();
    });
    StepFrames();
    EXPECT_TRUE(TheHost().lastDamage.contains(OnStage(Version(1).Position()).toPoint()));
    EXPECT_FALSE(TheHost().lastDamage.contains(OnStage(Version(5).Position()).toPoint()));
    EXPECT_FALSE(TheHost().lastDamage.contains(TitlePoint(5).toPoint()));

    // Without a hold first, the drag scrolls the list instead of lifting card 12, and takes card 8
    // over the top edge.
    Drag(TitlePoint(12), TitlePoint(2));
    EXPECT_LT(TitlePoint(8).y(), 0);
    EXPECT_FALSE(Card(12).IsExpanded());

    const QPointF scrolledTo = TitlePoint(12);
    AddShot("one more", {0, 0});
    PressUndo();
    EXPECT_EQ(TitlePoint(12), scrolledTo) << "undo leaves the list where it was scrolled to";
    OpenScene(SceneFile().Root().Print());
    EXPECT_GT(TitlePoint(0).y(), 0) << "a scene opens at its first shot";
}

TEST_F(Shots, TheWheelOverTheOpenListScrollsItAndBesideItZoomsTheDiagram) {
    Do([this] {
        for (int shot = 0; shot < 30; ++shot)
            List().NewShotSubmit({.accepted = true, .nickname = QString::number(shot)});
    });
    Tap(TitlePoint(0));
    const double zoom = Doc().canvas->Zoom();
    const QPointF top = TitlePoint(0);
    const QPointF overList = List().LocalToGlobal({150, 400});

    Wheel(overList, -1);
    EXPECT_LT(TitlePoint(0).y(), top.y());
    // One step down and five up: the surplus stops at the top, so the title returns to exactly the
    // same point.
    Wheel(overList, 5);
    EXPECT_EQ(TitlePoint(0), top);
    EXPECT_EQ(Doc().canvas->Zoom(), zoom);

    Wheel(List().LocalToGlobal({-100, 400}), 1);
    EXPECT_GT(Doc().canvas->Zoom(), zoom);
}

TEST_F(Shots, ThePanelSlidesTakingTheCanvasHalfTheWayAndKeepsPressesToItself) {
    const QPointF openCanvas = Doc().canvas->Position();
    Hold(List().LocalToGlobal({150, 400}));
    EXPECT_EQ(DialogTitle(), "");

    // Released without settling, so that the tap on the menu button falls 100 into the slide.
    Press(CollapseButtonPoint());
    Release(CollapseButtonPoint());
    Wait(100);
    Tap(MenuButtonPoint());
    EXPECT_EQ(DialogTitle(), "") << "buttons rest while the panel slides";
    EXPECT_EQ(List().X(), Doc().app.Width());
    EXPECT_EQ(Doc().canvas->Position(), openCanvas + QPointF(150, 0));
    EXPECT_EQ(Doc().sceneSettings->shotListExpanded, 0);

    Tap({Doc().app.Width() - 10, 10});
    EXPECT_EQ(Doc().canvas->Position(), openCanvas);
    EXPECT_EQ(Doc().sceneSettings->shotListExpanded, 1);
}

TEST_F(CardList, PanelButtonsAndCardsFollowANarrowerWindow) {
    Doc().app.Resize({500, 600}, 1);
    Settle();
    EXPECT_EQ(List().X(), 250);
    EXPECT_EQ(Card(0).StageBounds().right(), 500);

    Tap(CollapseButtonPoint());
    EXPECT_EQ(List().X(), 500);
}

TEST_F(Shots, ALongNameShrinksIntoItsTitle) {
    AddShots({"Wide", "Over Ann's shoulder to the door",
              "Crane down from the rafters, through the smoke and onto the letter on the table",
              QString("word ").repeated(60)});
    AddVersion(*Version(1).FindCamera(), "Tighter");
    Do([this] {
        Version(1).FindCamera()->SetColor(1);
        Version(1).versionDescription = "Ann turns as the door opens; hold until Ben is in the room.";
        Version(1).versionLens = 35;
        Version(1).versionShotType = "OTS";
        Version(1, 1).versionLens = 85;
        Card(1).shotProps = "Letter,coffee cup";
        Card(1).shotEquipment = "Dolly, 12 ft track";
        Card(1).shotCrew = "Second focus puller";
        Version(1).VersionEditCleanup();
    });
    Settle();
    KeepScreenshot("shots-panel");
    KeepScreenshot("shots-panel-2x", 2);

    // An open card adds its rows below the title, so the height of 42 is asked of the three cards
    // other than the one with the edited versions.
    for (int place : {0, 2, 3})
        EXPECT_LE(Card(place).ContentBounds().height(), titleHeight) << place;
}

} // namespace

TEST_F(Shots, TheWheelScrollsCardsThatGrewTallerThanTheListInAnOpenedScene) {
    StartWithOpenList(Device::Desktop({800, 480}));
    for (const QString shot : {"A", "B"}) {
        const Camera& camera = AddShot(shot, {shot == "A" ? -150.0 : 50.0, -100});
        for (int version = 1; version < 5; ++version)
            AddVersion(camera, shot + QString::number(version));
    }
    // Closed before the scene is printed, so the cards load short and grow when tapped; the scroll
    // range has to follow that growth.
    Do([&] {
        for (ShotListCamera* card : List().shotListArranger.GetAllShotListCameras())
            card->SetExpanded(false);
    });
    OpenScene(SceneFile().Root().Print());
    ASSERT_FALSE(Card(0).IsExpanded());

    // The lower card goes first: once the upper one is open, its five versions push the lower
    // title down, perhaps out of this low window.
    Tap(TitlePoint(1));
    Tap(TitlePoint(0));
    ASSERT_TRUE(Card(0).IsExpanded() && Card(1).IsExpanded());
    const QPointF top = TitlePoint(0);
    Wheel(List().LocalToGlobal({150, 300}), -3);
    EXPECT_LT(TitlePoint(0).y(), top.y());
}
