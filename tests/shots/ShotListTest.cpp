/*
 * Checks how a shot's parts keep together: a camera, the version labels attached to it and the
 * card that gathers them under one number. Much of the input goes through menus and dialogs, while
 * states that are hard to reach that way are set on the document itself. Cameras on one track
 * share a shot, so joining, leaving or deleting a track merges and splits cards. Some tests go to
 * the limits, with full text fields, a full list or a damaged file, and open the scene again from
 * printed XML.
 */
#include "Shots.h"

#include "Core/Preferences.h"
#include "Core/SceneLimits.h"
#include "Core/SceneSettings.h"
#include "Dialog/AlertFlash.h"
#include "Objects/Character.h"
#include "Objects/Storyboard.h"
#include "Objects/Track.h"
#include "Platform/TextField.h"
#include "SubObjects/Rotator.h"
#include "Toolbox/StringUtils.h"

namespace {

TEST_F(Shots, NewShotGivesACameraALabelAndACard) {
    EXPECT_TRUE(Shows("To see your shots here"));
    KeepScreenshot("shots-empty");
    ChooseFromListMenu("New Shot...");
    KeepScreenshot("shots-new-shot");
    Choose("Cancel");
    // Cancelling leaves just the state the scene began with. The two shots confirmed below add one
    // each, hence 3 at the end.
    EXPECT_EQ(Doc().undo->StateCount(), 1);

    ChooseFromListMenu("New Shot...");
    Choose("OK");
    EXPECT_THAT(TextsIn(Card(0)), ElementsAre("A", "Untitled Shot", "Untitled Shot"));
    EXPECT_FALSE(Shows("To see your shots here"));
    EXPECT_EQ(Version(0).FindCamera()->Position(), QPointF(-250, 250));
    EXPECT_DOUBLE_EQ(Version(0).FindCamera()->GetSpecificAngle(0), -std::numbers::pi / 2);
    // The label stands 45 below its camera: 250 + 45 = 295.
    EXPECT_EQ(Version(0).Position(), QPointF(-250, 295));

    ChooseFromListMenu("New Shot...");
    Type("Hero ");
    Choose("OK");
    EXPECT_THAT(Cards(), ElementsAre("A: ", "B: Hero "));
    EXPECT_EQ(Version(1).HeaderText(), "Cam B");
    // The first place is taken, so this camera goes 75 further right: -250 + 75 = -175.
    EXPECT_EQ(Version(1).FindCamera()->Position(), QPointF(-175, 250));
    EXPECT_EQ(Doc().undo->StateCount(), 3);
}

TEST_F(Shots, DeletingTheLastVersionFreesCardAndNumber) {
    AddShots({"first", "second"});
    OpenMenuOf(Version(0).UniqueID());
    Choose("Delete From Shot-List");
    EXPECT_THAT(Cards(), ElementsAre("B: second"));
    EXPECT_EQ(Card(0).Y(), 0);

    // The new shot takes the lowest free number, A, but the last place in the list.
    AddShot("third", {0, 200});
    EXPECT_THAT(Cards(), ElementsAre("B: second", "A: third"));
}

TEST_F(Shots, ACancelledVersionLeavesNoTrace) {
    const Camera& camera = AddShot("wide", {-300, 100});
    const QString before = SceneXml();
    const int states = Doc().undo->StateCount();

    OpenMenuOf(camera.UniqueID());
    Choose("Add Version...");
    // The version already exists while its prompt is open, with an empty nickname after the comma.
    // Cancelling has to take it out again without leaving an undo step.
    EXPECT_THAT(Cards(), ElementsAre("A: wide, "));
    Choose("Cancel");

    EXPECT_EQ(SceneXml(), before);
    EXPECT_EQ(Doc().undo->StateCount(), states);
}

TEST_F(Shots, ANicknamePromptClosedBesideItKeepsWhatWasTypedAndOtherwiseCancels) {
    constexpr QPointF besideThePrompt{5, 300};
    const Camera& camera = AddShot("wide", {-300, 100});
    const QString before = SceneXml();
    const int states = Doc().undo->StateCount();

    OpenMenuOf(camera.UniqueID());
    Choose("Add Version...");
    // Nothing was typed, so closing the prompt from outside counts as a cancel.
    Tap(besideThePrompt);
    EXPECT_FALSE(Doc().currentDialog);
    EXPECT_EQ(SceneXml(), before);
    EXPECT_EQ(Doc().undo->StateCount(), states);

    OpenMenuOf(camera.UniqueID());
    Choose("Add Version...");
    Type("close");
    Tap(besideThePrompt);
    ChooseFromListMenu("New Shot...");
    Type("Hero");
    PressKey(Qt::Key_Escape);
    EXPECT_THAT(Cards(), ElementsAre("A: wide, close", "B: Hero"));
}

TEST_F(Shots, UndoingAVersionTakesItsRowOutOfTheCard) {
    OpenMenuOf(AddShot("", {-300, 100}).UniqueID());
    Choose("Add Version...");
    Choose("OK");
    EXPECT_THAT(TextsIn(Card(0)), ElementsAre("A", "Untitled Shot", "Untitled Version", "Untitled Version"));

    // The step of the nickname, then that of the version.
    PressUndo();
    PressUndo();
    // Rows show on an open card, and TextsIn skips what is hidden. With a single version left, its
    // row reads Untitled Shot again instead of Untitled Version.
    Tap(TitlePoint(0));
    EXPECT_THAT(TextsIn(Card(0)), ElementsAre("A", "Untitled Shot", "Untitled Shot"));
}

TEST_F(Shots, APhoneAsksForTheNicknameOnly) {
    StartWithOpenList(Device::Phone());
    ChooseFromListMenu("New Shot...");
    EXPECT_EQ(Dialog().Items<MenuTextBox>().size(), 1U);
    EXPECT_EQ(Rows().last(), "Add a Nickname (optional)");
    Type("Hero");
    Choose("OK");
    EXPECT_THAT(Cards(), ElementsAre("A: Hero"));
    KeepScreenshot("shots-phone");
}

TEST_F(Shots, EveryNumberingSchemeReachesLabelsAndCards) {
    AddShots({"first", ""});
    AddVersion(*Version(1).FindCamera(), "");
    ChooseFromListMenu("Shot Numbering...");

    // The menu row to choose, then the label's header and the card's number that it gives for the
    // second shot.
    const std::vector<std::array<QString, 3>> shotSchemes{
        {"Cam 1, 2, 3", "Cam 2", "2"},
        {"Cam 0001, 0002, 0003", "Cam 0002", "0002"},
        {"Shot A, B, C", "Shot B", "B"},
        {"Shot 1, 2, 3", "Shot 2", "2"},
        {"Shot 0001, 0002, 0003", "Shot 0002", "0002"},
        {"Cam A, B, C", "Cam B", "B"},
        {"MultiCam A-1, A-2, A-3", "Cam A-2", "A-2"},
        {"MultiCam 3-A, 3-B, 3-C", "Cam 1-B", "1-B"},
    };
    for (const auto& [scheme, header, number] : shotSchemes) {
        Choose(scheme);
        EXPECT_EQ(Version(1).HeaderText(), header);
        EXPECT_EQ(TextsIn(Card(1)).first(), number);
    }

    const std::vector<std::pair<QString, QString>> versionSchemes{
        {"Version A, B, C", "B(Description)"}, {"Version I, II, III", "II"}, {"Version 1, 2, 3", "V2"}};
    for (const auto& [scheme, text] : versionSchemes) {
        Choose(scheme);
        EXPECT_EQ(Version(1, 1).SystemText(), text);
    }

    // The last shot scheme chosen is a multicam one, so Renumber... has to leave the menu open.
    Choose("OK");
    ChooseFromListMenu("Renumber...");
    EXPECT_EQ(DialogTitle(), "Shot List") << "multicam shots cannot be renumbered";
}

/// A track from (-500, -150) to (0, -150) whose first camera has the version "start".
class ShotsOnATrack : public Shots {
protected:
    void SetUp() override {
        Shots::SetUp();
        start = AddShot("start", {-500, -150});
        OpenMenuOf(start->UniqueID());
        Choose("Track To...");
        TapCanvas({0, -150});
        // The tap after Track To... makes the second camera and leaves it selected, which the cast
        // relies on. That camera shares the first one's shot but has no version yet.
        end = static_cast<Camera*>(Doc().canvas->SelectedObject());
        ResetView();
    }

    // Keeps the distance between grip and camera: from (-300, 200) to (-250, -150) the pointer
    // moves by (50, -350). This takes one canvas unit for one stage unit, so the view must not be
    // zoomed.
    void DragCamera(const Camera& camera, QPointF to) {
        Select(camera.UniqueID());
        const QPointF grip = PointOn(camera.UniqueID());
        Drag(grip, grip + to - camera.Position());
    }

    Ref<Camera> start;
    Ref<Camera> end;
};

TEST_F(ShotsOnATrack, ACameraJoinsTheShotOnTheTrackAndLeavesWithItsVersions) {
    const Camera& rider = AddShot("one", {-300, 200});
    AddVersion(rider, "two");

    // Halfway along the track, where the camera joins and its versions line up behind start. The
    // card it had before goes away.
    DragCamera(rider, {-250, -150});
    EXPECT_THAT(Cards(), ElementsAre("A: start, one, two"));
    EXPECT_EQ(Version(0, 1).SystemText(), "V2: one");

    DragCamera(rider, {-300, 200});
    EXPECT_THAT(Cards(), ElementsAre("A: start", "B: one, two"));
    EXPECT_EQ(Version(1).HeaderText(), "Cam B");
    EXPECT_EQ(Card(1).Sequence(), 1);
}

TEST_F(ShotsOnATrack, ACameraWithAllTheVersionsTakesTheShotAlong) {
    // Leaves the track's own cameras without versions, so the shot on the track will consist of
    // the rider's alone.
    OpenMenuOf(Version(0).UniqueID());
    Choose("Delete From Shot-List");
    const Camera& rider = AddShot("one", {-300, 200});
    AddVersion(rider, "two");
    // Marks the card: a new one made for the leaving camera would lack these props.
    Card(0).shotProps = "Cup";

    DragCamera(rider, {-250, -150});
    // Without this the test would also pass if the camera had missed the track.
    ASSERT_FALSE(rider.SnapPath().isEmpty());
    DragCamera(rider, {-300, 200});
    // Extracting every version a card has leaves nothing to split off, so the card stays.
    Do([this] { List().ExtractShotVersions(Card(0).FindShotVersions()); });

    EXPECT_THAT(Cards(), ElementsAre("A: one, two"));
    EXPECT_EQ(Card(0).shotProps, "Cup");
}

TEST_F(ShotsOnATrack, DeletingTheTrackGivesEachCameraAShotWithAPlaceOfItsOwn) {
    AddVersion(*end, "end");
    const Camera& rider = AddShot("middle", {-300, 200});
    DragCamera(rider, {-250, -150});

    Do([this] { start->GetCameraGroupTrack()->MenuObjectDelete(); });
    Settle();

    ASSERT_EQ(Cards().size(), 3);
    EXPECT_EQ(Cards().first(), "A: start");
    // Which camera comes second is left open. What counts is that the split cards get the
    // sequences 1 and 2 and lie end to end.
    for (int place = 1; place < 3; ++place) {
        EXPECT_EQ(Card(place).Sequence(), place);
        EXPECT_EQ(Card(place).Y(), Card(place - 1).Y() + Card(place - 1).FinalItemHeight());
    }
}

TEST_F(ShotsOnATrack, ALabelMovesOnlyToCamerasOfItsOwnGroup) {
    const Camera& stranger = AddShot("other", {-300, 200});
    // Aims 8 above the camera's position. The label does not stay there: with a camera it may
    // join, it goes to its resting place 45 below.
    const auto dropOn = [this](const Camera& camera) {
        Select(Version(0).UniqueID());
        Drag(OnStage(Version(0).Position()), OnStage(camera.Position() - QPointF(0, 8)));
    };

    dropOn(*end);
    EXPECT_EQ(Version(0).FindCamera(), end.Get());
    EXPECT_EQ(Version(0).Position(), end->Position() + QPointF(0, 45));

    dropOn(stranger);
    EXPECT_EQ(Version(0).FindCamera(), end.Get());
    EXPECT_THAT(Cards(), ElementsAre("A: start", "B: other"));
}

TEST_F(Shots, TableRowsComeByNumberOrInShootingOrder) {
    AddShots({"late", "early"});
    Camera& camera = *Version(0).FindCamera();
    AddVersion(camera, "");
    Storyboard* frame = nullptr;
    Do([&] {
        frame = &camera.MakeCameraStoryboard();
        // Numbers count from zero, so 2 is C. Late now comes after early by number, though it
        // stays first in shooting order.
        List().AssignCameraNumber(Card(0).UniqueID(), 2);
    });
    // The first version is not the first on the canvas.
    std::swap(Version(0, 0).versionNumber, Version(0, 1).versionNumber);
    // After the swap Version(0) is the unnamed version, so the lens and the shot type belong to
    // the row of Untitled Version.
    Version(0).versionLens = 50;
    Version(0).versionShotType = "MS";
    Card(0).shotProps = "Cup\rGun";
    Card(0).shotEquipment = "Dolly";
    Card(0).shotCrew = "Ann";

    const auto table = [this] {
        QStringList lines;
        for (const ShotListTableItem& row : List().GenerateTableData()) {
            lines << QStringList{row.shot,     row.version,  row.cameraColorValue,
                                 row.nickname, row.typeName, row.lens,
                                 row.props,    row.gear,     row.crew}
                         .join('|');
        }
        return lines;
    };
    const QString early = "B|1|0ad800|early|||||";
    // Props, gear and crew belong to the card and appear on the first row of its shot, not on the
    // second.
    const QString late1 = "C|1|0ad800|Untitled Version|Medium Shot|50 mm|Cup\rGun|Dolly|Ann";
    const QString late2 = "C|2|0ad800|late|||||";
    EXPECT_THAT(table(), ElementsAre(early, late1, late2));
    Doc().preferences->Set(Pref::shotListDisplayOrder, true);
    EXPECT_THAT(table(), ElementsAre(late1, late2, early));

    const auto rows = List().GenerateTableData();
    EXPECT_EQ(rows.front().storyboard.Get(), frame);
    EXPECT_FALSE(rows.back().storyboard);
}

TEST_F(Shots, ALabelJoiningFieldsFullToTheirLimitStillOpens) {
    AddShots({"Hero"});
    // The character takes three bytes in UTF-8, so a third of the byte limit, used as a count,
    // fills the field.
    const QString full(TextField::mostBytes / 3, QChar(0x20ac));
    Do([&] {
        SceneSettings& settings = *Doc().sceneSettings;
        settings.showFieldProps = settings.showFieldEquipment = settings.showFieldCrew = true;
        Card(0).shotProps = full;
        Card(0).shotEquipment = full;
        Card(0).shotCrew = full;
        Card(0).RebuildShotLabels();
    });
    // The label joins the nickname with three full fields and still has to keep within its own
    // limit, while the fields themselves stay whole.
    EXPECT_TRUE(Version(0).SystemText().startsWith("Hero"));
    EXPECT_LE(StringUtils::EncodedSize(Version(0).SystemText()), SceneLimits::textLength);
    EXPECT_EQ(OpenScene(SceneFile().Root().Print()), LoadResult::Loaded);
    EXPECT_EQ(Card(0).shotCrew, full);
}

TEST_F(Shots, NoCardIsAddedBeyondTheMostThatAFileHolds) {
    AddShots({"Hero"});
    // Kept as an identifier, since the scene is opened anew below and a reference into the old one
    // would not last.
    const QString cameraID = Version(0).FindCamera()->UniqueID();
    // A second camera on a track shares the shot, which a split would give a card of its own.
    OpenMenuOf(cameraID);
    Choose("Track To...");
    TapCanvas({-200, -250});
    const QString trackID = ObjectsOfKind("Track").at(0)->UniqueID();
    AddVersion(*Doc().canvas->GetAllCameras().back(), "Wide");
    ASSERT_EQ(List().shotListArranger.NumListItems(), 1);
    const XmlDocument file = SceneFile();
    XmlNode items = file.Root().Child("CurrentSnapshot").Child("ShotList").Child("ShotListItems");
    const XmlNode card = items.Children().front();
    // One card is there already, so the copies run from 1 to 4999. Each gets an identifier and a
    // number of its own: the first copy is card1 with number 2.
    for (int copy = 1; copy < SceneLimits::shotCards.most; ++copy) {
        XmlNode other = items.AddCopy(card);
        other.Set("uniqueID", QString("card%1").arg(copy));
        other.Set("shotCameraNumber", copy + 1);
    }
    ASSERT_EQ(OpenScene(file.Root().Print()), LoadResult::Loaded);
    ASSERT_EQ(List().shotListArranger.NumListItems(), SceneLimits::shotCards.most);

    QString loneCamera;
    Do([&] {
        // Made directly, since New Shot... would need a card for it and the list is full.
        auto& camera = Create<Camera>(Doc());
        camera.SetPosition({-300, -100});
        camera.AddSelfToCorrectLayer();
        camera.AddAngle(-std::numbers::pi / 2);
        camera.UpdateVisibility();
        camera.DrawGraphics();
        loneCamera = camera.UniqueID();
    });
    // Either action would need one more card, so it has to end in the alert without leaving a
    // dialog open.
    const struct {
        const char* what;
        std::function<void()> act;
    } actions[] = {
        {"a new shot", [&] { ChooseFromListMenu("New Shot..."); }},
        {"a camera's first version",
         [&] {
             OpenMenuOf(loneCamera);
             Choose("Shot Description...");
         }},
    };
    for (const auto& [what, act] : actions) {
        SCOPED_TRACE(what);
        act();
        EXPECT_EQ(List().shotListArranger.NumListItems(), SceneLimits::shotCards.most);
        EXPECT_EQ(Doc().alertFlash->Text(), "At most 5000 shot cards");
        EXPECT_EQ(DialogTitle(), "");
    }
    // A version of a shot that has its card needs none.
    AddVersion(dynamic_cast<Camera&>(Object(cameraID)), "Closer");
    EXPECT_EQ(List().shotListArranger.NumListItems(), SceneLimits::shotCards.most);
    // Replaces the alert of the refusals above, which would otherwise satisfy the check after the
    // track is deleted.
    Do([&] { Doc().alertFlash->FlashText("-", ToastStyle::Grey, 10); });
    // Deleting the track would normally split the shared shot into two cards. Here the track goes,
    // the count stays, and the scene must still open.
    OpenMenuOf(trackID);
    Choose("Delete");
    EXPECT_THAT(ObjectsOfKind("Track"), IsEmpty());
    EXPECT_EQ(List().shotListArranger.NumListItems(), SceneLimits::shotCards.most);
    EXPECT_EQ(Doc().alertFlash->Text(), "At most 5000 shot cards");
    EXPECT_EQ(OpenScene(SceneFile().Root().Print()), LoadResult::Loaded);
}

TEST_F(Shots, ADamagedFileStillOpensAndCanBeEdited) {
    AddShots({"no camera", "odd colour", "no card"});
    const XmlDocument file = SceneFile();
    const XmlNode state = file.Root().Child("CurrentSnapshot");
    auto versions = state.Child("Canvas").Children("ShotVersion");
    versions[0].Set("attachObjectID", "nobody");
    versions[0].Set("versionNumber", -7);
    versions[1].Set("versionNumber", 2000000000);
    versions[1].Set("versionLens", "abc");
    state.Child("Canvas").Children("Camera")[1].Set("colorIndex", 99);
    XmlNode items = state.Child("ShotList").Child("ShotListItems");
    auto cards = items.Children();
    // Camera numbers out of range, whether negative or huge, come back as A. The sequence of 1e18
    // puts this card behind the other.
    cards[0].Set("shotCameraNumber", -5);
    cards[0].Set("sequence", 1e18);
    cards[1].Set("shotCameraNumber", 2147483647);
    cards[2].SetName("Heading");

    ASSERT_EQ(OpenScene(file.Root().Print()), LoadResult::Loaded);
    ResetView();
    EXPECT_TRUE(Shows("Error: ArrangerItem \"Heading\" Not Configured!"));
    // Cards also compares version numbers with their order, so -7 and 2000000000 must both have
    // become 0.
    EXPECT_THAT(Cards(), ElementsAre("A: odd colour", "A: no camera"));
    EXPECT_EQ(List().GenerateTableData().back().cameraColorValue, "");

    const QString homeless = Version(1).UniqueID();
    Tap(TitlePoint(1));
    Select(homeless);
    Drag(PointOn(homeless), PointOn(homeless) + QPointF(0, -80));
    OpenMenuOf(homeless);
    Choose("Add Version...");
    Choose("Delete From Shot-List");

    // This version lost its card to the unknown kind Heading, so no menu opens for it. The
    // identifier comes from the test's own XML tree, which opening the scene leaves alone.
    OpenMenuOf(*versions[2].Text("uniqueID"));
    EXPECT_EQ(DialogTitle(), "");
    EXPECT_EQ(ObjectsOfKind("ShotVersion").size(), 1U);
    AddShot("new", {0, 0});
    EXPECT_THAT(Cards(), ElementsAre("A: odd colour", "B: new"));
}

TEST_F(Shots, ANewShotsCameraStandsWhereNothingLies) {
    // Two diners where the first camera goes, and a dolly track along the next place to the right.
    Do([&] {
        for (const QPointF at : {QPointF(-250, 250), QPointF(-190, 260)}) {
            auto& diner = Create<Character>(Doc());
            diner.SetPosition(at);
            diner.AddAngle(0);
            diner.AddSelfToCorrectLayer();
            diner.DrawGraphics();
        }
    });
    AddShot("dolly", {-100, 100});
    Do([&] {
        auto& track = Create<Track>(Doc());
        track.AddSelfToCorrectLayer();
        track.AddControlPoint({-100, 100});
        track.AddControlPoint({-100, 400});
        track.DrawGraphics();
    });

    ChooseFromListMenu("New Shot...");
    Choose("OK");
    // Places lie 75 apart: -250 and -175 are blocked by the diners and -100 by the track, so -25
    // is the first free one.
    EXPECT_EQ(Version(1).FindCamera()->Position(), QPointF(-25, 250));
}

} // namespace
