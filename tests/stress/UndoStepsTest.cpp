#include "BottomBar/BottomBar.h"
#include "Canvas/Canvas.h"
#include "Core/UndoSystem.h"
#include "Dialog/PanelTrigger.h"
#include "Objects/AttachedBox.h"
#include "Objects/CanvasObject.h"
#include "SidePanels/ShotList.h"
#include "stress/RandomUser.h"
#include "stress/Scenes.h"
#include "support/Editor.h"
#include "support/Pixels.h"

#include <QPainter>
#include <QRegularExpression>

namespace {

constexpr int roundsPerScene = 12;
constexpr int actionsBetweenSteps = 6;

/// Undo and redo restore only the objects that differ from the scene on screen. What they leave must be the
/// scene that restoring the whole state gives, in the state as on screen.
class UndoSteps : public Program, public testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        StartEditor();
        const QByteArrayList& scenes = ShippedScenes();
        ASSERT_EQ(OpenScene(scenes[GetParam() % scenes.size()]), LoadResult::Loaded);
    }

    void TearDown() override {
        if (HasFailure())
            ADD_FAILURE() << "The last actions:\n" << user.Trail();
    }

    struct Result {
        QString xml;
        QImage screen;
        QRect fading;
    };

    Result Press(void (Driver::*button)()) {
        (this->*button)();
        Settle();
        // The toolbar's buttons pulse and turn, and what it shows of the timeline is in the state; the title
        // of the closed shot list fades with time.
        const QImage screen = Screenshot();
        return {SceneXml(), screen.copy(0, 0, screen.width(), qFloor(Doc().bottomBar->StageBounds().top())),
                Doc().shotList->panelTrigger->StageBounds().toAlignedRect()};
    }

    /// A state that holds an object which the scene on screen lacks is restored whole. No value when the
    /// button did not step, as when the timeline's controls stand in its place.
    std::optional<Result> PressForcingWholeRestore(void (Driver::*button)()) {
        QString id;
        Do([&] {
            // Not the selected object, which the restore would replace by another, nor a box, whose gap to an
            // owner that it lost is what it last measured.
            for (CanvasObject* object : Doc().canvas->AllObjects()) {
                if (!object->IsSelected() && !dynamic_cast<AttachedBox*>(object)) {
                    id = object->UniqueID();
                    object->SetUniqueID(renamed);
                    return;
                }
            }
        });
        const Result result = Press(button);
        if (CanvasObject* object = Doc().canvas->FindObjectByUniqueID(renamed)) {
            Do([&] { object->SetUniqueID(id); });
            return std::nullopt;
        }
        return result;
    }

    static void ExpectSame(const Result& partial, const std::optional<Result>& forced, const char* step) {
        if (!forced)
            return;
        const Result& whole = *forced;
        // The object renamed to force the whole restore comes back with a new scale handle, whose id no state
        // holds.
        static const QRegularExpression scaler("<Scaler>\\s*<uniqueID>[^<]*</uniqueID>");
        EXPECT_EQ(QString(partial.xml).remove(scaler), QString(whole.xml).remove(scaler)) << step;
        const auto steady = [&](QImage screen) {
            QPainter painter(&screen);
            painter.fillRect(partial.fading, Qt::black);
            painter.fillRect(whole.fading, Qt::black);
            return screen;
        };
        EXPECT_EQ(DifferingPixels(steady(partial.screen), steady(whole.screen)), 0) << step;
    }

    static constexpr auto renamed = "Renamed";
    Dice dice{GetParam()};
    RandomUser user{*this, dice, RandomUser::Range::Edits};
};

TEST_P(UndoSteps, GiveTheSceneThatTheWholeRestoreGives) {
    for (int round = 0; round < roundsPerScene && !HasFailure(); ++round) {
        for (int action = 0; action < actionsBetweenSteps; ++action)
            user.Act();
        user.ComeToRest();
        if (Doc().undo->StateCount() < 2)
            continue;

        const Result undone = Press(&Driver::PressUndo);
        const Result redone = Press(&Driver::PressRedo);
        ExpectSame(undone, PressForcingWholeRestore(&Driver::PressUndo), "undo");
        ExpectSame(redone, PressForcingWholeRestore(&Driver::PressRedo), "redo");
    }
}

INSTANTIATE_TEST_SUITE_P(Seed, UndoSteps, Seeds(4), testing::PrintToStringParamName());

} // namespace
