/*
 * Pins down what happens when elements, owners, signals and timers go away while callbacks are
 * pending or running. Callbacks are bound to an owner and fall silent once it is gone, and removed
 * elements stay alive until the outermost guard run ends unless they are let go of earlier. Most
 * tests write to a shared log, whose exact content shows which callbacks ran and in what order.
 */
#include "Platform/Clock.h"
#include "Platform/Display/Shape.h"
#include "Platform/Display/Stage.h"
#include "Platform/Timer.h"
#include "support/Printers.h"
#include "support/TestHost.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

class Lifetimes : public testing::Test {
protected:
    // The square covers 0 to 50 on both axes from its parent's origin, so a pointer at (10, 10)
    // hits it.
    Shape& AddSquare(Group& parent) {
        auto& square = parent.Add<Shape>();
        square.DrawRect({0, 0, 50, 50}, Qt::red);
        return square;
    }

    TestHost host;
    Stage& stage = host.GetStage();
    std::vector<std::string> log;
};

TEST_F(Lifetimes, AHandlerMayRemoveItsOwnElement) {
    auto& box = stage.Add<Group>();
    auto& row = AddSquare(box);
    const Ref<Shape> rowRef = row;
    // Removing the box takes the row with it while the row's own handler is running. Both the row
    // and the captured string must outlive that call: substr(60) of 64 characters reads the last
    // four, "xxxx", after the removal.
    row.On(PointerEventType::Down, row.Bind([&, text = std::string(64, 'x')](PointerEvent&) {
        box.RemoveFromParent();
        row.SetX(5);
        log.push_back(text.substr(60));
    }));
    stage.On(PointerEventType::Down, host.Bind([&](PointerEvent&) { log.emplace_back("stage"); }));
    host.StepFrames();

    stage.PointerDown({10, 10});
    stage.PointerUp({10, 10});

    EXPECT_THAT(log, ElementsAre("xxxx", "stage"));
    EXPECT_FALSE(rowRef);
    EXPECT_THROW(rowRef->SetX(1), std::logic_error);
}

TEST_F(Lifetimes, CallbacksFallSilentWithTheirOwner) {
    auto& square = AddSquare(stage);
    // One callback bound to the square goes to three sources: a repeating timer, a delayed call
    // and the frame signal. Removing the square must silence them all and also stop the timer.
    const auto move = square.Bind([&] {
        square.SetX(1);
        log.emplace_back("called");
    });
    Timer timer(host.GetClock());
    timer.StartRepeating(10, move);
    host.GetClock().After(10, move);
    stage.enterFrame.Connect(move);

    host.guard.Run([&] { square.RemoveFromParent(); });
    host.StepFrames(3);

    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(timer.IsRunning());
}

TEST_F(Lifetimes, AListenerMayChangeTheListThatIsBeingWalked) {
    // Held by pointer so that the first listener can destroy both in the middle of Emit. The walk
    // must then skip the listener whose owner died, ignore the 100 added during it, and still
    // reach "last" although the signal itself is gone.
    auto doomed = std::make_unique<Owner>();
    auto signal = std::make_unique<Signal<>>();
    signal->Connect(host.Bind([&] {
        for (int i = 0; i < 100; ++i)
            signal->Connect(host.Bind([&] { log.emplace_back("late"); }));
        doomed.reset();
        signal.reset();
    }));
    signal->Connect(doomed->Bind([&] { log.emplace_back("doomed"); }));
    signal->Connect(host.Bind([&] { log.emplace_back("last"); }));

    signal->Emit();

    EXPECT_THAT(log, ElementsAre("last"));
}

TEST_F(Lifetimes, OnlyTheNamedRemovedElementsAreLetGoOfEarlyAndNeverInsideANestedEvent) {
    auto& freed = AddSquare(stage);
    auto& kept = AddSquare(stage);
    auto& nested = AddSquare(stage);
    const Ref<Shape> freedRef = freed, keptRef = kept, nestedRef = nested;

    host.guard.Run([&] {
        freed.RemoveFromParent();
        kept.RemoveFromParent();
        nested.RemoveFromParent();
        LetGoNow({static_cast<const Element*>(&freed)});
        EXPECT_FALSE(freedRef);
        EXPECT_TRUE(keptRef);

        // Inside a nested run the request to let go has no effect, since outer code may still be
        // using the element. It is freed when the outer run ends, together with the one never
        // named.
        host.guard.Run([&] { LetGoNow({static_cast<const Element*>(&nested)}); });
        EXPECT_TRUE(nestedRef);
    });

    EXPECT_FALSE(keptRef);
    EXPECT_FALSE(nestedRef);
}

TEST_F(Lifetimes, AnExceptionIsReportedAndTheLoopGoesOn) {
    host.guard.uncaughtError.Connect(host.Bind([&](const UncaughtError& error) {
        log.push_back((error.name + ": " + error.message).toStdString());
    }));
    // The first posted call throws; the second must still run after the error has been reported.
    host.GetClock().Post(host.Bind([] { throw std::out_of_range("too far"); }));
    host.GetClock().Post(host.Bind([&] { log.emplace_back("next"); }));

    host.StepFrames(2);

    EXPECT_THAT(log, ElementsAre("std::out_of_range: too far", "next"));
}

TEST_F(Lifetimes, ARepeatingTimerKeepsItsBeatBetweenTheFrames) {
    int calls = 0;
    Timer timer(host.GetClock());
    timer.StartRepeating(40, host.Bind([&] { ++calls; }));
    // 4020 / 40 is 100.5, so the hundredth call is 20 past due and the next 20 away. If each
    // interval started at the frame that noticed the last one, the delays would add up and calls
    // would be lost.
    host.Wait(4020);
    EXPECT_EQ(calls, 100);
}

TEST_F(Lifetimes, RestartingATimerWithdrawsItsCall) {
    Timer timer(host.GetClock());
    timer.Start(100, host.Bind([&] { log.emplace_back("first"); }));
    host.Wait(99);
    timer.Start(100, host.Bind([&] { log.emplace_back("second"); }));
    // Now at 198, past the first deadline of 100 but one short of the second, 99 + 100 = 199. The
    // long wait afterwards also shows that Start fires just once.
    host.Wait(99);
    EXPECT_TRUE(log.empty());
    host.Wait(500);
    EXPECT_THAT(log, ElementsAre("second"));
}

} // namespace
