// What the user's actions cost, with every frame that they take.

#include "BottomBar/BottomBar.h"
#include "BottomBar/TimelinePlayButton.h"
#include "Canvas/Canvas.h"
#include "Core/Pages.h"
#include "Core/UndoSystem.h"
#include "GeneratedScene.h"
#include "Objects/CanvasObject.h"
#include "Time/TimeSlices.h"
#include "Toolbox/MyMath.h"
#include "Workbench.h"

#include <malloc.h>

namespace {

/// A brisk hand: a circle of this radius, at twelve pixels a frame.
QPointF Circling(QPointF start, int frame) {
    constexpr double radius = 150;
    constexpr double speed = 12;
    return start + MyMath::Polar((frame + 1) * speed / radius, radius) - QPointF(radius, 0);
}

/// Presses and moves far enough for the gesture to be under way.
void BeginGesture(Workbench& bench, QPointF point) {
    bench.BeginDrag(point, point + QPointF(40, 0));
    bench.MoveTo(point);
}

double HeapKilobytes() {
    const auto heap = mallinfo2();
    return static_cast<double>(heap.uordblks + heap.hblkhd) / 1000;
}

void Load(benchmark::State& state) {
    Workbench bench(state);
    const double before = HeapKilobytes();
    for ([[maybe_unused]] const auto round : state)
        bench.Load();
    state.counters["growth_kB"] = HeapKilobytes() - before;
}

void Undo(benchmark::State& state) {
    Workbench bench(state);
    const QPointF before = bench.Object(bench.Lead()).Position();
    bench.Select(bench.Lead());
    const QPointF grip = bench.PointOn(bench.Lead());
    bench.Drag(grip, grip + QPointF(-40, 30));

    for ([[maybe_unused]] const auto round : state) {
        bench.PressUndo();
        state.PauseTiming();
        Workbench::Require(bench.Object(bench.Lead()).Position() == before, "the move is undone");
        bench.PressRedo();
        Workbench::Require(bench.Object(bench.Lead()).Position() != before, "the move is redone");
        state.ResumeTiming();
    }
}

void Save(benchmark::State& state) {
    Workbench bench(state);
    for ([[maybe_unused]] const auto round : state)
        bench.Save();
}

/// What every edit ends with: one more undo state.
void Edit(benchmark::State& state) {
    Workbench bench(state);
    for ([[maybe_unused]] const auto round : state)
        bench.Do([&] { bench.Doc().undo->SaveState(); });
}

void PageSwitch(benchmark::State& state) {
    Workbench bench(state, Workbench::PixelRatioOf(state));
    bench.MeasureFrames(state, [&](int frame) {
        bench.Do([&] { bench.Doc().pages->SetCurrentPage((frame + 1) % (GeneratedScene::pageCount + 1)); });
        bench.StepFrames();
    });
}

void DragFrame(benchmark::State& state) {
    Workbench bench(state, Workbench::PixelRatioOf(state));
    bench.Select(bench.Lead());
    const QPointF grip = bench.PointOn(bench.Lead());
    BeginGesture(bench, grip);
    const QPointF before = bench.Object(bench.Lead()).Position();
    bench.MeasureFrames(state, [&](int frame) { bench.MoveTo(Circling(grip, frame)); });
    Workbench::Require(bench.Object(bench.Lead()).Position() != before, "the character moves");
}

void PanFrame(benchmark::State& state) {
    Workbench bench(state, Workbench::PixelRatioOf(state));
    const QPointF grip = QRectF({}, Workbench::stageSize).center();
    BeginGesture(bench, grip);
    const QPointF before = bench.Doc().canvas->Position();
    bench.MeasureFrames(state, [&](int frame) { bench.MoveTo(Circling(grip, frame)); });
    Workbench::Require(bench.Doc().canvas->Position() != before, "the diagram moves");
}

/// One notch of the wheel in every frame, a few in and as many out, so that most of the scene stays in view.
void ZoomFrame(benchmark::State& state) {
    constexpr int notches = 4;
    Workbench bench(state, Workbench::PixelRatioOf(state));
    const Canvas& canvas = *bench.Doc().canvas;
    const double fitted = canvas.Zoom();
    const QPointF pivot = QRectF({}, Workbench::stageSize).center();
    int inwards = notches;
    bench.MeasureFrames(state, [&](int) {
        const double before = canvas.Zoom();
        bench.Wheel(pivot, inwards-- > 0 ? 1 : -1);
        Workbench::Require(canvas.Zoom() != before, "the wheel zooms");
        if (inwards < 0 && canvas.Zoom() <= fitted)
            inwards = notches;
    });
}

/// All frames from the first step to the second, over and over, with the jump back and the start.
void PlayFrame(benchmark::State& state) {
    Workbench bench(state, Workbench::PixelRatioOf(state));
    TimeSlices& timeline = *bench.Doc().timeSlices;
    bench.MeasureFrames(state, [&](int) {
        if (timeline.NowPlaying() == 0) {
            bench.Do([&] {
                timeline.GoToTime(0, true);
                bench.Doc().bottomBar->timelinePlayButton->Action(true);
            });
            Workbench::Require(timeline.NowPlaying() >= state.range(0) / 5, "everybody moves");
        }
        bench.StepFrames();
    });
}

void OnBothScenes(benchmark::internal::Benchmark* benchmark) {
    benchmark->Arg(Workbench::smallScene)->Arg(Workbench::largeScene)->Unit(benchmark::kMillisecond);
}

/// Also on a screen of twice the density, where the stage has four times the pixels.
void OnBothScenesAndScreens(benchmark::internal::Benchmark* benchmark) {
    benchmark->ArgsProduct({{Workbench::smallScene, Workbench::largeScene}, {1, 2}})
        ->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(Load)->Apply(OnBothScenes);
BENCHMARK(Undo)->Apply(OnBothScenes);
BENCHMARK(Save)->Apply(OnBothScenes);
BENCHMARK(Edit)->Apply(OnBothScenes);
BENCHMARK(PageSwitch)->Apply(OnBothScenesAndScreens);
BENCHMARK(DragFrame)->Apply(OnBothScenesAndScreens);
BENCHMARK(PanFrame)->Apply(OnBothScenesAndScreens);
BENCHMARK(ZoomFrame)->Apply(OnBothScenesAndScreens);
BENCHMARK(PlayFrame)->Apply(OnBothScenesAndScreens);
