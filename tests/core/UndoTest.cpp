/*
 * Drives undo, redo and snapshot recall through the editor and compares the scene, the input lock
 * and the saved file afterwards. Restoring a state is spread over several frames, during which
 * input is locked, so the tests either step past the end or stop midway on purpose to save or to
 * raise an error. The first character's x serves as the label of a state; it is -75 in a new
 * scene.
 */
#include "SceneFiles.h"

#include "Core/Snapshots.h"

using testing::ElementsAre;
using testing::SizeIs;

namespace {

class History : public SceneFiles {
protected:
    // The result is that of the call itself and tells whether there was a state to go to. The ten
    // frames then let the restoring finish, so that the lock is gone and X reads the restored
    // scene.
    bool Step(bool (UndoSystem::*step)()) {
        bool stepped = false;
        Do([&] { stepped = (*Doc().undo.*step)(); });
        StepFrames(10);
        EXPECT_FALSE(IsLocked());
        return stepped;
    }
    bool Undo() { return Step(&UndoSystem::Undo); }
    bool Redo() { return Step(&UndoSystem::Redo); }
    double X() const { return Object("firstcharacter").X(); }
};

// Forty moves leave the current state and thirty before it, x = 10 to 40, so the thirty-first undo
// fails. The edit made at 10 drops everything ahead of it but not the state it started from.
TEST_F(History, ReachesBackThirtyEditsAndAnEditThereKeepsTheOldest) {
    EXPECT_FALSE(Undo());
    for (int x = 1; x <= 40; ++x)
        MoveFirstCharacterTo(x);
    EXPECT_FALSE(Redo());

    for (int x = 39; x >= 10; --x) {
        ASSERT_TRUE(Undo());
        ASSERT_EQ(X(), x);
    }
    EXPECT_FALSE(Undo());

    MoveFirstCharacterTo(100);
    EXPECT_FALSE(Redo());
    EXPECT_TRUE(Undo());
    EXPECT_EQ(X(), 10);
    EXPECT_TRUE(Redo());
    EXPECT_EQ(X(), 100);
}

TEST_F(History, ForgottenStatesCannotBeReached) {
    for (int x = 1; x <= 3; ++x)
        MoveFirstCharacterTo(x);
    // The states are -75, 1, 2 and 3. Forgetting two removes those at 1 and 2, so a single undo
    // goes from 3 straight to -75.
    Doc().undo->Amnesia(2);

    EXPECT_FALSE(Redo());
    EXPECT_TRUE(Undo());
    EXPECT_EQ(X(), -75);
}

TEST_F(History, ASaveBetweenTwoPhasesWritesTheWholeRestoredScene) {
    Select("secondcharacter");
    PressKey(Qt::Key_Delete);
    ASSERT_TRUE(Undo());

    // Until its fourth phase, the redo leaves the deleted character on the diagram.
    Do([&] { Doc().undo->Redo(); });
    // Five frames stop inside the redo, where Step would have run it to its end. The save must
    // therefore complete the redo first, or the file would still hold the deleted character.
    StepFrames(5);
    ASSERT_THAT(ObjectsOfKind("Character"), SizeIs(2));
    KeepScreenshot("Redo");

    EXPECT_FALSE(SaveAs("My Scenes/Take.qmr").contains("secondcharacter"));
    EXPECT_FALSE(IsLocked());
    EXPECT_EQ(DialogTitle(), "");
}

TEST_F(History, AnErrorLateInAnUndoDisablesSavingAndFreesTheInput) {
    MoveFirstCharacterTo(1);
    const QByteArray file = SaveAs("My Scenes/Take.qmr");
    expectUncaughtErrors = true;
    Do([&] { Doc().undo->Undo(); });
    StepFrames(3);
    // Registered while the undo is under way, the callback runs as a late part of it, when the
    // scene is already partly restored.
    Doc().RegisterPostLoad(Doc().Bind([] { throw std::runtime_error("broken link"); }));
    Wait(6000);

    EXPECT_EQ(DialogTitle(), "Crash Report");
    EXPECT_FALSE(IsLocked());
    EXPECT_EQ(Content("My Scenes/Take.qmr"), file);
}

TEST_F(History, ARecallMovesObjectsInPlaceAndReportsItsEnd) {
    Do([&] { Doc().snapshots->MakeNewSnapshot("Rehearsal"); });
    MoveFirstCharacterTo(1);
    // Saving clears the edited state, so the later check shows that the recall itself marks the
    // scene as edited.
    Save();
    // The reference is taken before the recall. Reading -75 through it shows that the same object
    // was moved, not replaced by a new one, and the single entry shows that the callback ran once.
    const Ref<CanvasObject> character = Object("firstcharacter");
    std::vector<double> xWhenRecalled;

    Do([&] {
        Doc().snapshots->RecallSnapshotByIndex("Recalling", 0,
                                               Doc().Bind([&] { xWhenRecalled.push_back(character->X()); }));
    });
    EXPECT_EQ(DialogTitle(), "Recalling");
    EXPECT_TRUE(IsLocked());
    Settle();

    EXPECT_THAT(xWhenRecalled, ElementsAre(-75));
    EXPECT_TRUE(Doc().GetEdited());
    EXPECT_EQ(Doc().snapshots->GetSnapshotList().at(0).snapshotName, "Rehearsal");

    Doc().snapshots->RemoveSnapshot(0);
    EXPECT_TRUE(SaveAs("My Scenes/Take.qmr").contains("<numSnapshot>0<"));
}

TEST_F(History, StatesAndSnapshotsNameTheirPicturesUntilTheSceneIsPruned) {
    OpenScene("<PlotvaneDocument><CurrentSnapshot><Canvas><ImageProp><uniqueID>prop</uniqueID>"
              "<pictureUniqueID>shown</pictureUniqueID></ImageProp></Canvas></CurrentSnapshot>"
              "<Snapshot><Canvas><Storyboard><pictureUniqueID>frozen</pictureUniqueID></Storyboard></Canvas>"
              "</Snapshot></PlotvaneDocument>");
    // After the deletion the picture is named only by the earlier undo state, and it must still be
    // listed because an undo would need it again. Pruning drops the undo states, and with them the
    // way back, but leaves the snapshot's picture.
    Do([&] {
        Object("prop").DeleteSelf();
        Doc().undo->SaveState();
    });
    EXPECT_THAT(Doc().undo->ExtractAllPictureUniqueIDs(), ElementsAre("shown"));

    Do([&] { Doc().SavePrunedDocument(); });
    EXPECT_THAT(Doc().undo->ExtractAllPictureUniqueIDs(), ElementsAre());
    EXPECT_THAT(Doc().snapshots->ExtractAllPictureUniqueIDs(), ElementsAre("frozen"));
    EXPECT_FALSE(Undo());
}

} // namespace
