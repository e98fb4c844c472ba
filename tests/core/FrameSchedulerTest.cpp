/*
 * Checks in which order a scheduler runs its recurring frame events and its one-time short delays.
 * Callbacks append letters to a shared string, and Frame runs one round of work, then returns and
 * empties that string. An expected value such as "hb" is therefore the trace of a single frame.
 */
#include "Core/FrameScheduler.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

class Scheduler : public testing::Test, public Owner {
public:
    void A() { calls += 'a'; }
    void B() { calls += 'b'; }
    void HandOver() {
        calls += 'h';
        scheduler.UnregisterFrameEvent(*this, &Scheduler::HandOver);
        scheduler.UnregisterFrameEvent(*this, &Scheduler::A);
        scheduler.RegisterFrameEvent(*this, &Scheduler::B);
        Delay('d');
    }
    void Fail() { throw std::runtime_error("broken"); }

    void Delay(char name) {
        scheduler.RegisterShortDelay(Bind([this, name] { calls += name; }));
    }
    std::string Frame() {
        scheduler.RunScheduledWork();
        // A throw from the scheduler skips this line, so letters gathered before it stay in calls.
        return std::exchange(calls, {});
    }

    FrameScheduler scheduler;
    std::string calls;
};

TEST_F(Scheduler, FrameEventsRunOnceEachInTheOrderOfRegistration) {
    scheduler.RegisterFrameEvent(*this, &Scheduler::B);
    scheduler.RegisterFrameEvent(*this, &Scheduler::A);
    // B is already registered, so it neither runs twice nor moves behind A.
    scheduler.RegisterFrameEvent(*this, &Scheduler::B);
    EXPECT_EQ(Frame(), "ba");

    scheduler.UnregisterFrameEvent(*this, &Scheduler::B);
    scheduler.RegisterFrameEvent(*this, &Scheduler::B);
    EXPECT_EQ(Frame(), "ab");
    scheduler.UnregisterFrameEvent(*this, &Scheduler::B);
    EXPECT_EQ(Frame(), "a");
}

TEST_F(Scheduler, TheListIsWalkedLiveAndADelayFromAFrameEventRunsInTheNextFrame) {
    scheduler.RegisterFrameEvent(*this, &Scheduler::HandOver);
    scheduler.RegisterFrameEvent(*this, &Scheduler::A);
    // A is removed before its turn comes, while B, added during the walk, still gets its turn in
    // the same frame.
    EXPECT_EQ(Frame(), "hb");
    EXPECT_EQ(Frame(), "bd");
}

TEST_F(Scheduler, ShortDelaysWaitTwoFramesAndRunNewestFirst) {
    Delay('1');
    scheduler.RegisterShortDelay(Bind([this] { Delay('3'); }));
    Delay('2');
    // The delay that registers '3' runs in the second frame, so '3' itself waits until the fourth.
    for (const char* expected : {"", "21", "", "3", ""})
        EXPECT_EQ(Frame(), expected);
}

TEST_F(Scheduler, WorkThatThrowsIsDroppedAndTheRestGoesOn) {
    scheduler.RegisterFrameEvent(*this, &Scheduler::Fail);
    scheduler.RegisterFrameEvent(*this, &Scheduler::A);
    Delay('1');
    scheduler.RegisterShortDelay(Bind([this] { Fail(); }));

    EXPECT_THROW(Frame(), std::runtime_error);
    EXPECT_EQ(Frame(), "a");
    // The first throw ended its frame before the delays moved on, so they fall due here, the
    // throwing one first.
    EXPECT_THROW(Frame(), std::runtime_error);
    // A ran before the delay threw and left its letter behind.
    calls.clear();
    EXPECT_EQ(Frame(), "a1");
}

TEST_F(Scheduler, AnOwnerAtTheAddressOfADestroyedOneIsANewOwner) {
    struct Ticker : Owner {
        explicit Ticker(std::string& calls) : calls(calls) {}
        void Tick() { calls += 't'; }
        std::string& calls;
    };
    std::optional<Ticker> ticker(calls);
    scheduler.RegisterFrameEvent(*ticker, &Ticker::Tick);
    // The new Ticker is built in the same storage. The old registration must neither fire nor pass
    // for a duplicate of the new one.
    ticker.emplace(calls);
    scheduler.RegisterFrameEvent(*ticker, &Ticker::Tick);
    EXPECT_EQ(Frame(), "t");

    scheduler.UnregisterFrameEvent(*ticker, &Ticker::Tick);
    EXPECT_EQ(Frame(), "");
}

} // namespace
