/*
 * Checks the event log on disk and the background dependency check of a local analytics service,
 * using temporary directories. Events become numbered JSON lines only while collection is on, but
 * are traced either way. A check does its work on a worker thread and hands its result to the
 * callbacks from poll(), which by default waits for the worker. Tests that watch frames pass
 * during a check turn that waiting off; the others need a single poll() for their answer.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "platform/sdk/LocalAnalyticsSdk.h"
#include "platform/trace/Trace.h"
#include "support/TempDir.h"

namespace icetag {
namespace {

using ::testing::ElementsAre;
using testing::TempDir;

LocalAnalyticsOptions collecting() {
    LocalAnalyticsOptions options;
    options.collectionEnabledAtStart = true;
    return options;
}

// With waiting off, poll() returns even if the check is not done, so callers have to poll
// repeatedly. The default latency is zero.
LocalAnalyticsOptions nonBlocking(std::chrono::milliseconds latency = {}) {
    LocalAnalyticsOptions options;
    options.waitForCheckOnPoll = false;
    options.checkLatency = latency;
    return options;
}

// Leaves poll() in its default mode, in which it waits for the worker.
LocalAnalyticsOptions withLatency(std::chrono::milliseconds latency) {
    LocalAnalyticsOptions options;
    options.checkLatency = latency;
    return options;
}

// A file that cannot be opened gives an empty list, and a last line without a newline is still
// returned.
std::vector<std::string> fileLines(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(LocalAnalyticsSdk, CollectedEventsAreAppendedAsJsonLinesWithARisingSequence) {
    TempDir dir;
    Trace trace;
    trace.keepInMemory(true);
    const std::filesystem::path file = dir / AnalyticsEventFile::kFileName;
    {
        LocalAnalyticsSdk sdk(dir.path(), &trace, collecting());
        sdk.LogEvent("game_started");
        sdk.LogEvent("victory_in_classic_lvl_3");
    }
    // Compared as text, so key order and the absence of spaces are part of the format.
    EXPECT_THAT(fileLines(file), ElementsAre(R"({"seq":1,"name":"game_started"})",
                                             R"({"seq":2,"name":"victory_in_classic_lvl_3"})"));

    // A later run carries the sequence on, also past a line cut short by a crash.
    std::ofstream(file, std::ios::app) << R"({"seq":3,"na)";
    {
        // The cut line is no complete record, so its 3 does not count: the last whole line has 2
        // and the next event gets 3. The event must also start on a new line, or it would be
        // joined to the fragment.
        LocalAnalyticsSdk sdk(dir.path(), &trace, collecting());
        sdk.LogEvent("ice_attack");
    }
    auto lines = fileLines(file);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[3], R"({"seq":3,"name":"ice_attack"})");
    // Index 2 is the fragment, which stays in the file and is no valid JSON.
    for (size_t i : {0u, 1u, 3u}) EXPECT_TRUE(nlohmann::json::accept(lines[i])) << lines[i];

    // Both services wrote to the same trace, so it holds the events of both runs.
    EXPECT_EQ(trace.eventsOfKind("analytics").size(), 3u);
    EXPECT_EQ(trace.eventsOfKind("analytics")[2]["name"], "ice_attack");
}

TEST(LocalAnalyticsSdk, EventsWhileCollectionIsOffAreDroppedButStillTraced) {
    TempDir dir;
    Trace trace;
    trace.keepInMemory(true);
    // Without options collection starts switched off.
    LocalAnalyticsSdk sdk(dir.path(), &trace);
    EXPECT_FALSE(sdk.collectionEnabled());
    sdk.LogEvent("game_started");
    sdk.SetAnalyticsCollectionEnabled(true);
    sdk.LogEvent("classic_mode_selected");

    EXPECT_EQ(sdk.droppedEvents(), 1);
    // The dropped event uses up no number, so the first one written has 1. The file is read while
    // the service is still alive, so an event must reach it when logged and not only on
    // destruction.
    EXPECT_THAT(fileLines(dir / AnalyticsEventFile::kFileName),
                ElementsAre(R"({"seq":1,"name":"classic_mode_selected"})"));
    EXPECT_EQ(trace.eventsOfKind("analytics").size(), 2u);
}

// The game's use: on success store the app and switch collection on. The check finishes on
// the worker, but its callback waits for poll() and runs on the polling (frame) thread.
TEST(LocalAnalyticsSdk, DependencyCheckCompletesOnTheFrameThreadThroughPoll) {
    TempDir dir;
    LocalAnalyticsSdk sdk(dir.path(), nullptr, nonBlocking());
    const std::thread::id frameThread = std::this_thread::get_id();
    std::optional<DependencyStatus> status;
    AnalyticsApp app;
    std::thread::id ranOn;
    sdk.CheckAndFixDependenciesAsync([&](DependencyStatus s) {
        ranOn = std::this_thread::get_id();
        status = s;
        app = sdk.DefaultApp();
        sdk.SetAnalyticsCollectionEnabled(true);
    });
    EXPECT_TRUE(sdk.checkPending());

    // Long enough for the worker to finish: still nothing until the frame polls.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(status);
    // At most 5000 tries with a pause of 1 ms each, so a check that never completes fails below
    // after some seconds instead of hanging the test.
    for (int frame = 0; frame < 5000 && !status; ++frame) {
        sdk.poll();
        if (!status) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // An empty optional equals no status, so this also catches a loop that ran out of tries.
    ASSERT_EQ(status, DependencyStatus::Available);
    EXPECT_EQ(ranOn, frameThread);
    EXPECT_TRUE(app);
    EXPECT_TRUE(sdk.collectionEnabled());
    EXPECT_FALSE(sdk.checkPending());
}

// Frames keep running (logging, reading the switch) while the worker is still busy; under
// ThreadSanitizer this shows the hand-over has no race.
TEST(LocalAnalyticsSdk, FramesRunWhileTheCheckIsInFlight) {
    TempDir dir;
    // The 30 ms latency keeps the worker busy over the first frames, so that more than one passes
    // before the result arrives.
    LocalAnalyticsSdk sdk(dir.path(), nullptr, nonBlocking(std::chrono::milliseconds(30)));
    int completions = 0;
    sdk.CheckAndFixDependenciesAsync([&](DependencyStatus) {
        ++completions;
        sdk.SetAnalyticsCollectionEnabled(true);
    });
    sdk.CheckAndFixDependenciesAsync(
        [&](DependencyStatus) { ++completions; });  // joins the same check
    int frames = 0;
    while (completions == 0 && frames < 10000) {
        sdk.poll();
        // Collection is off until the callback switches it on, so only the event of the last turn
        // is collected; the earlier ones exercise logging beside the running worker.
        sdk.LogEvent("frame_event");
        ++frames;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    // The loop ends as soon as one callback has run, so 2 means that the same poll() delivered
    // both.
    EXPECT_EQ(completions, 2);
    EXPECT_GT(frames, 1);
    EXPECT_TRUE(sdk.collectionEnabled());
}

TEST(LocalAnalyticsSdk, BlockingPollDeliversOnTheFirstFrameWhateverTheWorkerTiming) {
    TempDir dir;
    // With 40 ms of latency the worker is still busy when poll() follows at once, so a single call
    // can deliver only by waiting.
    LocalAnalyticsSdk sdk(dir.path(), nullptr, withLatency(std::chrono::milliseconds(40)));
    int completions = 0;
    sdk.CheckAndFixDependenciesAsync([&](DependencyStatus) { ++completions; });
    sdk.poll();
    EXPECT_EQ(completions, 1);
    // A second check runs a new worker.
    sdk.CheckAndFixDependenciesAsync([&](DependencyStatus) { ++completions; });
    sdk.poll();
    EXPECT_EQ(completions, 2);
}

TEST(LocalAnalyticsSdk, CheckCreatesAMissingDataDirectory) {
    TempDir scratch;
    // None of the three levels exists yet, so the check has to create the parents as well.
    const std::filesystem::path dir = scratch / "not/there/yet";
    LocalAnalyticsSdk sdk(dir, nullptr);
    std::optional<DependencyStatus> status;
    sdk.CheckAndFixDependenciesAsync([&](DependencyStatus s) {
        status = s;
        sdk.SetAnalyticsCollectionEnabled(true);
    });
    sdk.poll();
    EXPECT_EQ(status, DependencyStatus::Available);
    sdk.LogEvent("game_started");
    EXPECT_THAT(fileLines(dir / AnalyticsEventFile::kFileName),
                ElementsAre(R"({"seq":1,"name":"game_started"})"));
}

TEST(LocalAnalyticsSdk, CheckFailsWhenTheLogCannotBeWritten) {
    TempDir scratch;
    // A plain file takes the place of the directory, so no log can be created beneath it. The
    // temporary stream closes at the end of the statement, before a service looks at the path.
    std::ofstream(scratch / "file") << "x";
    // Collects the diagnostic output of the services; declared outside the loop, it outlives each
    // of them.
    std::ostringstream diag;
    struct Case {
        const char* name;
        std::filesystem::path dir;
        DependencyStatus expected;
    };
    const Case cases[] = {
        {"directory is a file", scratch / "file", DependencyStatus::UnavailablePermission},
        {"no data directory", std::filesystem::path(), DependencyStatus::UnavailableMissing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocalAnalyticsSdk sdk(c.dir, nullptr, {}, diag);
        std::optional<DependencyStatus> status;
        sdk.CheckAndFixDependenciesAsync([&](DependencyStatus s) { status = s; });
        sdk.poll();
        EXPECT_EQ(status, c.expected);
        // A failed check leaves no usable app, whichever of the two reasons it had.
        EXPECT_FALSE(sdk.DefaultApp());
        // Logging still works and never throws.
        sdk.SetAnalyticsCollectionEnabled(true);
        sdk.LogEvent("game_started");
    }
}

TEST(LocalAnalyticsSdk, DestroyingWithACheckInFlightJoinsTheWorker) {
    TempDir dir;
    bool called = false;
    {
        // Leaving the block destroys the service while its 30 ms check is still under way, so the
        // destructor has to wait for the worker. The flag lives outside the block so that it can
        // be read afterwards.
        LocalAnalyticsSdk sdk(dir.path(), nullptr, withLatency(std::chrono::milliseconds(30)));
        sdk.CheckAndFixDependenciesAsync([&](DependencyStatus) { called = true; });
    }
    // Never polled: the callback must not have run on the worker.
    EXPECT_FALSE(called);
}

}  // namespace
}  // namespace icetag
