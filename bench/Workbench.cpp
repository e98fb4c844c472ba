#include "Workbench.h"

#include "Canvas/Canvas.h"
#include "Core/Preferences.h"
#include "GeneratedScene.h"
#include "Platform/SafeFile.h"

#include <ctime>

namespace {

double Milliseconds(std::clock_t processorTime) {
    return 1000.0 * static_cast<double>(processorTime) / CLOCKS_PER_SEC;
}

} // namespace

Workbench::Workbench(const benchmark::State& state) : objectCount(static_cast<int>(state.range(0))) {
    Start(Device::Desktop(stageSize));
    Do([this] { Doc().preferences->Set(Pref::shownTimelineVideo, true); });
    TheHost().PaintFrames();
    OpenScene(GeneratedScene::Make(objectCount));
    Save();
    Load();
    KeepScreenshot(QString("Benchmark%1").arg(objectCount));
}

void Workbench::Load() {
    LoadResult result = LoadResult::Aborted;
    Do([&] {
        Doc().LoadDocument(TheHost().Bind([&result](LoadResult outcome) { result = outcome; }), true);
    });
    Settle();
    Require(result == LoadResult::Loaded && std::ssize(Doc().canvas->AllObjects()) == objectCount,
            "the scene loads whole");
}

void Workbench::Save() {
    Do([this] {
        Doc().SetEdited();
        Require(Doc().SaveDocument() && !Doc().GetEdited(), "the scene is saved");
    });
}

QByteArray Workbench::SavedFile() const {
    return SafeFile::Read(Doc().preferences->ResolveCurrentFilename()).value();
}

QString Workbench::Lead() const {
    return GeneratedScene::LeadOf(objectCount / GeneratedScene::objectsPerSetup * 11 / 20);
}

void Workbench::MeasureFrames(benchmark::State& state, const std::function<void(int)>& step) {
    int frame = 0;
    double paintedPixels = 0;
    std::clock_t longest = 0;
    const std::clock_t begin = std::clock();
    for ([[maybe_unused]] const auto round : state) {
        const std::clock_t start = std::clock();
        step(frame++);
        longest = std::max(longest, std::clock() - start);
        for (const QRect& rect : TheHost().lastDamage)
            paintedPixels += rect.width() * rect.height();
    }
    Require(paintedPixels > 0, "the frames paint");
    // The library's own CPU column leaves out what is painted on other threads.
    state.counters["all_cpu_ms"] = Milliseconds(std::clock() - begin) / frame;
    state.counters["longest_ms"] = Milliseconds(longest);
    state.counters["painted_%"] = 100 * paintedPixels / frame / (stageSize.width() * stageSize.height());
}

void Workbench::Require(bool holds, const char* what) {
    if (!holds)
        qFatal("The benchmark requires that %s", what);
}
