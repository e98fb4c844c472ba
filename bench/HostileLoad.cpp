// Scene files made to hang the program: it must refuse or open them about as fast as the file parses.

#include "Core/SceneFormat.h"
#include "GeneratedScene.h"
#include "Workbench.h"

#include <ctime>

namespace {

enum class Hostile { MillionPoints, SnapshotMegabytes };

constexpr int pointCount = 1'000'000;
constexpr qsizetype snapshotBytes = 30'000'000;
constexpr auto fileName = "Hostile";

/// One walk arrow of a generated scene with a million control points on a spiral.
QByteArray MillionPoints() {
    const XmlDocument scene = XmlDocument::Parse(GeneratedScene::Make(Workbench::smallScene)).value();
    XmlNode points =
        scene.Root().Child(SceneFormat::currentSnapshot).Child("Canvas").Child("WalkArrow").Child("Points");
    points.Remove("Point");
    points.Remove("Point");
    points.Remove("Point");
    for (int i = 0; i < pointCount; ++i) {
        XmlNode point = points.AddChild("Point");
        point.Add("x", (i % 2000) - 1000);
        point.Add("y", i / 2000);
    }
    return scene.Root().Print();
}

/// A generated scene with copies of its state as named snapshots, until they make 30 MB.
QByteArray SnapshotMegabytes() {
    const XmlDocument scene = XmlDocument::Parse(GeneratedScene::Make(Workbench::smallScene)).value();
    const XmlNode state = scene.Root().Child(SceneFormat::currentSnapshot);
    const qsizetype stateBytes = state.Print().size();
    int count = 0;
    for (; count * stateBytes < snapshotBytes; ++count) {
        XmlNode snapshot = scene.Root().AddCopy(state);
        snapshot.SetName("Snapshot");
        snapshot.Add("snapshotName", QString("Freeze %1").arg(count + 1));
        snapshot.Add("snapshotTime", 1'700'000'000'000 + count);
    }
    scene.Root().Child(SceneFormat::postScript).Set("numSnapshot", count);
    return scene.Root().Print();
}

double Milliseconds(std::clock_t processorTime) {
    return 1000.0 * static_cast<double>(processorTime) / CLOCKS_PER_SEC;
}

/// The processor time of a plain parse of the file, the best of a few.
double ParseMilliseconds(const QByteArray& file) {
    constexpr int tries = 3;
    double best = std::numeric_limits<double>::max();
    for (int attempt = 0; attempt < tries; ++attempt) {
        const std::clock_t start = std::clock();
        pugi::xml_document document;
        Workbench::Require(document.load_buffer(file.data(), file.size()), "the file parses");
        best = std::min(best, Milliseconds(std::clock() - start));
    }
    return best;
}

/// From the file handed over to the editor on screen, with the refusal, if any, on top.
void HostileLoad(benchmark::State& state) {
    const auto kind = static_cast<Hostile>(state.range(0));
    const QByteArray file = kind == Hostile::MillionPoints ? MillionPoints() : SnapshotMegabytes();
    Driver bench;
    bench.Start(Device::Desktop(Workbench::stageSize));
    bench.TheHost().PaintFrames();

    LoadResult result = LoadResult::Aborted;
    double longest = 0;
    const std::clock_t begin = std::clock();
    int rounds = 0;
    for ([[maybe_unused]] const auto round : state) {
        const std::clock_t start = std::clock();
        result = bench.OpenScene(file, fileName);
        longest = std::max(longest, Milliseconds(std::clock() - start));
        ++rounds;
    }
    Workbench::Require(result == LoadResult::Loaded || result == LoadResult::Corrupt, "the load ends");
    Workbench::Require(bench.Doc().majorMode == MajorMode::Editor, "the editor opens");
    Workbench::Require(result == LoadResult::Loaded || bench.DialogTitle() == "File Integrity Error",
                       "a refused file is reported as damaged");

    const double parse = ParseMilliseconds(file);
    state.counters["file_MB"] = static_cast<double>(file.size()) / 1e6;
    state.counters["refused"] = result == LoadResult::Corrupt;
    state.counters["parse_ms"] = parse;
    state.counters["all_cpu_ms"] = Milliseconds(std::clock() - begin) / rounds;
    state.counters["x_parse"] = Milliseconds(std::clock() - begin) / rounds / parse;
    state.counters["longest_ms"] = longest;
}

} // namespace

BENCHMARK(HostileLoad)
    ->Arg(static_cast<int>(Hostile::MillionPoints))
    ->Arg(static_cast<int>(Hostile::SnapshotMegabytes))
    ->ArgName("file")
    ->Unit(benchmark::kMillisecond);
