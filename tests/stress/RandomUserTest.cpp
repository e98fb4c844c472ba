#include "stress/RandomUser.h"
#include "Canvas/Canvas.h"
#include "Core/Preferences.h"
#include "Core/SceneFormat.h"
#include "Core/SceneSettings.h"
#include "Core/ScreenInteraction.h"
#include "Core/Snapshots.h"
#include "Core/UndoSystem.h"
#include "Platform/SafeFile.h"
#include "stress/Scenes.h"
#include "support/Editor.h"

using testing::AnyOf;
using testing::Not;

namespace {

constexpr int actionsPerRound = 500;
constexpr int actionsBetweenChecks = 50;

Device DeviceFor(int seed) {
    const std::array devices{Device::Desktop().WithCamera(),
                             Device::Tablet().WithCamera(),
                             Device::Desktop({1600, 900}),
                             Device::Phone("AND").WithCamera(),
                             Device::Desktop().WithCamera(),
                             Device::Phone(),
                             Device::Desktop()};
    return devices[seed % devices.size()];
}

class RandomUse : public Program, public testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        secondMachine.StartEditor(device);
        StartEditor(device);
        if (dice.Percent(60))
            OpenScene(dice.OneOf(ShippedScenes()));
        // Older files have these; the user can only recall and delete them.
        Do([this] { Doc().snapshots->MakeNewSnapshot("At first"); });
    }

    void TearDown() override {
        if (HasFailure())
            ADD_FAILURE() << "The last actions:\n" << user.Trail();
    }

    void ExpectNothingHeld() const {
        const ScreenInteraction& screen = *Doc().screen;
        EXPECT_FALSE(screen.IsLockedOut());
        EXPECT_FALSE(Doc().IsLoading());
        EXPECT_FALSE(Doc().InMajorScreenUpdate());
        EXPECT_FALSE(screen.IsModal());
        EXPECT_FALSE(screen.ShouldSuspendAnimation());
        EXPECT_FALSE(screen.IsSpinnerShown());
        EXPECT_FALSE(Doc().canvas->disableGlow);
        if (Doc().majorMode == MajorMode::Editor) {
            EXPECT_FALSE(screen.takeoverMouseDown || screen.takeoverMouseMove || screen.takeoverMouseUp ||
                         screen.takeoverPinchZoom);
        }
    }

    /// An edit that does not mark the scene as edited would never reach its file.
    void ExpectFileHoldsEveryEdit() {
        if (Doc().majorMode != MajorMode::Editor || Doc().sceneSettings->openMode == OpenMode::ReadOnly)
            return;
        Do([this] { EXPECT_TRUE(Doc().SaveDocument()); });
        if (Doc().undo->StateCount() <= 1)
            return;
        const auto file =
            XmlDocument::Parse(SafeFile::Read(Doc().preferences->ResolveCurrentFilename()).value());
        XmlNode state = file.value().Root().Child(SceneFormat::currentSnapshot);
        state.SetName("Scene");
        EXPECT_TRUE(SameContent(SceneXml().toUtf8(), state.Print()));
    }

    /// The state without what is edited outside the history: pages, and the order and numbers of the shots.
    QByteArray UndoableState() const {
        const XmlDocument state = SceneTree();
        state.Root().Remove("ShotList");
        for (XmlNode object : state.Root().Child("Canvas").Children()) {
            for (const char* field : {"onPagesComma", "headerText", "systemText"})
                object.Remove(field);
        }
        return state.Root().Print();
    }

    /// Any other edit that stored no undo state would be gone after this.
    void ExpectRedoBringsBackEverything() {
        const QByteArray before = UndoableState();
        bool undone = false;
        Do([&] { undone = Doc().majorMode == MajorMode::Editor && Doc().undo->Undo(); });
        if (!undone)
            return;
        Settle();
        Do([this] { EXPECT_TRUE(Doc().undo->Redo()); });
        Settle();
        EXPECT_TRUE(SameContent(before, UndoableState())) << "after undo and redo";
    }

    /// Undo reads a state into the objects that are there, and nothing of what they held may stay. The
    /// second machine still has the scene of the last check.
    void ExpectStateRestoresOverOlderOne() {
        const auto state = std::make_shared<const XmlDocument>(SceneTree());
        secondMachine.Do([&] {
            // They decide the texts of the labels, but are no part of a state.
            const XmlDocument settings("Settings");
            secondMachine.Doc().sceneSettings->UnwrapXML(Doc().sceneSettings->WrapAsXML(settings.Root()));
            secondMachine.Doc().snapshots->UnwrapSnapshotXMLASync(
                {.source = state, .subTree = state->Root()});
        });
        secondMachine.Settle();
        EXPECT_TRUE(SameContent(state->Root().Print(), secondMachine.SceneXml().toUtf8()));
    }

    /// Another program has to read the scene as undamaged, and to write the same again.
    void ExpectSceneSurvivesSaving() {
        const QByteArray written = SceneFileText(*this);
        ASSERT_EQ(ImportScene(secondMachine, written), LoadResult::Loaded);
        secondMachine.Settle();
        EXPECT_TRUE(SameContent(written, SceneFileText(secondMachine)));
    }

    const Device device = DeviceFor(GetParam());
    Dice dice{GetParam()};
    RandomUser user{*this, dice};
    Driver secondMachine;
};

TEST_P(RandomUse, BreaksNothing) {
    for (int action = 1; action <= actionsPerRound && !HasFailure(); ++action) {
        user.Act();
        // These stand for errors that a load or a restore has caught.
        EXPECT_THAT(DialogTitle(), Not(AnyOf("Recall Error", "File Integrity Error")));
        if (action % actionsBetweenChecks == 0) {
            user.ComeToRest();
            ExpectNothingHeld();
            ExpectFileHoldsEveryEdit();
            ExpectRedoBringsBackEverything();
            ExpectStateRestoresOverOlderOne();
            ExpectSceneSurvivesSaving();
        }
        if (TheHost().hasQuit)
            Start(device);
    }
}

INSTANTIATE_TEST_SUITE_P(Seed, RandomUse, Seeds(2), testing::PrintToStringParamName());

} // namespace
