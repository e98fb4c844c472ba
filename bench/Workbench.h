#pragma once

#include "support/Driver.h"

#include <benchmark/benchmark.h>

/// The real program with a generated scene open and fitted to the stage. Every frame is painted.
class Workbench : public Driver {
public:
    static constexpr QSize stageSize{1920, 1080};
    static constexpr int smallScene = 200;
    static constexpr int largeScene = 2000;

    /// The benchmark's first argument is the number of objects. The screen has `pixelRatio` device
    /// pixels to a stage unit.
    explicit Workbench(const benchmark::State& state, double pixelRatio = 1);
    /// For a frame benchmark, whose second argument is the pixel ratio.
    static double PixelRatioOf(const benchmark::State& state) { return static_cast<double>(state.range(1)); }

    /// Opens the scene from its file, as the program itself saved it.
    void Load();
    void Save();
    QByteArray SavedFile() const;
    /// A character near the middle of the scene.
    QString Lead() const;

    /// Measures calls of `step`, which gives the input and runs one frame. Also reports the longest
    /// frame and how much of the stage an average one painted, which must be something.
    void MeasureFrames(benchmark::State& state, const std::function<void(int frame)>& step);

    /// Ends the whole run: a benchmark that did not do its work has measured nothing.
    static void Require(bool holds, const char* what);

private:
    int objectCount;
};
