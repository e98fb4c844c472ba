#include "Workbench.h"

#include "Canvas/Canvas.h"
#include "Core/Preferences.h"
#include "GeneratedScene.h"
#include "Platform/SafeFile.h"

#include <chrono>
#include <ctime>

namespace {

double Milliseconds(std::clock_t processorTime) {
    return 1000.0 * static_cast<double>(processorTime) / CLOCKS_PER_SEC;
}

} // namespace

Workbench::Workbench(const benchmark::State& state, double pixelRatio)
    : objectCount(static_cast<int>(state.range(0))) {
    Start(Device::Desktop(stageSize));
    Do([this] { Doc().preferences->Set(Pref::shownTimelineVideo, true); });
    TheHost().PaintFrames(pixelRatio);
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
    using Clock = std::chrono::steady_clock;
    int frame = 0;
    double paintedPixels = 0;
    Clock::duration longest{};
    const std::clock_t begin = std::clock();
    for ([[maybe_unused]] const auto round : state) {
        // Elapsed, not processor time, which would count every thread that paints a part of it.
        const Clock::time_point start = Clock::now();
        step(frame++);
        longest = std::max(longest, Clock::now() - start);
        for (const QRect& rect : TheHost().lastDamage)
            paintedPixels += rect.width() * rect.height();
    }
    Require(paintedPixels > 0, "the frames paint");
    // The library's own CPU column leaves out what is painted on other threads.
    state.counters["all_cpu_ms"] = Milliseconds(std::clock() - begin) / frame;
    state.counters["longest_ms"] = std::chrono::duration<double, std::milli>(longest).count();
    state.counters["painted_%"] = 100 * paintedPixels / frame / (stageSize.width() * stageSize.height());
}

void Workbench::Require(bool holds, const char* what) {
    if (!holds)
        qFatal("The benchmark requires that %s", what);
}
