/*
 * Opens each scene in the list at the end from the home screen, plays its timeline, changes it,
 * exports it and checks that its own file still holds the same bytes. The test body runs once per
 * path, as one session in a fixed order: the bytes are read before the scene is opened and
 * compared after the change and the export.
 */
#include "BottomBar/TimelinePlayButton.h"
#include "Canvas/Canvas.h"
#include "Core/SceneSettings.h"
#include "Core/ScreenInteraction.h"
#include "Time/TimeSlices.h"
#include "launch/HomeScreen.h"

#include <QDirIterator>

using testing::IsEmpty;
using testing::UnorderedElementsAre;

namespace {

class ShippedScene : public HomeScreen, public testing::WithParamInterface<const char*> {
protected:
    /// With the real installation folder.
    void SetUp() override { Launch(); }

    // A timeline with N numbered slices takes N - 1 taps: with 4 slices the loop runs for steps 1,
    // 2 and 3. Each tap waits until nothing plays any more, so that the next one starts a new
    // stretch.
    void PlayToTheEnd() {
        const TimeSlices& timeline = *Doc().timeSlices;
        for (int step = 1; step < timeline.CountTimeSlices(SliceKind::TimeNumber); ++step) {
            Tap(*Doc().bottomBar->timelinePlayButton);
            while (timeline.NowPlaying() > 0)
                Wait(500);
        }
        EXPECT_EQ(timeline.GetCurrentSequence(), std::ssize(timeline.Slices()) - 1);
    }

    QStringList ExportEveryFormat() {
        for (const char* choice : {"Share / Sync", "Export Scene(s)...", "Export As Scene File",
                                   "Export As JPG", "Export As Excel", "Export", "OK"})
            Choose(choice);
        // The condition steps the frames itself, so frames keep passing between two looks at the
        // title.
        WaitUntil([&] {
            StepFrames();
            return DialogTitle() == "Export Complete";
        });

        QStringList formats;
        for (QDirIterator file(Doc().files->exportFolder, QDir::Files, QDirIterator::Subdirectories);
             file.hasNext();)
            formats << file.nextFileInfo().suffix();
        return formats;
    }
};

} // namespace

TEST_P(ShippedScene, OpensWholeOnScreenPlaysAndExportsWithoutItsFileChanging) {
    const QString path = FileEssentials::factoryTemplatesName + '/' + GetParam();
    const QString file = Doc().files->Resolve(path + ".qmr", Realm::Factory);
    const QByteArray shipped = SafeFile::Read(file).value();

    Choose("Open Scene");
    for (const QString& row : path.split('/'))
        Choose(row);
    ASSERT_EQ(DialogTitle(), "");
    EXPECT_EQ(Doc().sceneSettings->demoScene, path.contains("Demo Scenes/"));
    EXPECT_THAT(Doc().sceneSettings->GetOwners(), IsEmpty());
    EXPECT_TRUE(Doc().screen->GetUsableStageRect().contains(Doc().canvas->StageBounds()));

    // Only a demo goes without the hint at the timeline's first use.
    Doc().preferences->Set(Pref::shownTimelineVideo, !Doc().sceneSettings->demoScene);
    PlayToTheEnd();
    EXPECT_EQ(DialogTitle(), "");

    // The extra camera makes the open scene differ from its file, so a write on leaving or
    // exporting would show in the last check.
    Do([&] { ObjectsOfKind("Camera").at(0)->MenuObjectDuplicate(); });
    GoHome();
    Wait(1300);
    EXPECT_THAT(ExportEveryFormat(), UnorderedElementsAre("qmr", "jpg", "pdf", "csv"));
    // Compared inside EXPECT_TRUE so that a failure does not print two whole scene files.
    EXPECT_TRUE(SafeFile::Read(file) == shipped);
}

INSTANTIATE_TEST_SUITE_P(Factory, ShippedScene,
                         testing::Values("Demo Scenes/Demo 1 - Simple Scene",
                                         "Demo Scenes/Demo 2 - Prison Scene", "Car Interior", "Dinner Table",
                                         "Lit Interview", "Two-Person Dialogue"));
