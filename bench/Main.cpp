#include "GeneratedScene.h"
#include "Platform/GuiApplication.h"

#include <benchmark/benchmark.h>
#include <gtest/gtest.h>

#include <cstdio>

int main(int argc, char** argv) {
    // For measuring the real window with the same scene.
    if (argc == 3 && std::string_view(argv[1]) == "--print-scene")
        return std::fputs(GeneratedScene::Make(QByteArray(argv[2]).toInt()).constData(), stdout) < 0;

    qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return EXIT_FAILURE;
    const GuiApplication application(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The driver reports an error that the program did not catch as a test would.
    return testing::UnitTest::GetInstance()->ad_hoc_test_result().Failed() ? EXIT_FAILURE : EXIT_SUCCESS;
}
