/*
 * Runs work on other threads and checks that a result, or the error thrown instead, is handed over
 * on the program's own thread once the host steps its frames.
 */
#include "Platform/Workers.h"
#include "support/TestHost.h"

#include <gmock/gmock.h>

#include <thread>

TEST(Workers, ResultsAndErrorsReachTheProgramsThreadInALaterFrame) {
    TestHost host;
    QStringList errors;
    host.guard.uncaughtError.Connect(host.Bind([&](const UncaughtError& error) { errors << error.message; }));
    std::vector<std::thread::id> threads;
    const auto record = host.Bind([&](std::thread::id worker) {
        // The first is where the work ran, the second where its result was received.
        threads = {worker, std::this_thread::get_id()};
    });

    host.GetWorkers().Run([] { return std::this_thread::get_id(); }, record);
    host.GetWorkers().Run([]() -> std::thread::id { throw std::runtime_error("Out of luck"); }, record);
    host.GetWorkers().WaitForAll();
    // The work is done by now, but waiting for it does not deliver anything.
    EXPECT_THAT(threads, testing::IsEmpty());

    host.StepFrames();
    const auto here = std::this_thread::get_id();
    EXPECT_THAT(threads, testing::ElementsAre(testing::Ne(here), here));
    EXPECT_THAT(errors, testing::ElementsAre("Out of luck"));
}
