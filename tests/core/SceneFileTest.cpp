/*
 * Saves scenes through the running editor, changes the saved text or the folder around it, and
 * checks what the next load, save or start does with it. The helpers at the top work by text
 * replacement on a file that the editor has just written, so a test departs from a good file in
 * one chosen respect. A load is started with a callback and advanced frame by frame; its answers
 * collect in `results`, which the tests read together with the dialog title, the log and the input
 * lock. Two further fixtures prepare a scene that belongs to other people and a file that comes
 * from outside the scenes folder. The first character's x position serves as a fingerprint: it
 * tells which scene is on the canvas and which edit reached the disk.
 */
#include "SceneFiles.h"

#include "Core/SceneLoader.h"
#include "Core/SceneSettings.h"
#include "Core/Snapshots.h"
#include "Dialog/DialogAlert.h"
#include "Dialog/DialogBox.h"
#include "Objects/Caption.h"
#include "Objects/LineBasedObject.h"
#include "Platform/ImageCodec.h"
#include "Platform/Window.h"
#include "Time/TimeSlices.h"
#include "support/FullDisk.h"

#include <QBuffer>
#include <QImageWriter>

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

namespace {

const QString take = "My Scenes/Take.qmr";
const QString unsaved = "Untitled Scene.qmr";

// Replaces every occurrence, so a `before` such as "numSnapshot>" renames the opening and the
// closing tag together. The check that `before` occurs matters because a replacement that finds
// nothing would hand back the good file, and the test would go on with an undamaged scene.
QByteArray With(QByteArray text, const char* before, const char* after) {
    EXPECT_TRUE(text.contains(before)) << before;
    return text.replace(before, after);
}

/// The file with `count` more objects on its canvas, counted in the postscript as they should be.
QByteArray WithObjects(const QByteArray& good, const QByteArray& objects, qsizetype count) {
    // A fresh scene holds two objects, which is why 2 is added: 20000 extra captions are stated as
    // 20002. Were the total left at 2, the file would also be at fault for its object count.
    const QByteArray total = "<numObjects>" + QByteArray::number(2 + count);
    return With(With(good, "<Canvas>", "<Canvas>" + objects), "<numObjects>2", total);
}

QByteArray WalkArrow(qsizetype points) {
    QByteArray list;
    // The points fill rows of 100, ten units apart, so no two share a place: point 250 lies at x
    // 500, y 2. The fixed id "walk" lets a test look the arrow up after loading.
    for (qsizetype i = 0; i < points; ++i)
        list += "<Point><x>" + QByteArray::number(i % 100 * 10) + "</x><y>" + QByteArray::number(i / 100) +
                "</y></Point>";
    return "<WalkArrow><uniqueID>walk</uniqueID><Points>" + list + "</Points></WalkArrow>";
}

// Puts the snapshots just before the pictures, where the editor writes its own, and corrects the
// total in the postscript. They all bear the same name, so a load that keeps every one of them
// cannot be telling them apart by name.
QByteArray WithSnapshots(const QByteArray& good, qsizetype count) {
    const QByteArray total = "<numSnapshot>" + QByteArray::number(count);
    const QByteArray snapshot = "<Snapshot><snapshotName>Freeze</snapshotName></Snapshot>";
    return With(With(good, "<Pictures />", snapshot.repeated(count) + "<Pictures />"), "<numSnapshot>0",
                total);
}

/// Pictures that are all white, of that size, in that format, with a text of `noteLength` characters
/// that stands before the image data.
QByteArray WithPictures(const QByteArray& good, QSize size, int count, const char* format = "png",
                        int noteLength = 0) {
    // One bit per pixel keeps the huge pictures cheap: 4096 by 4097 pixels take about 2 MB in
    // memory, and a single colour compresses to very little in the file.
    QImage image(size, QImage::Format_Mono);
    image.fill(1);
    QByteArray note;
    // The digits run 0, 7919, 5831, 3743 and so on. A format that compresses its text cannot
    // shrink them to almost nothing, as it could a run of one letter, so the header really becomes
    // long.
    for (int i = 0; note.size() < noteLength; ++i)
        note += QByteArray::number(i * 7919 % 10007);
    QBuffer encoded;
    encoded.open(QIODevice::WriteOnly);
    QImageWriter writer(&encoded, format);
    if (noteLength > 0)
        writer.setText("Description", note.first(noteLength));
    EXPECT_TRUE(writer.write(image)) << format;
    // The image is encoded once and the same data serves each picture; only the ids differ, from 0
    // to `count` - 1.
    const QByteArray data = encoded.data().toBase64();
    QByteArray pictures;
    for (int i = 0; i < count; ++i)
        pictures += "<Picture><uniqueID>" + QByteArray::number(i) + "</uniqueID><base64Data>" + data +
                    "</base64Data></Picture>";
    return With(good, "<Pictures />", "<Pictures>" + pictures + "</Pictures>");
}

TEST_F(SceneFiles, ASceneComesBackWithItsSettingsAndSnapshots) {
    Do([&] { Doc().snapshots->MakeNewSnapshot("Rehearsal"); });
    MoveFirstCharacterTo(-120.5);
    // The bar does not survive: the name comes back as "Südseite". The same character separates
    // the names in the owners list.
    Doc().sceneSettings->pageNames[2] = "Süd|seite";
    Doc().sceneSettings->showFieldNickname = false;
    Doc().sceneSettings->shotNumbering = static_cast<ShotNumbering>(5);
    const QByteArray file = SaveAs(take);

    std::vector<std::string> children;
    const auto tree = XmlDocument::Parse(file).value();
    for (const XmlNode child : tree.Root().Children())
        children.emplace_back(child.Name());
    EXPECT_TRUE(file.startsWith("<PlotvaneDocument>\n  <DocumentPreamble>"));
    EXPECT_THAT(children, ElementsAre("DocumentPreamble", "CurrentSnapshot", "LayerStates", "SceneSettings",
                                      "Snapshot", "Pictures", "DocumentPostScript"));

    // From here on the scene has to come from the disk, as the values set above are checked on the
    // restarted editor.
    Start();
    EXPECT_EQ(Doc().majorMode, MajorMode::Launcher);
    EXPECT_FALSE(Doc().GetEdited());
    EXPECT_EQ(Object("firstcharacter").X(), -120.5);
    EXPECT_EQ(Doc().sceneSettings->pageNames[2], "Südseite");
    EXPECT_FALSE(Doc().sceneSettings->showFieldNickname);
    // Saving the loaded scene must give the same bytes again. This also covers what has no check
    // of its own here, such as the shot numbering.
    EXPECT_EQ(SaveAs(take), file);
}

TEST_F(SceneFiles, AnEditIsSavedOnceTheUserRests) {
    // Time alone must not write a file; the same wait after the edit below does.
    Wait(6000);
    EXPECT_FALSE(Exists(unsaved));

    Select("firstcharacter");
    DragCanvas({-75, 0}, {-75, 80});
    EXPECT_FALSE(Exists(unsaved));
    Wait(6000);
    EXPECT_TRUE(Exists(unsaved));
    EXPECT_FALSE(Doc().GetEdited());
}

TEST_F(SceneFiles, AFullDiskLosesNeitherTheFileNorTheEdit) {
    const QByteArray before = SaveAs(take);
    MoveFirstCharacterTo(-333);
    // Starts as the opposite of the expected answer, so the false below can only come from `Save`.
    bool saved = true;
    {
        // The disk counts as full only while this object lives. Its block ends before the second
        // wait, in which the edit is saved without a further request, so a failed save must leave
        // the scene marked as edited.
        const FullDisk full(100);
        saved = Save();
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(Content(take), before);
    EXPECT_TRUE(Doc().logging->ShowsError());
    EXPECT_EQ(Doc().logging->ShownText(), "\"Take\" could not be saved: The disk is full.");

    Wait(6000);
    EXPECT_TRUE(Content(take).contains("-333"));
}

TEST_F(SceneFiles, AShippedSceneIsNeverWritten) {
    // The scene is a factory one in a folder that does not exist. Saving still succeeds, because
    // the scene moves to the default file name first, and it is that file which must exist
    // afterwards.
    Doc().preferences->SetCurrentFilename("Factory Templates/No Such Folder/Demo.qmr", Realm::Factory);
    MoveFirstCharacterTo(12);
    EXPECT_TRUE(Save());
    EXPECT_TRUE(Doc().preferences->IsDefaultFile());
    EXPECT_TRUE(Exists(CurrentFile()));
}

TEST_F(SceneFiles, AMovedScenesFolderStopsSavingAndLoading) {
    const QByteArray before = SaveAs(take);
    Write("My Scenes/Other.qmr", before);
    const QString root = Doc().files->documentsRoot;
    // Renaming the root makes the folder vanish under the running editor. An assertion is used
    // because the steps after it mean nothing while the folder is still in place.
    ASSERT_TRUE(QDir().rename(root, root + " moved"));
    MoveFirstCharacterTo(-333);

    EXPECT_FALSE(Save());
    // The folder is still missing, so checking again has to bring the same box back.
    Choose("Check Again");
    EXPECT_EQ(DialogTitle(), "Scene Folder Moved!");
    KeepScreenshot("SceneFolderMoved");

    Load("My Scenes/Other.qmr");
    EXPECT_THAT(results, ElementsAre(LoadResult::NoExist));
    EXPECT_FALSE(IsLocked());

    // With the folder back, the edit is still in the scene. It goes to `unsaved` and not to
    // Other.qmr, since the failed load has left that name behind.
    ASSERT_TRUE(QDir().rename(root + " moved", root));
    Choose("Check Again");
    EXPECT_TRUE(Save());
    EXPECT_EQ(Content("My Scenes/Other.qmr"), before);
    EXPECT_TRUE(Content(unsaved).contains("-333"));
}

TEST_F(SceneFiles, AFileThatCannotBeLoadedInFullIsReportedAndNeverRewritten) {
    MoveFirstCharacterTo(-200);
    const QByteArray good = SaveAs(take);
    // The log gives the counts as stated objects, found objects, stated snapshots, found
    // snapshots: "3:2:0:0" is a file that claims three objects and holds two. A total that is no
    // number is logged as it stands, as in "2:2:none:0". `characters` is what remains on the
    // canvas: the postscript and version cases are reported with both characters built, while the
    // half file yields none.
    const struct {
        QByteArray content;
        LoadResult result;
        const char* title;
        const char* logged;
        std::size_t characters;
    } cases[] = {
        {With(good, "<numObjects>2", "<numObjects>3"), LoadResult::Corrupt, "File Integrity Error",
         "Object counts don't match (3:2:0:0)", 2},
        {With(good, "<numSnapshot>0", "<numSnapshot>none"), LoadResult::Corrupt, "File Integrity Error",
         "(2:2:none:0)", 2},
        {With(good, "numSnapshot>", "other>"), LoadResult::Corrupt, "File Integrity Error",
         "No postscript details found.", 2},
        {With(good, "DocumentPostScript>", "Other>"), LoadResult::Corrupt, "File Integrity Error",
         "No postscript object found.", 2},
        {With(good, "Quillmoor", "Other"), LoadResult::Corrupt, "File Integrity Error",
         "Magic phrase not found.", 2},
        {good.left(good.size() / 2), LoadResult::Corrupt, "File Integrity Error", "", 0},
        {With(good, "<fileVersion>1", "<fileVersion>2"), LoadResult::Version, "File Version", "", 2},
    };
    for (const auto& each : cases) {
        // The pointer difference is the index of the case. It works only because `each` is a
        // reference into the array; a copy would have an unrelated address.
        SCOPED_TRACE(&each - cases);
        Write(take, each.content);
        Load(take);

        EXPECT_THAT(results, ElementsAre(each.result));
        EXPECT_EQ(DialogTitle(), each.title);
        EXPECT_TRUE(Doc().logging->History().contains(each.logged));
        EXPECT_THAT(ObjectsOfKind("Character"), SizeIs(each.characters));
        // The timeline must be usable after every refusal, even after the half file that brought
        // no character.
        EXPECT_THAT(Doc().timeSlices->Slices(), SizeIs(3));
        EXPECT_FALSE(IsLocked());
        KeepScreenshot(each.title);

        // Has to come last in the round, as it closes the box whose title was checked and captured
        // above.
        ExpectTheNextSaveToLeave(take, each.content, unsaved);
    }
}

TEST_F(SceneFiles, AFileWithMoreThanAnySceneHoldsIsRefusedBeforeAnyOfItIsBuilt) {
    const QByteArray good = SaveAs(take);
    // Each content goes just past one limit while its totals stay correct, so the limit is the
    // reason for the refusal. 4096 x 4097 is 16781312 pixels, one row of 4096 too many. Seventeen
    // pictures of 4096 x 4096 are each allowed, but add up to 285212672 pixels where sixteen would
    // just fit.
    const struct {
        QByteArray content;
        const char* logged;
    } cases[] = {
        {WithObjects(good, WalkArrow(1001), 1), "Too many control points in a path (1001, at most 1000)"},
        {WithObjects(good, QByteArray("<Caption />").repeated(20000), 20000),
         "Too many objects in a scene (20002, at most 20000)"},
        {WithSnapshots(good, 1001), "Too many named snapshots (1001, at most 1000)"},
        {WithObjects(good, "<Caption><userText>" + QByteArray(1'000'001, 'a') + "</userText></Caption>", 1),
         "Too many characters in a text (1000001, at most 1000000)"},
        {WithPictures(good, {4096, 4097}, 1), "Too many pixels in a picture (16781312, at most 16777216)"},
        {WithPictures(good, {4096, 4096}, 17),
         "Too many pixels in the pictures of a scene (285212672, at most 268435456)"},
        // A header that is much longer than the start of the picture that is read first.
        {WithPictures(good, {4097, 4096}, 1, "jpeg", 60'000),
         "Too many pixels in a picture (16781312, at most 16777216)"},
        {WithPictures(good, {4097, 4096}, 1, "png", 300'000),
         "Too many pixels in a picture (16781312, at most 16777216)"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.logged);
        Write(take, each.content);
        Load(take);

        EXPECT_THAT(results, ElementsAre(LoadResult::Corrupt));
        EXPECT_EQ(DialogTitle(), "File Integrity Error");
        EXPECT_TRUE(Doc().logging->History().contains(each.logged));
        // The good file holds two characters, so an empty canvas shows that the refusal came
        // before building. A file with a wrong count, by contrast, is refused with its characters
        // in place.
        EXPECT_THAT(ObjectsOfKind("Character"), IsEmpty());
        EXPECT_FALSE(IsLocked());

        ExpectTheNextSaveToLeave(take, each.content, unsaved);
    }
}

TEST_F(SceneFiles, OfTwoExcessesTheFirstInTheFileIsNamed) {
    const QByteArray good = SaveAs(take);
    const QByteArray longText = "<Caption><userText>" + QByteArray(1'000'001, 'a') + "</userText></Caption>";
    const QByteArray longPath = WalkArrow(1001);
    const char* text = "Too many characters in a text";
    const char* path = "Too many control points in a path";
    // A long list of objects between the two, or none.
    const QByteArray between = QByteArray("<Caption />").repeated(100);
    // Both orders are tried, with a hundred captions between the excesses and with none, so
    // neither the kind of excess nor the distance may decide which one is reported.
    const struct {
        QByteArray objects;
        const char* logged;
        const char* notLogged;
    } cases[] = {
        {longText + between + longPath, text, path},
        {longPath + between + longText, path, text},
        {longText + longPath, text, path},
        {longPath + longText, path, text},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.logged);
        Write(take, WithObjects(good, each.objects, 2));
        Load(take);

        EXPECT_THAT(results, ElementsAre(LoadResult::Corrupt));
        EXPECT_TRUE(Doc().logging->History().contains(each.logged));
        EXPECT_FALSE(Doc().logging->History().contains(each.notLogged));
        Choose("OK");
        // The message expected in one round is the one forbidden in the next, so an old history
        // would fail the second case at once.
        Do([&] { Doc().logging->ClearHistory(); });
    }
}

TEST_F(SceneFiles, AFileAtTheLimitsOpensWhole) {
    const QByteArray good = SaveAs(take);
    // Exactly at both limits: one more point or one more snapshot and the file is refused. The
    // helpers nest because each returns a complete file with its own total corrected.
    Write(take, WithSnapshots(WithObjects(good, WalkArrow(1000), 1), 1000));
    Load(take);

    EXPECT_THAT(results, ElementsAre(LoadResult::Loaded));
    // Asserted, because the lookup and the cast that follow rely on the arrow being there.
    ASSERT_THAT(ObjectsOfKind("WalkArrow"), SizeIs(1));
    EXPECT_EQ(dynamic_cast<LineBasedObject&>(Object("walk")).PointCount(), 1000);
    EXPECT_THAT(Doc().snapshots->GetSnapshotList(), SizeIs(1000));
}

TEST_F(SceneFiles, ADamagedUnsavedSceneIsKeptInImported) {
    // The text breaks off inside a tag. Its file has the very name under which an unnamed scene is
    // saved, so the next save would overwrite the damaged scene if it were not first kept
    // elsewhere.
    Write(unsaved, "<PlotvaneDocument><Curr");
    Load(unsaved);
    Doc().SetEdited();
    EXPECT_TRUE(Save());

    EXPECT_EQ(Content("Imported/Untitled Scene.qmr"), "<PlotvaneDocument><Curr");
}

TEST_F(SceneFiles, AMissingFileGivesANewSceneAndABareRootAnEmptyOne) {
    Load(take);
    EXPECT_THAT(results, ElementsAre(LoadResult::NoExist));
    EXPECT_TRUE(Shows("The file doesn't exist"));
    EXPECT_EQ(CurrentFile(), unsaved);

    // A root without any content counts as loaded although it has no postscript, whereas a scene
    // with content that lacks one is reported as corrupt. The timeline still gets its three
    // slices.
    Write(take, "<PlotvaneDocument/>");
    Load(take);
    EXPECT_THAT(results, ElementsAre(LoadResult::Loaded));
    EXPECT_THAT(ObjectsOfKind("Character"), IsEmpty());
    EXPECT_THAT(Doc().timeSlices->Slices(), SizeIs(3));
}

TEST_F(SceneFiles, AnErrorLateInALoadCountsAsDamage) {
    const QByteArray file = SaveAs(take);
    BeginLoad(take);
    StepFrames(5);
    // Registered after five frames, while the load is still running, so that the exception is
    // thrown in the load's own last stage and not before it.
    Doc().RegisterPostLoad(Doc().Bind([] { throw std::runtime_error("broken link"); }));
    StepFrames(30);

    EXPECT_THAT(results, ElementsAre(LoadResult::Corrupt));
    EXPECT_FALSE(IsLocked());
    // Exactly one recovery file, with the text that was on the disk, although that text itself has
    // no fault.
    EXPECT_THAT(Doc().files->ReadRecoveryFiles(), ElementsAre(file));
    EXPECT_EQ(DialogTitle(), "Recall Error");
    // Two boxes are stacked: the one about the exception comes first, and closing it uncovers the
    // one about the file.
    Choose("Thanks!");
    EXPECT_EQ(DialogTitle(), "File Integrity Error");
}

TEST_F(SceneFiles, ALoadThatIsOvertakenByAnotherStillAnswers) {
    SaveAs("My Scenes/First.qmr");
    MoveFirstCharacterTo(-200);
    SaveAs(take);
    BeginLoad("My Scenes/First.qmr");
    StepFrames(5);
    // `results` is cleared just before this second load is requested. The aborted answer therefore
    // has to come from the first load after that moment, and ahead of the answer of the second.
    Load(take);

    EXPECT_THAT(results, ElementsAre(LoadResult::Aborted, LoadResult::Loaded));
    EXPECT_EQ(Object("firstcharacter").X(), -200);
    EXPECT_FALSE(IsLocked());
}

TEST_F(SceneFiles, ALoaderThatGoesAwayMidwayLetsObjectsRenderAgain) {
    SaveAs(take);
    // Made here and not through `LoadDocument`, so that the test can let go of the loader after
    // one frame, while rendering is still held back.
    auto loader = std::make_shared<SceneLoader>(Doc(), true, LoadCallback());
    Do([&] { loader->Start(); });
    StepFrames(1);
    EXPECT_TRUE(Doc().InMajorScreenUpdate());

    Do([&] { loader.reset(); });
    EXPECT_FALSE(Doc().InMajorScreenUpdate());
    // The input lock is its owner's to lift; only rendering must not depend on the loader's end.
    Do([&] { Doc().screen->EndAsync(true); });
}

// Leaves on the disk a scene that belongs to three people, with a user signed in who is none of
// them, so an interactive load of it asks what to do.
class Ownership : public SceneFiles {
protected:
    void SetUp() override {
        SceneFiles::SetUp();
        // Names are separated by bars, and first and last name by a space. The prompt turns the
        // list into "Ada Roe, Bo Lind and Cy Park".
        theirs = With(SaveAs(take), "<owners />", "<owners>Ada Roe|Bo Lind|Cy Park</owners>");
        Write(take, theirs);
        SignInAs("Dee", "Marsh");
    }
    void SignInAs(const QString& first, const QString& last) {
        Doc().preferences->Set(Pref::firstName, first);
        Doc().preferences->Set(Pref::lastName, last);
    }

    // The exact text on the disk, for comparison when the file must not change.
    QByteArray theirs;
};

TEST_F(Ownership, TakingItMakesTheUserTheOnlyOwner) {
    Load(take);
    EXPECT_TRUE(Shows("\"Take\" is owned by Ada Roe, Bo Lind and Cy Park."));
    KeepScreenshot("SceneOwnership");
    Choose("Take Ownership");
    // No edit is made, so taking ownership has to mark the scene as edited by itself for the wait
    // to save it. The new owner replaces the whole list and is not added to it.
    Wait(6000);

    EXPECT_THAT(results, ElementsAre(LoadResult::Loaded));
    EXPECT_TRUE(Content(take).contains("<owners>Dee Marsh</owners>"));
}

TEST_F(Ownership, AReadOnlySceneIsNeverWritten) {
    Load(take);
    Choose("Read Only");
    MoveFirstCharacterTo(-200);
    // Long enough for an ordinary edit to be saved, as the tests above show.
    Wait(6000);

    EXPECT_THAT(results, ElementsAre(LoadResult::Loaded));
    EXPECT_EQ(Content(take), theirs);
}

TEST_F(Ownership, EveryOtherWayOutOfThePromptCancels) {
    // The button, the menu key and a change of the screen size. Each must answer the load as
    // aborted, lift the lock and leave the launcher without a current file.
    const std::function<void()> waysOut[] = {
        [&] { Choose("Cancel"); },
        [&] { PressKey(Qt::Key_Menu); },
        [&] { Do([&] { Doc().screen->ResizeImplement(); }); },
    };
    for (const auto& leave : waysOut) {
        SCOPED_TRACE(&leave - waysOut);
        Load(take);
        ASSERT_EQ(DialogTitle(), "Scene Ownership");
        leave();
        StepFrames(5);

        EXPECT_THAT(results, ElementsAre(LoadResult::Aborted));
        EXPECT_FALSE(IsLocked());
        EXPECT_EQ(CurrentFile(), "");
        EXPECT_EQ(Doc().majorMode, MajorMode::Launcher);
    }
}

TEST_F(Ownership, APromptThatAnotherBoxCoversComesBackUnanswered) {
    Load(take);
    Do([&] { DialogAlert::Inform(Doc(), "Sync", "The service did not answer."); });
    StepFrames(5);
    // Being covered is no answer: the load must go on waiting, as the user has not chosen anything
    // yet.
    EXPECT_THAT(results, IsEmpty());

    Choose("OK");
    ASSERT_EQ(DialogTitle(), "Scene Ownership");
    EXPECT_TRUE(Doc().screen->IsModal());
    Choose("Cancel");
    StepFrames(5);
    EXPECT_THAT(results, ElementsAre(LoadResult::Aborted));
}

TEST_F(Ownership, NobodyIsAskedAboutAnImportedSceneTheirOwnOrAtStartUp) {
    Write("Imported/Take.qmr", theirs);
    Load("Imported/Take.qmr");
    EXPECT_THAT(results, ElementsAre(LoadResult::Loaded));
    // Saving an imported scene drops the names of its former owners.
    EXPECT_FALSE(SaveAs("Imported/Take.qmr").contains("Roe"));

    // Bo Lind is the second of the three, so the whole list has to be searched and not just its
    // first name.
    SignInAs("Bo", "Lind");
    Load(take);
    EXPECT_THAT(results, ElementsAre(LoadResult::Loaded));

    SignInAs("Dee", "Marsh");
    Doc().preferences->SavePreferences();
    // At start-up no question is asked about a scene of other people; the editor comes up with no
    // current file instead.
    Start();
    EXPECT_EQ(DialogTitle(), "");
    EXPECT_EQ(CurrentFile(), "");
}

class HandOver : public SceneFiles {
protected:
    // Leaves three states that x tells apart from each other or from the disk: the outside file
    // and Take.qmr hold -200, while the open scene holds -333 and is not saved yet. Saving has to
    // come before the second move for that.
    void SetUp() override {
        SceneFiles::SetUp();
        MoveFirstCharacterTo(-200);
        Write(outside, SaveAs(take));
        MoveFirstCharacterTo(-333);
    }
    // Hands the path over as the platform would, then runs enough frames for the save, the copy
    // and the load that may follow.
    void Open(const QString& path) {
        Do([&] { TheHost().RequestOpen({PathOf(path)}); });
        StepFrames(40);
    }

    /// Its folder's name merely begins like that of the scenes folder.
    const QString outside = "../Plotvane Scenes 2/Gift.qmr";
};

TEST_F(HandOver, AnOutsideFileIsImportedAfterTheOpenSceneWasSaved) {
    Open(outside);
    EXPECT_EQ(CurrentFile(), "Imported/Gift.qmr");
    EXPECT_EQ(Object("firstcharacter").X(), -200);

    // Take.qmr held -200 after the set-up. Finding -333 in it proves that the edit was written
    // before the import replaced the scene. The file lies within the scenes folder and is opened
    // in place, without a copy.
    Open(take);
    EXPECT_EQ(CurrentFile(), take);
    EXPECT_EQ(Object("firstcharacter").X(), -333);
    EXPECT_FALSE(Exists("Imported/Take.qmr"));
}

TEST_F(HandOver, TheOpenSceneStaysWhenTheCopyOrItsOwnSaveFails) {
    // With nothing left to save in the open scene, the full disk can only stop the copy.
    Save();
    {
        const FullDisk full(100);
        Open(outside);
    }
    EXPECT_TRUE(Shows("\"Gift\" could not be opened.\r\rThe disk is full."));
    EXPECT_EQ(CurrentFile(), take);
    Choose("OK");

    // A folder with the name of the copy blocks it by another route. It is removed again below, so
    // that the last failure comes from the open scene alone, whose own file is then replaced by a
    // folder.
    QDir().mkpath(PathOf("Imported/Gift.qmr"));
    Open(outside);
    EXPECT_TRUE(Shows("\"Gift\" could not be opened."));
    EXPECT_EQ(CurrentFile(), take);

    QDir().rmdir(PathOf("Imported/Gift.qmr"));
    QFile::remove(PathOf(take));
    QDir().mkpath(PathOf(take));
    MoveFirstCharacterTo(-444);
    Open(outside);
    EXPECT_TRUE(Shows("The open scene could not be saved"));
    EXPECT_EQ(Object("firstcharacter").X(), -444);
}

TEST_F(HandOver, AFileThatArrivesDuringALoadWaitsForIt) {
    Save();
    BeginLoad(take);
    StepFrames(5);
    Open(outside);

    // Loaded and not aborted: a file handed over lets the running load finish, unlike a second
    // load, which ends the first.
    EXPECT_THAT(results, ElementsAre(LoadResult::Loaded));
    EXPECT_EQ(CurrentFile(), "Imported/Gift.qmr");
    EXPECT_EQ(Object("firstcharacter").X(), -200);
}

TEST_F(HandOver, StartUpFinishesWhateverBecomesOfTheFile) {
    const struct {
        const char* answer;
        // x shows which scene won: -333 is the kept one, -200 the file handed over. OK comes last
        // because it replaces the scene that the other two answers must keep.
        double x;
    } cases[] = {{"Cancel", -333}, {"", -333}, {"OK", -200}};
    SaveAs(unsaved);
    for (const auto& each : cases) {
        SCOPED_TRACE(each.answer);
        StartWithoutWaiting();
        Open(outside);
        ASSERT_EQ(DialogTitle(), "Discard Current Scene?");
        if (*each.answer)
            Choose(each.answer);
        else
            PressKey(Qt::Key_Menu);
        StepFrames(40);

        EXPECT_TRUE(Doc().launched);
        EXPECT_EQ(Object("firstcharacter").X(), each.x);
    }

    // A file that does not exist must not hold up the start either. The scene imported in the last
    // round stays current.
    StartWithoutWaiting();
    Open("../Nowhere.qmr");
    Choose("OK");
    StepFrames(40);
    EXPECT_TRUE(Doc().launched);
    EXPECT_EQ(CurrentFile(), "Imported/Gift.qmr");
}

TEST_F(HandOver, ANewLabelsPromptWaitsForTheAnswerToDiscardingTheScene) {
    SaveAs(unsaved);
    for (const char* answer : {"Cancel", "OK"}) {
        SCOPED_TRACE(answer);
        OpenMenuOf("firstcharacter");
        Choose("Add Label...");
        Type("An");
        Open(outside);
        ASSERT_EQ(DialogTitle(), "Discard Current Scene?");
        // The label is on the canvas already while its text is still being typed, and the question
        // covers its prompt.
        EXPECT_THAT(ObjectsOfKind("Caption"), SizeIs(1));
        Choose(answer);
        StepFrames(40);
        if (QString(answer) == "OK")
            break;

        // After Cancel the prompt returns with the text typed so far: "An" and then "na" give
        // "Anna".
        ASSERT_EQ(DialogTitle(), "Edit Label");
        Type("na");
        Choose("OK");
        ASSERT_THAT(ObjectsOfKind("Caption"), SizeIs(1));
        EXPECT_EQ(dynamic_cast<Caption&>(*ObjectsOfKind("Caption").front()).UserText(), "Anna");
        // Without this the second round would find two captions where it expects one.
        Do([&] { ObjectsOfKind("Caption").front()->MenuObjectDelete(); });
    }
    EXPECT_EQ(CurrentFile(), "Imported/Gift.qmr");
    EXPECT_EQ(DialogTitle(), "");
    EXPECT_EQ(Object("firstcharacter").X(), -200);
}

TEST_F(HandOver, TheCommandFileResetsThePreferences) {
    Doc().preferences->Set(Pref::saveAsCount, 4);
    // The test writes no file of this name; the path alone brings about the reset. The request
    // must neither import anything nor open a scene.
    Open("../CommandReset000.qmr");

    EXPECT_EQ(Doc().preferences->Get(Pref::saveAsCount), 0);
    EXPECT_EQ(CurrentFile(), "");
    EXPECT_EQ(Doc().majorMode, MajorMode::Launcher);
    EXPECT_FALSE(Exists("Imported/CommandReset000.qmr"));
}

} // namespace
