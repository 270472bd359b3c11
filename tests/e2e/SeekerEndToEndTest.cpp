#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "platform/storage/StoredSettings.h"
#include "support/RunGame.h"
#include "support/TempDir.h"
#include "support/TraceEvents.h"
#include "support/TutorialPlayed.h"

namespace icetag {
namespace {

using nlohmann::json;
using testing::ReadTraceFile;
using testing::TempDir;
using testing::TraceEvents;

// Into Moon Maze, the arena with the seeker; the countdown is over 5 s later.
constexpr const char* kToMoonMaze =
    "wait 5\n"
    "press OnClickSeek\n"
    "frames 1\n"
    "press StageSelect 5\n"
    "wait 5\n";

class SeekerEndToEnd : public ::testing::Test {
  protected:
    TraceEvents play(const std::string& script, const std::string& extra = "") {
        const std::string file = dir.write("script.txt", script);
        const auto run =
            testing::RunGame("--headless --offline --seed 3 " + extra + " --script " + file +
                             " --data-dir " + testing::ClassicTutorialPlayed(dir.file("data")) +
                             " --trace " + dir.file("trace.jsonl"));
        EXPECT_EQ(run.exitCode, 0) << run.output;
        return ReadTraceFile(dir.file("trace.jsonl"));
    }
    TempDir dir;
};

std::vector<json> ofKind(const TraceEvents& trace, const std::string& kind) {
    std::vector<json> out;
    for (const json& e : trace)
        if (e["ev"] == kind) out.push_back(e);
    return out;
}

// A player who stands still is walked up to and caught: the freeze sound plays and the HUD's
// count of frozen characters goes up, with no throw on the way.
TEST_F(SeekerEndToEnd, CatchesAPlayerWhoStandsStill) {
    const TraceEvents trace = play(std::string(kToMoonMaze) + "wait 30\n");
    double caughtAt = -1;
    for (const json& e : ofKind(trace, "sfx"))
        if (e["clip"] == 1 && caughtAt < 0) caughtAt = e["t"];
    ASSERT_GT(caughtAt, 10) << "never caught";
    bool counted = false;
    for (const json& e : ofKind(trace, "text"))
        if (e["object"] == "total_ai_freezed" && e["text"] == "1" && e["t"] >= caughtAt)
            counted = true;
    EXPECT_TRUE(counted);
    EXPECT_TRUE(ofKind(trace, "timescale").empty());
}

// The 5000th step comes 83 s after the arena appears, within the 90 s of level 5. The player
// has run out of reach first; the throw slows the game down, and a tap hops out of the way and
// brings normal time back, with the player unharmed.
TEST_F(SeekerEndToEnd, ThrowsInSlowMotionAndATapDodges) {
    StoredSettings(dir.file("data")).SetInt("Levels", 5);
    const TraceEvents trace = play(std::string(kToMoonMaze) +
                                   "axes -1 0\nwait 1.5\naxes 0 0\n"
                                   "wait 77.3\ntap\nwait 3\n");
    const std::vector<json> scales = ofKind(trace, "timescale");
    ASSERT_EQ(scales.size(), 2u);
    EXPECT_NEAR(scales[0]["value"].get<double>(), 0.2, 1e-6);
    EXPECT_NEAR(scales[0]["t"].get<double>(), 5 + 5000 / 60.0, 0.1);
    EXPECT_EQ(scales[1]["value"].get<double>(), 1.0);
    EXPECT_GT(scales[1]["t"].get<double>(), 88.8) << "restored by the dodge, after the tap";
    for (const json& e : ofKind(trace, "sfx"))
        EXPECT_NE(e["clip"], 1) << "the player was frozen at " << e["t"];
}

}  // namespace
}  // namespace icetag
