#include "Core/SceneLimits.h"
#include "Objects/CanvasObject.h"
#include "Platform/SafeFile.h"
#include "stress/Dice.h"
#include "stress/Scenes.h"
#include "support/Editor.h"

#include <QElapsedTimer>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int killsPerRound = 10;
/// Enough that a save spends much of its time on the disk.
constexpr qsizetype ballastBytes = 2'000'000;

/// Forks the program, and kills the copy while it saves over and over. The copy reports each save that it
/// has finished with one byte on a pipe.
class KilledSave : public Editor, public testing::WithParamInterface<int> {
protected:
    void OpenLargeScene() {
        const XmlDocument scene = XmlDocument::Parse(SceneFileText(*this)).value();
        // In names as long as a scene may hold.
        const qsizetype snapshots = ballastBytes / SceneLimits::textLength;
        for (qsizetype made = 0; made < snapshots; ++made)
            scene.Root().AddChild("Snapshot").Add("snapshotName", QByteArray(SceneLimits::textLength, 'x'));
        scene.Root().Child("DocumentPostScript").Set("numSnapshot", snapshots);
        ASSERT_EQ(ImportScene(*this, scene.Root().Print()), LoadResult::Loaded);
    }

    void EditToVersion(int version) {
        Object("firstcharacter").SetX(version);
        Doc().SetEdited();
    }

    QByteArray TextOfVersion(int version) {
        EditToVersion(version);
        return SceneFileText(*this);
    }

    [[noreturn]] void SaveUntilKilled(int version, int report) {
        for (bool going = true; going;) {
            EditToVersion(++version);
            going = Doc().SaveDocument() && write(report, "+", 1) == 1;
        }
        _exit(EXIT_FAILURE);
    }

    /// Gives the last version whose save was finished.
    int KillWhileSaving(int version) {
        std::array<int, 2> reports{};
        const pid_t copy = pipe(reports.data()) == 0 ? fork() : -1;
        if (copy < 0)
            throw std::system_error(errno, std::generic_category());
        if (copy == 0) {
            close(reports[0]);
            SaveUntilKilled(version, reports[1]);
        }
        close(reports[1]);
        const auto nextReport = [&] {
            char mark = 0;
            const bool saved = read(reports[0], &mark, 1) == 1;
            version += saved ? 1 : 0;
            return saved;
        };

        // The second save shows how long one takes; the third is hit at any point of that time.
        nextReport();
        QElapsedTimer oneSave;
        oneSave.start();
        nextReport();
        usleep(dice.Below(oneSave.nsecsElapsed() / 1000 + 1));
        kill(copy, SIGKILL);

        int status = 0;
        waitpid(copy, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "A save failed";
        while (nextReport()) {
        }
        close(reports[0]);
        return version;
    }

    Dice dice{GetParam()};
};

TEST_P(KilledSave, LeavesTheOldSceneOrTheNew) {
    OpenLargeScene();
    int version = 0;
    for (int kill = 0; kill < killsPerRound; ++kill) {
        version = KillWhileSaving(version);
        const QByteArray file = SafeFile::Read(ImportedScenePath(*this)).value_or("missing");
        ASSERT_TRUE(file == TextOfVersion(version) || file == TextOfVersion(++version))
            << file.size() << " bytes are left";
    }

    Start();
    EXPECT_EQ(DialogTitle(), "");
    EXPECT_EQ(Object("firstcharacter").X(), version);
}

INSTANTIATE_TEST_SUITE_P(Seed, KilledSave, Seeds(2), testing::PrintToStringParamName());

} // namespace
