/*
 * Checks when routines and delayed calls wake, and what holds, ends or cancels them. A fixture
 * supplies an engine with one object and a Ticker on it; tests start routines or Invoke calls,
 * step frames and read back the counters and step lists they left. Timed waits are counted in
 * scaled time at 60 frames a second, so 0.5 s is 30 frames, while NextFrame waits count frames.
 * Caller records names instead, to compare the order of several waits due together.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "support/FrameRun.h"

namespace icetag {
namespace {

using testing::kFrame;
using testing::RunFrames;

class Ticker : public Component {
  public:
    const OperationTable& operations() const override {
        static const OperationTable t = OperationTable().add("Tick", &Ticker::Tick);
        return t;
    }
    void Tick() { ++ticks; }
    Routine CountSeconds(int n) {
        for (int i = 0; i < n; ++i) {
            co_await WaitSeconds{1};
            steps.push_back(engine().time().frameCount());
        }
    }
    Routine CountFrames(int n) {
        for (int i = 0; i < n; ++i) {
            co_await NextFrame{};
            ++frames;
        }
    }
    Routine Child() {
        co_await WaitSeconds{0.5};
        steps.push_back(-1);
    }
    // The negative markers show the nesting: a child's -1 must come before the -2 or -3 that
    // follows its co_await.
    Routine Parent() {
        co_await Child();
        steps.push_back(-2);
        co_await Child();
        steps.push_back(-3);
    }
    int ticks = 0;
    int frames = 0;
    std::vector<int64_t> steps;
};

struct RoutineFixture : ::testing::Test {
    // Members are initialised in this order, and object and ticker are built from engine, so it
    // must stay first.
    Engine engine;
    GameObject& object = engine.CreateObject("o");
    Ticker& ticker = object.addComponent<Ticker>();
    void run(int frames) { RunFrames(engine, frames); }
};

TEST_F(RoutineFixture, WaitSecondsCountsScaledTime) {
    engine.runFrame(kFrame);  // frame 0
    // Started after frame 0, so the wait ends on frame 60. The second wait is then held through
    // 300 paused frames and needs 60 unpaused ones.
    ticker.StartRoutine(ticker.CountSeconds(2));
    run(60);
    ASSERT_EQ(ticker.steps.size(), 1u);
    EXPECT_EQ(ticker.steps[0], 60) << "one second after frame 0 at 60 frames a second";
    engine.time().setTimeScale(0);
    run(300);
    EXPECT_EQ(ticker.steps.size(), 1u) << "pause holds timed waits";
    engine.time().setTimeScale(1);
    run(60);
    EXPECT_EQ(ticker.steps.size(), 2u);
}

TEST_F(RoutineFixture, FrameWaitsIgnoreThePause) {
    engine.time().setTimeScale(0);
    ticker.StartRoutine(ticker.CountFrames(5));
    run(5);
    EXPECT_EQ(ticker.frames, 5);
}

TEST_F(RoutineFixture, DeactivationEndsRoutinesForGood) {
    ticker.StartRoutine(ticker.CountFrames(100));
    run(3);
    // Switching the object off drops its routines, and switching it back on doesn't bring them
    // back: the count stays at 3 through ten more frames.
    object.SetActive(false);
    object.SetActive(true);
    run(10);
    EXPECT_EQ(ticker.frames, 3);
    EXPECT_EQ(engine.scheduler().runningCount(), 0u);
    object.SetActive(false);
    EXPECT_EQ(ticker.StartRoutine(ticker.CountFrames(1)), 0u) << "no routine on an inactive object";
}

TEST_F(RoutineFixture, DisablingTheComponentLetsRoutinesRun) {
    ticker.StartRoutine(ticker.CountFrames(10));
    // Unlike switching the object off, this leaves its routines running.
    ticker.setEnabled(false);
    run(10);
    EXPECT_EQ(ticker.frames, 10);
}

TEST_F(RoutineFixture, AwaitedRoutineRunsToItsEndFirst) {
    ticker.StartRoutine(ticker.Parent());
    run(29);
    EXPECT_TRUE(ticker.steps.empty());
    // Frame 30 ends the child's wait, and the parent goes on in that same frame, so -1 and -2
    // arrive together.
    run(1);
    EXPECT_EQ(ticker.steps, (std::vector<int64_t>{-1, -2}));
    run(30);
    EXPECT_EQ(ticker.steps, (std::vector<int64_t>{-1, -2, -1, -3}));
}

TEST_F(RoutineFixture, StoppedRoutineNeverResumes) {
    uint64_t id = ticker.StartRoutine(ticker.CountFrames(10));
    run(2);
    ticker.StopRoutine(id);
    run(5);
    EXPECT_EQ(ticker.frames, 2);
}

TEST_F(RoutineFixture, DelayedCallsRunWhileInactiveButNotAfterDestroy) {
    ticker.Invoke("Tick", 0.5);
    object.SetActive(false);
    run(31);
    EXPECT_EQ(ticker.ticks, 1) << "a delayed call still runs on an inactive object";

    object.SetActive(true);
    ticker.Invoke("Tick", 0.5);
    engine.Destroy(ticker);
    run(60);
    // The ticker is gone by now, so the scheduler is asked instead of ticks.
    EXPECT_EQ(engine.scheduler().runningCount(), 0u);
}

TEST_F(RoutineFixture, DelayedCallsObeyPauseAndCancel) {
    ticker.Invoke("Tick", 1);
    // The paused call stays pending rather than being dropped, until CancelInvoke removes it; time
    // running again then has nothing to fire.
    engine.time().setTimeScale(0);
    run(120);
    EXPECT_EQ(ticker.ticks, 0);
    EXPECT_TRUE(ticker.IsInvoking("Tick"));
    ticker.CancelInvoke("Tick");
    EXPECT_FALSE(ticker.IsInvoking("Tick"));
    engine.time().setTimeScale(1);
    run(120);
    EXPECT_EQ(ticker.ticks, 0);
}

class Caller : public Component {
  public:
    const OperationTable& operations() const override {
        static const OperationTable t = OperationTable().add("Call", &Caller::Call);
        return t;
    }
    void Call() { log.push_back("call"); }
    Routine Wait(std::string name, double seconds) {
        co_await WaitSeconds{seconds};
        log.push_back(name);
    }
    Routine Frame(std::string name) {
        co_await NextFrame{};
        log.push_back(name);
    }
    std::vector<std::string> log;
};

TEST_F(RoutineFixture, WakesComeInTheOrderTheyBecameDue) {
    // Routines and delayed calls share one order: by due time, then by when they were made,
    // however many other waits are pending or were dropped on the way.
    Caller& caller = object.addComponent<Caller>();
    engine.runFrame(kFrame);
    std::vector<uint64_t> dropped;
    for (int i = 0; i < 200; ++i) dropped.push_back(caller.StartRoutine(caller.Wait("late", 0.2)));
    caller.StartRoutine(caller.Wait("b", 0.1));
    caller.Invoke("Call", 0.1);
    caller.StartRoutine(caller.Wait("a", 0.05));
    caller.StartRoutine(caller.Frame("frame"));
    caller.StartRoutine(caller.Wait("now", 0));
    for (uint64_t id : dropped) caller.StopRoutine(id);
    // Made after the 200 drops yet due with b and call at 0.1, so it must come third among them.
    // The later run(20) passes 0.2, when the dropped ones would have woken.
    caller.StartRoutine(caller.Wait("c", 0.1));
    run(1);
    EXPECT_EQ(caller.log, (std::vector<std::string>{"frame", "now"}))
        << "a frame wait made first wakes first among those due";
    run(10);
    EXPECT_EQ(caller.log, (std::vector<std::string>{"frame", "now", "a", "b", "call", "c"}));
    run(20);
    EXPECT_EQ(caller.log.size(), 6u) << "stopped routines never wake";
}

TEST_F(RoutineFixture, ARoutineThatThrowsLeavesTheOthersDueToWake) {
    Caller& caller = object.addComponent<Caller>();
    struct Thrower : Component {
        Routine Fail() {
            co_await WaitSeconds{0.05};
            throw std::runtime_error("routine failed");
        }
    };
    Thrower& thrower = object.addComponent<Thrower>();
    engine.runFrame(kFrame);
    thrower.StartRoutine(thrower.Fail());
    caller.StartRoutine(caller.Wait("timed", 0.05));
    caller.StartRoutine(caller.Frame("frame"));
    caller.Invoke("Call", 0.05);
    run(1);
    EXPECT_EQ(caller.log, (std::vector<std::string>{"frame"}));
    // The exception leaves runFrame, and so run, early. Whatever else was due must survive it,
    // which the extra frame below gives time to show.
    EXPECT_THROW(run(3), std::runtime_error);
    run(1);
    EXPECT_EQ(caller.log, (std::vector<std::string>{"frame", "timed", "call"}));
}

TEST_F(RoutineFixture, UnknownDelayedCallNameIsAnError) {
    // The name is looked up when the call is made, not when it falls due.
    EXPECT_THROW(ticker.Invoke("Tock", 1), std::invalid_argument);
}

}  // namespace
}  // namespace icetag
