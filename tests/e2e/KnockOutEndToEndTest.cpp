#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "combat/IceAttack.h"
#include "match/GameController.h"
#include "platform/core/Engine.h"
#include "scenes/SceneCatalog.h"
#include "support/EnvironmentOverride.h"
#include "support/FrameRun.h"
#include "support/RunGame.h"
#include "support/Steering.h"
#include "support/TempDir.h"
#include "support/TraceEvents.h"
#include "support/TutorialPlayed.h"

namespace icetag {
namespace {

using nlohmann::json;
using testing::kFrame;
using testing::kToKnockOutLobby;
using testing::ReadTraceFile;
using testing::RunGameWithEnvironment;
using testing::TempDir;
using testing::TextsOf;
using testing::TraceEvents;

// Holds for the game's own stage table only; a test that calls useStages sets its own quotas.
constexpr int kFirstQuota = 10;

struct Played {
    // Starts at -1 so that a result never filled in cannot pass for a clean exit.
    int exitCode = -1;
    std::string output;
    TraceEvents trace;

    // The kind is compared first, because indexing a const json needs the key to exist: `key` must
    // be a field that events of this kind carry.
    std::vector<json> where(const std::string& kind, const std::string& key,
                            const json& value) const {
        std::vector<json> out;
        for (const json& e : trace)
            if (e["ev"] == kind && e[key] == value) out.push_back(e);
        return out;
    }
    std::vector<std::string> texts(const std::string& object) const {
        std::vector<std::string> out;
        for (const auto& [text, t] : TextsOf(trace, object)) out.push_back(text);
        return out;
    }
    // The first event showing that text on that label; null when it never did.
    json firstText(const std::string& object, const std::string& text) const {
        for (const json& e : trace)
            if (e["ev"] == "text" && e["object"] == object && e["text"] == text) return e;
        // Becomes a json null, so callers test is_null() before reading a field.
        return nullptr;
    }
};

class KnockOutEndToEnd : public ::testing::Test {
  protected:
    Played play(const std::string& script, uint64_t seed, const std::string& data) {
        static int runs = 0;
        const std::string name = "run" + std::to_string(++runs);
        const std::string file = dir.write(name + ".txt", script);
        // The tutorial the first press opens has tests of its own.
        testing::KnockOutTutorialPlayed(data);
        Played p;
        const auto run = RunGameWithEnvironment(
            "ICETAG_ASSETS_DIR='" + assets + "'",
            // No interstitial holding game time.
            "--headless --offline --seed " + std::to_string(seed) + " --script " + file +
                " --data-dir " + data + " --trace " + dir.file(name + ".jsonl"));
        p.exitCode = run.exitCode;
        p.output = run.output;
        p.trace = ReadTraceFile(dir.file(name + ".jsonl"));
        EXPECT_EQ(testing::ReadAnalyticsFile(data),
                  testing::Traced<std::string>(p.trace, "analytics", "name"))
            << "every event reaches the analytics file";
        return p;
    }
    // Stage rules in place of the game's own, for runs that must get far quickly.
    void useStages(const json& stages) {
        const std::filesystem::path copy = copyAssets();
        json table;
        std::ifstream(copy / "tables/stages.json") >> table;
        table["stage"] = stages;
        std::ofstream(copy / "tables/stages.json") << table.dump();
        assets = copy.string();
    }
    void useLobbySize(int size) {
        const std::filesystem::path copy = copyAssets();
        json manifest;
        std::ifstream(copy / "content.json") >> manifest;
        manifest["lobbySize"] = size;
        std::ofstream(copy / "content.json") << manifest.dump();
        assets = copy.string();
    }
    std::filesystem::path copyAssets() {
        const std::filesystem::path copy = dir.path() / "assets";
        if (!std::filesystem::exists(copy))
            std::filesystem::copy(DefaultAssetsDir(), copy,
                                  std::filesystem::copy_options::recursive);
        return copy;
    }

    // Takes the obstacles and coins out of the copied arenas: a steered run that needs luck to
    // win should not also depend on mud, pads and pickups along its way.
    void withoutObstacles() {
        // Rewrites the arena files in place, so useStages must have pointed `assets` at the copy
        // beforehand.
        for (const auto& file :
             std::filesystem::directory_iterator(std::filesystem::path(assets) / "arenas")) {
            json arena;
            std::ifstream(file.path()) >> arena;
            arena.erase("obstacles");
            std::ofstream(file.path()) << arena.dump();
        }
    }

    TempDir dir;
    std::string assets = DefaultAssetsDir().string();
};

// The lobby's size is content: a smaller one counts to its own size and starts the stage.
TEST_F(KnockOutEndToEnd, ALobbyOfAnotherSizeCountsToItsOwnSize) {
    useStages({{{"scoreToAchive", 2},
                {"aiScore", 3},
                {"totalPlayersWhoCanQualify", 6},
                {"timeLimit", 90}},
               {{"scoreToAchive", 1},
                {"aiScore", 1},
                {"totalPlayersWhoCanQualify", 4},
                {"timeLimit", 90}},
               {{"scoreToAchive", 2},
                {"aiScore", 2},
                {"totalPlayersWhoCanQualify", 2},
                {"timeLimit", 90}}});
    useLobbySize(8);
    const Played p = play(std::string(kToKnockOutLobby) + "wait 25\n", 3, dir.file("d"));
    ASSERT_EQ(p.exitCode, 0) << p.output;
    std::vector<std::string> expected;
    for (int n = 1; n < 8; ++n) expected.push_back("POPULATING " + std::to_string(n) + " / 8");
    expected.push_back("STARTING!!!");
    // The hidden label is made with the layout's text before the scene gives it its size.
    std::vector<std::string> lobby = p.texts("populatingText");
    ASSERT_FALSE(lobby.empty());
    if (lobby.front() == "POPULATING 1 / 20") lobby.erase(lobby.begin());
    EXPECT_EQ(lobby, expected);
    EXPECT_FALSE(TextsOf(p.trace, "count_down_text").empty()) << "the first stage counts down";
}

TEST_F(KnockOutEndToEnd, TheLobbyCountsUpToTwentyThenTheFirstStageCountsDown) {
    const Played p = play(std::string(kToKnockOutLobby) + "wait 45\n", 3, dir.file("d"));
    ASSERT_EQ(p.exitCode, 0) << p.output;
    std::vector<std::string> expected;
    // Gives counts 1 to 19; the twentieth arrival shows STARTING!!! instead of a number, making 20
    // texts in all.
    for (int n = 1; n < 20; ++n) expected.push_back("POPULATING " + std::to_string(n) + " / 20");
    expected.push_back("STARTING!!!");
    const auto lobby = p.texts("populatingText");
    ASSERT_FALSE(lobby.empty());
    // The label is made with the first count; every later step is traced.
    EXPECT_EQ(lobby, expected);
    const auto steps = TextsOf(p.trace, "populatingText");
    // Begins with the gap between the second and third texts, as the first text comes with the
    // label itself and not from a timed step.
    for (size_t i = 2; i < steps.size(); ++i)
        EXPECT_LE(steps[i].second - steps[i - 1].second, 1.5 + 2 * kFrame) << steps[i].first;
    // Spans 18 steps, so at up to 1.5 s each it lasts about 27 s at most, which fits in the 45 s
    // wait.
    const double lobbySeconds = steps.back().second - steps[1].second;
    EXPECT_GT(lobbySeconds, 5) << "the count climbs visibly, not in a burst";

    const auto countdown = TextsOf(p.trace, "count_down_text");
    ASSERT_FALSE(countdown.empty());
    EXPECT_EQ(countdown[0].first, "3");
    // After the last lobby wait, the track slides for 300 frames and the first stage adds 1 s.
    EXPECT_GT(countdown[0].second, steps.back().second + 300 * kFrame);
    EXPECT_FALSE(p.where("analytics", "name", "multiplayer_mode_selected").empty());
}

TEST_F(KnockOutEndToEnd, AStillPlayerLosesAtTheCheckAfterTheQuotaFillsAndARestartReopensTheLobby) {
    const Played p =
        play(std::string(kToKnockOutLobby) + "wait 150\npress OnClickRestartOrDefeat\nwait 30\n", 1,
             dir.file("d"));
    ASSERT_EQ(p.exitCode, 0) << p.output;

    const auto defeats = p.where("analytics", "name", "defeat_in_multiplayer_s_0");
    ASSERT_EQ(defeats.size(), 1u);
    const int64_t end = defeats[0]["frame"];
    EXPECT_EQ(end % 30, 0) << "the end check runs on every 30th frame";
    // The qualified count that filled the quota is written by the same check that ends it.
    const json filled = p.firstText("totalPlayersQualifiedText", std::to_string(kFirstQuota));
    ASSERT_FALSE(filled.is_null());
    EXPECT_EQ(filled["frame"], end);
    EXPECT_EQ(p.where("sfx", "clip", 5).size(), 1u) << "the defeat sound";
    EXPECT_TRUE(p.where("analytics", "name", "victory_in_multiplayer").empty());
    EXPECT_TRUE(p.where("store", "key", "Total Coins").empty()) << "a defeat pays nothing";
    // The results say where the run ended, why, what the player scored and what it paid.
    for (const auto& [label, text] : std::vector<std::pair<std::string, std::string>>{
             {"resultsCaptionText", "OUT IN STAGE 1"},
             {"knockOutSummaryText", "Only the top " + std::to_string(kFirstQuota) + " go through"},
             {"resultsFreezesText", "FREEZES 0 / 2"},
             {"coinsEarnedText", "+0"}}) {
        ASSERT_FALSE(p.texts(label).empty()) << label;
        EXPECT_EQ(p.texts(label).back(), text) << label;
    }

    // The restart opens the lobby again, counting from 1.
    std::vector<std::string> after;
    for (const json& e : p.trace)
        if (e["ev"] == "text" && e["object"] == "populatingText" && e["frame"] > end)
            after.push_back(e["text"]);
    ASSERT_GE(after.size(), 3u);
    EXPECT_EQ(after[0], "POPULATING 1 / 20");
    EXPECT_EQ(after[1], "POPULATING 2 / 20");
    EXPECT_EQ(after[2], "POPULATING 3 / 20");
}

TEST_F(KnockOutEndToEnd, TheTransitionDropsTheCharactersThatDidNotQualifyOneEveryTwoSeconds) {
    const std::string data = dir.file("d");
    const testing::EnvironmentOverride content("ICETAG_ASSETS_DIR", assets.c_str());
    const auto steered = testing::PlaySteered(
        kToKnockOutLobby, 1, testing::KnockOutTutorialPlayed(dir.file("plan")),
        testing::ThrowAtTarget, [](Engine&) { return GameController::instance()->stageNo == 1; },
        300);
    ASSERT_TRUE(steered.done) << "the steering did not qualify in the first stage";
    const Played p = play(steered.script + "wait 60\n", 1, data);
    ASSERT_EQ(p.exitCode, 0) << p.output;

    // The last count written before the drops is the number that went through.
    std::vector<json> drops = p.where("sfx", "clip", 10);
    ASSERT_FALSE(drops.empty());
    int through = 0;
    for (const json& e : p.trace)
        if (e["ev"] == "text" && e["object"] == "totalPlayersQualifiedText" &&
            e["frame"] < drops[0]["frame"])
            through = std::stoi(e["text"].get<std::string>());
    EXPECT_GE(through, kFirstQuota);
    EXPECT_EQ(drops.size(), static_cast<size_t>(20 - through))
        << "every character but the qualified ones drops, once";
    for (size_t i = 1; i < drops.size(); ++i)
        EXPECT_NEAR(drops[i]["t"].get<double>() - drops[i - 1]["t"].get<double>(), 2, 2 * kFrame);

    // Then the second stage: its number, and one countdown after the track has slid.
    EXPECT_FALSE(p.firstText("stageNoText", "2").is_null());
    EXPECT_EQ(p.texts("count_down_text"),
              (std::vector<std::string>{"3", "2", "1", "GO", "3", "2", "1", "GO"}));
    const double secondThree = TextsOf(p.trace, "count_down_text")[4].second;
    EXPECT_GT(secondThree, drops.back()["t"].get<double>() + 2 + 300 * kFrame - kFrame);
}

// The end of each stage's play: the match music stops (or the run's result is logged on the
// frame before it does).
std::vector<json> stageEnds(const Played& p) {
    std::vector<json> out;
    bool playing = false;
    for (const json& e : p.trace) {
        if (e["ev"] == "text" && e["object"] == "count_down_text" && e["text"] == "GO")
            playing = true;
        const bool result =
            e["ev"] == "analytics" && (e["name"] == "victory_in_multiplayer" ||
                                       e["name"].get<std::string>().rfind("defeat_in_", 0) == 0);
        const bool musicStops =
            e["ev"] == "music" && e["action"] == "stop" && e["source"] == "bgm_audio";
        if (playing && (result || musicStops)) {
            out.push_back(e);
            playing = false;
        }
    }
    return out;
}

TEST_F(KnockOutEndToEnd, AStillPlayerGoesThroughEveryStageOnTheClockWhenTheQuotaTakesEveryone) {
    // Nobody reaches a score; every quota is the whole lobby, so each clock hands out every
    // place by rank, the standing player's too.
    const int clocks[] = {20, 15, 12};
    useStages(json::parse(R"([
        {"scoreToAchive": 99, "aiScore": 99, "totalPlayersWhoCanQualify": 20, "timeLimit": 20},
        {"scoreToAchive": 99, "aiScore": 99, "totalPlayersWhoCanQualify": 20, "timeLimit": 15},
        {"scoreToAchive": 99, "aiScore": 99, "totalPlayersWhoCanQualify": 20, "timeLimit": 12}])"));
    const Played p = play(std::string(kToKnockOutLobby) + "wait 200\n", 2, dir.file("d"));
    ASSERT_EQ(p.exitCode, 0) << p.output;

    const auto gos = TextsOf(p.trace, "count_down_text");
    std::vector<double> playFrom;
    for (const auto& [text, t] : gos)
        if (text == "GO") playFrom.push_back(t + 1);
    const std::vector<json> ends = stageEnds(p);
    ASSERT_EQ(playFrom.size(), 3u);
    ASSERT_EQ(ends.size(), 3u);
    for (size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE("stage " + std::to_string(k + 1));
        const double played = ends[k]["t"].get<double>() - playFrom[k];
        EXPECT_GE(played, clocks[k]);
        EXPECT_LE(played, clocks[k] + 0.5 + 2 * kFrame) << "the check after the clock ran out";
        // The clock is shown from its full time, and the count of the quota filled by rank is
        // written on the frame that ends the stage.
        const std::string full = "0:" + std::to_string(clocks[k]);
        EXPECT_FALSE(p.firstText("stageClockText", full).is_null()) << full;
        bool filled = false;
        for (const json& e : p.where("text", "object", "totalPlayersQualifiedText"))
            filled = filled || (e["text"] == "20" && e["frame"] == ends[k]["frame"]);
        EXPECT_TRUE(filled);
    }
    const std::vector<std::string> clockTexts = p.texts("stageClockText");
    EXPECT_EQ(std::count(clockTexts.begin(), clockTexts.end(), "0:00"), 1 + 3)
        << "made with 0:00, then run out in each stage";
    EXPECT_TRUE(p.where("sfx", "clip", 10).empty()) << "nobody drops";
    EXPECT_EQ(p.where("analytics", "name", "victory_in_multiplayer").size(), 1u);
    EXPECT_EQ(p.texts("gameOverText").back(), "CHAMPION!");
}

TEST_F(KnockOutEndToEnd, AStillPlayerIsOutByTheSameRuleNoLaterThanTheClock) {
    const Played p = play(std::string(kToKnockOutLobby) + "wait 140\n", 6, dir.file("d"));
    ASSERT_EQ(p.exitCode, 0) << p.output;
    const std::vector<json> ends = stageEnds(p);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0]["name"], "defeat_in_multiplayer_s_0");
    const json go = p.firstText("count_down_text", "GO");
    EXPECT_LE(ends[0]["t"].get<double>() - (go["t"].get<double>() + 1), 90 + 0.5 + 2 * kFrame);
    const json filled = p.firstText("totalPlayersQualifiedText", std::to_string(kFirstQuota));
    ASSERT_FALSE(filled.is_null());
    EXPECT_EQ(filled["frame"], ends[0]["frame"]);
}

// Through the first stage, the player need not wait for the others: the skip button (or its
// key) ends the stage at once, the places left go by rank, and the falling players and the
// second stage follow as they would have.
TEST_F(KnockOutEndToEnd, APlayerThroughSkipsStraightToTheFallingPlayersByButtonOrKey) {
    const testing::EnvironmentOverride content("ICETAG_ASSETS_DIR", assets.c_str());
    const auto steered = testing::PlaySteered(
        kToKnockOutLobby, 1, testing::KnockOutTutorialPlayed(dir.file("plan")),
        testing::ThrowAtTarget,
        [](Engine&) {
            const GameController* d = GameController::instance();
            return d->game_started && d->playerIceAttack->isQualified;
        },
        300);
    ASSERT_TRUE(steered.done) << "the steering did not qualify in the first stage";
    for (const char* skip : {"press OnClickSkipStage\n", "key Return\n"}) {
        SCOPED_TRACE(skip);
        // A moment for the button to come up and the player to see it.
        const Played p = play(steered.script + "frames 30\n" + skip + "wait 40\n", 1,
                              dir.file(std::string("d") + skip[0]));
        ASSERT_EQ(p.exitCode, 0) << p.output;
        const std::vector<json> ends = stageEnds(p);
        ASSERT_GE(ends.size(), 1u);
        EXPECT_EQ(ends[0]["frame"].get<int64_t>(), steered.doneFrame + 31)
            << "the stage ends on the frame of the skip";
        const json filled = p.firstText("totalPlayersQualifiedText", std::to_string(kFirstQuota));
        ASSERT_FALSE(filled.is_null());
        EXPECT_EQ(filled["frame"], ends[0]["frame"]);
        EXPECT_EQ(p.where("sfx", "clip", 10).size(), static_cast<size_t>(20 - kFirstQuota));
        EXPECT_FALSE(p.firstText("stageNoText", "2").is_null()) << "then the second stage";
    }
}

TEST_F(KnockOutEndToEnd, WinningTheThirdStagePaysTwoThousandOnce) {
    // One freeze takes the player through each stage; the AIs need more.
    useStages(json::parse(R"([
        {"scoreToAchive": 1, "aiScore": 3, "totalPlayersWhoCanQualify": 8, "timeLimit": 300},
        {"scoreToAchive": 1, "aiScore": 2, "totalPlayersWhoCanQualify": 5, "timeLimit": 300},
        {"scoreToAchive": 1, "aiScore": 2, "totalPlayersWhoCanQualify": 3, "timeLimit": 300}])"));
    withoutObstacles();
    const testing::EnvironmentOverride content("ICETAG_ASSETS_DIR", assets.c_str());
    testing::SteeredRun steered;
    uint64_t seed = 0;
    for (uint64_t s = 1; s <= 4 && !steered.done; ++s) {
        seed = s;
        steered = testing::PlaySteered(
            kToKnockOutLobby, s,
            testing::KnockOutTutorialPlayed(dir.file("plan" + std::to_string(s))),
            testing::ThrowAtTarget, [](Engine&) { return GameController::instance()->hasWon; },
            400);
    }
    ASSERT_TRUE(steered.done) << "the steering won no run of seeds 1 to 4";
    const Played p = play(steered.script + "wait 8\n", seed, dir.file("d"));
    ASSERT_EQ(p.exitCode, 0) << p.output;
    const auto file = testing::ReadAnalyticsFile(dir.file("d"));
    for (const char* name : {"multiplayer_mode_selected", "ice_attack", "victory_in_multiplayer"})
        EXPECT_NE(std::find(file.begin(), file.end(), name), file.end()) << name;

    EXPECT_EQ(p.where("analytics", "name", "victory_in_multiplayer").size(), 1u)
        << testing::Traced<std::string>(p.trace, "analytics", "name").back() << " seed " << seed;
    const auto coins = p.where("store", "key", "Total Coins");
    ASSERT_EQ(coins.size(), 1u);
    EXPECT_EQ(coins[0]["value"], 2000);
    EXPECT_EQ(p.where("sfx", "clip", 4).size(), 1u) << "the victory sound";
    // A won run is the title's and says how far it went.
    EXPECT_EQ(p.texts("gameOverText").back(), "CHAMPION!");
    EXPECT_EQ(p.texts("resultsCaptionText").back(), "ALL 3 STAGES PASSED");
    EXPECT_EQ(p.texts("coinsEarnedText").back(), "+2000");
    EXPECT_FALSE(p.firstText("stageNoText", "3").is_null());
}

}  // namespace
}  // namespace icetag
