#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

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

double firstTime(const std::vector<json>& events, double after = 0) {
    for (const json& e : events)
        if (e["t"].get<double>() > after) return e["t"];
    return -1;
}

std::vector<json> catches(const TraceEvents& trace) {
    std::vector<json> out;
    for (const json& e : ofKind(trace, "sfx"))
        if (e["clip"] == 1) out.push_back(e);
    return out;
}

// Every slow motion of the run ends, and soon: the seeker's throws all end.
void expectEverySlowMotionEnds(const TraceEvents& trace) {
    const std::vector<json> scales = ofKind(trace, "timescale");
    for (size_t i = 0; i < scales.size(); i += 2) {
        EXPECT_NEAR(scales[i]["value"].get<double>(), 0.2, 1e-6) << "at " << scales[i]["t"];
        ASSERT_LT(i + 1, scales.size()) << "slow from " << scales[i]["t"] << " to the end";
        EXPECT_EQ(scales[i + 1]["value"].get<double>(), 1.0);
        EXPECT_LT(scales[i + 1]["t"].get<double>() - scales[i]["t"].get<double>(), 6);
    }
}

// A player who stands still is walked up to and caught, and thrown at: each time the ice
// holds the player for a few seconds and then shatters, and the thawed player is shielded for
// Moon Maze's grace of 4 s, so the player is caught again and again but never within the
// grace, and none of it counts as a freeze. The level is lost on the clock with nothing
// frozen, never won by the seeker's catches.
TEST_F(SeekerEndToEnd, AStillPlayerIsCaughtForAFewSecondsAtATimeAndNothingCounts) {
    const TraceEvents trace = play(std::string(kToMoonMaze) + "wait 75\n");
    const std::vector<json> caught = catches(trace);
    ASSERT_GE(caught.size(), 3u);
    EXPECT_GT(caught[0]["t"].get<double>(), 10) << "not before play";
    for (size_t i = 1; i < caught.size(); ++i)
        EXPECT_GE(caught[i]["t"].get<double>() - caught[i - 1]["t"].get<double>(), 3 + 4)
            << "caught again at " << caught[i]["t"] << ", within the grace";
    for (const json& e : ofKind(trace, "text")) {
        if (e["object"] != "total_ai_freezed") continue;
        EXPECT_EQ(e["text"], "0") << "at " << e["t"];
    }
    std::vector<std::string> results;
    for (const json& e : ofKind(trace, "analytics"))
        if (e["name"].get<std::string>().find("_in_classic_lvl_") != std::string::npos)
            results.push_back(e["name"]);
    EXPECT_EQ(results, std::vector<std::string>{"defeat_in_classic_lvl_1_s_0"});
    EXPECT_FALSE(ofKind(trace, "timescale").empty()) << "a level sees a throw";
    expectEverySlowMotionEnds(trace);
}

// 20 s into play the seeker throws, and the slow motion ends with the throw, dodged or not:
// a tap hops out of the way, and far out of the bowl's reach a player who never taps sees it
// fall short. Either way the player is unharmed.
TEST_F(SeekerEndToEnd, EveryThrowEndsItsSlowMotionDodgedOrNot) {
    struct Case {
        const char* name;
        std::string moves;
        double restoredAfter;
    };
    const Case cases[] = {
        {"a tap dodges", "axes -1 0\nwait 3\naxes 0 0\nwait 17.5\ntap\nwait 4\n", 30.5},
        {"out of reach, no tap", "axes -1 0\nwait 6.5\naxes 0 1\nwait 5\naxes 0 0\nwait 20\n", 29},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TraceEvents trace = play(std::string(kToMoonMaze) + c.moves);
        const std::vector<json> scales = ofKind(trace, "timescale");
        ASSERT_EQ(scales.size(), 2u);
        EXPECT_NEAR(scales[0]["t"].get<double>(), 9 + 20, 0.2) << "20 s after \"GO\"";
        EXPECT_GT(scales[1]["t"].get<double>(), c.restoredAfter);
        expectEverySlowMotionEnds(trace);
        EXPECT_TRUE(catches(trace).empty()) << "frozen at " << catches(trace)[0]["t"];
    }
}

// After a lost level, PLAY AGAIN plays it again in the seeker's arena, with the seeker hunting
// and throwing again.
TEST_F(SeekerEndToEnd, TheSeekerHuntsAndThrowsAgainInTheNextLevel) {
    const TraceEvents trace =
        play(std::string(kToMoonMaze) + "wait 74\npress OnClickPlayAgain\nwait 41\n");
    double again = -1;
    for (const json& e : ofKind(trace, "analytics"))
        if (e["name"] == "defeat_in_classic_lvl_1_s_0") again = e["t"];
    ASSERT_GT(again, 0) << "the first level ended";
    const double caughtAgain = firstTime(catches(trace), again + 3);
    EXPECT_GT(caughtAgain, again + 10) << "not while the level counts down";
    EXPECT_GT(firstTime(ofKind(trace, "timescale"), again + 3), caughtAgain);
    expectEverySlowMotionEnds(trace);
}

}  // namespace
}  // namespace icetag
