#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "content/ContentLoader.h"
#include "platform/storage/StoredSettings.h"
#include "support/EnvironmentOverride.h"
#include "support/FrameRun.h"
#include "support/RunGame.h"
#include "support/Steering.h"
#include "support/TempDir.h"
#include "support/TraceEvents.h"

namespace icetag {
namespace {

using nlohmann::json;
using testing::ReadTraceFile;
using testing::RunGame;
using testing::SteerClassicLevel;
using testing::TempDir;
using testing::TextsOf;
using testing::Traced;
using testing::TraceEvents;

// A seed whose naive chase wins level 12 of the first arena (a chase can wedge the player
// between frozen hiders for good).
constexpr uint64_t kSeed = 3;
using testing::kFrame;
constexpr const char* kToFirstArena = testing::kToFirstClassicArena;

// A run of the game binary on a scenario script, and its trace.
struct Played {
    // Stays -1 until a run has filled it in, so a default object cannot pass for a clean exit.
    int exitCode = -1;
    std::string output;
    TraceEvents trace;

    // Events come back as copies in trace order, which the checks on sequences of writes and
    // labels rely on.
    std::vector<json> ofKind(const std::string& kind) const {
        std::vector<json> out;
        for (const json& e : trace)
            if (e["ev"] == kind) out.push_back(e);
        return out;
    }
    // Label texts of one object, with the time each was shown.
    std::vector<std::pair<std::string, double>> textsOf(const std::string& object) const {
        return TextsOf(trace, object);
    }
    std::vector<std::string> analytics() const {
        return Traced<std::string>(trace, "analytics", "name");
    }
    // Lists every write of the key during the run, not just its final value, so a value counted
    // twice shows up as an extra entry. Values seeded by dataDir are written outside the run and
    // do not appear.
    std::vector<int> stored(const std::string& key) const {
        std::vector<int> out;
        for (const json& e : ofKind("store"))
            if (e["key"] == key) out.push_back(e["value"]);
        return out;
    }
    // What each write of "Total Coins" added: 500 for the victory, and 1 or 2000 for every coin
    // the player happened to run over on the way.
    std::vector<int> coinPayments() const {
        // Each write holds the new total, so the amount paid is its difference from the one
        // before. Totals of 1, 501 and 2501 give payments of 1, 500 and 2000, and only the 500 is
        // kept. Counting starts from 0, so the data directory must not be seeded with coins.
        std::vector<int> out;
        int before = 0;
        for (int total : stored("Total Coins")) {
            const int paid = total - before;
            if (paid != 1 && paid != 2000) out.push_back(paid);
            before = total;
        }
        return out;
    }
    std::vector<int> scenes() const { return Traced<int>(trace, "scene", "index"); }
    std::vector<float> timeScales() const { return Traced<float>(trace, "timescale", "value"); }
};

// The test framework builds a new fixture for each test, so names such as "d" and "plan" can recur
// from one test to the next.
class ClassicEndToEnd : public ::testing::Test {
  protected:
    // A data directory holding these stored values, as a device that has played before; with
    // none, a first install whose player has just played the classic tutorial.
    std::string dataDir(const std::string& name, std::vector<std::pair<const char*, int>> stored) {
        const std::string path = dir.file(name);
        StoredSettings settings(path);
        // An empty list does not mean empty storage: the tutorial flag is still set. A caller
        // passing its own values has to include that flag itself, as the veteran below does.
        if (stored.empty()) stored = {{"Classic Tut Played", 1}};
        for (const auto& [key, value] : stored) settings.SetInt(key, value);
        return path;
    }

    Played play(const std::string& script, const std::string& data) {
        // The counter is static, so it numbers runs across all tests in the process and two runs
        // never share a script or trace name.
        static int runs = 0;
        const std::string name = "run" + std::to_string(++runs);
        const std::string file = dir.write(name + ".txt", script);
        Played p;
        // Offline, as the steering plans: no interstitial holds game time.
        auto run = RunGame("--headless --offline --seed " + std::to_string(kSeed) + " --script " +
                           file + " --data-dir " + data + " --trace " + dir.file(name + ".jsonl"));
        p.exitCode = run.exitCode;
        p.output = run.output;
        p.trace = ReadTraceFile(dir.file(name + ".jsonl"));
        return p;
    }

    TempDir dir;
};

TEST_F(ClassicEndToEnd, TheCountdownShowsThreeTwoOneGoASecondEach) {
    const Played p = play(std::string(kToFirstArena) + "wait 6\n", dataDir("d", {}));
    ASSERT_EQ(p.exitCode, 0) << p.output;
    const auto texts = p.textsOf("count_down_text");
    ASSERT_EQ(texts.size(), 4u);
    const char* expected[] = {"3", "2", "1", "GO"};
    // Four labels leave three gaps to measure, so the first one is checked for its text alone. A
    // gap may be off by two frames.
    for (size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(texts[i].first, expected[i]);
        if (i > 0) {
            EXPECT_NEAR(texts[i].second - texts[i - 1].second, 1, 2 * kFrame) << i;
        }
    }
    EXPECT_EQ(p.analytics(), (std::vector<std::string>{"game_started", "classic_mode_selected"}));
}

TEST_F(ClassicEndToEnd, PauseHoldsTheCountdownUntilResumed) {
    // Pausing 1.5 s in lands halfway through the "2", so the label on screen at the pause is the
    // one whose stay gets longer.
    const Played p = play(std::string(kToFirstArena) +
                              "wait 1.5\npress OnClickPause\nwait 5\npress OnClickResume\nwait 4\n",
                          dataDir("d", {}));
    ASSERT_EQ(p.exitCode, 0) << p.output;
    const auto texts = p.textsOf("count_down_text");
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[1].first, "2");
    EXPECT_EQ(texts[2].first, "1");
    // "2" stays up for its second plus the five paused ones.
    EXPECT_NEAR(texts[2].second - texts[1].second, 6, 3 * kFrame);
    // The label after the paused one is back to a single second, so the pause is paid for once and
    // does not slow the rest of the count.
    EXPECT_NEAR(texts[3].second - texts[2].second, 1, 2 * kFrame);
    EXPECT_EQ(p.timeScales(), (std::vector<float>{0, 1}));
}

TEST_F(ClassicEndToEnd, LeavingAPausedMatchHomeReloadsTheMenuAtNormalSpeed) {
    const Played p = play(std::string(kToFirstArena) +
                              "wait 6\npress OnClickPause\nwait 1\npress OnClickHome\nwait 3\n"
                              "press OnClickSeek\n",
                          dataDir("d", {}));
    ASSERT_EQ(p.exitCode, 0) << p.output << "the start button came back on the reloaded menu";
    EXPECT_EQ(p.scenes(), (std::vector<int>{0, 1, 1}));
    EXPECT_EQ(p.analytics(), (std::vector<std::string>{"game_started", "classic_mode_selected",
                                                       "game_started", "classic_mode_selected"}));
    // The script never presses resume, so the 1 here comes from leaving the match; without it the
    // reloaded menu would stand still.
    EXPECT_EQ(p.timeScales(), (std::vector<float>{0, 1}));
}

TEST_F(ClassicEndToEnd, AVictoryPaysOnceCountsTheWinUnlocksAnItemAndGoesHome) {
    // A fresh install: the first classic victory leads home through the first-run step.
    const auto steered = SteerClassicLevel(kToFirstArena, kSeed, dataDir("plan", {}), 240);
    ASSERT_TRUE(steered.done) << "the steering did not win level 1; at most " << steered.mostFrozen
                              << " frozen";
    const std::string data = dataDir("d", {});
    const Played p = play(steered.script + "wait 6\npress OnLevelComplete\nwait 2\n", data);
    ASSERT_EQ(p.exitCode, 0) << p.output;
    EXPECT_EQ(testing::ReadAnalyticsFile(data), p.analytics()) << "every event reaches the file";

    std::vector<json> victories;
    for (const json& e : p.ofKind("analytics"))
        if (e["name"].get<std::string>().rfind("victory_in_classic_lvl_", 0) == 0)
            victories.push_back(e);
    ASSERT_EQ(victories.size(), 1u);
    EXPECT_EQ(victories[0]["name"], "victory_in_classic_lvl_1");
    EXPECT_EQ(victories[0]["frame"], steered.doneFrame) << "the replay matches the plan";

    EXPECT_EQ(p.coinPayments(), std::vector<int>{500});
    // The results label counted up to the new balance before the menu was reloaded.
    const double reload = Traced<double>(p.trace, "scene", "t").back();
    std::string coinLabel;
    for (const auto& [text, t] : p.textsOf("totalCoinsText"))
        if (t < reload) coinLabel = text;
    EXPECT_EQ(coinLabel, std::to_string(p.stored("Total Coins").back()));
    EXPECT_EQ(p.stored("User Victories"), std::vector<int>{1});
    EXPECT_EQ(p.stored("Glove 0"), std::vector<int>{1});
    EXPECT_EQ(p.stored("Customization"), std::vector<int>{1});
    EXPECT_EQ(p.stored("Levels"), std::vector<int>{2});
    EXPECT_EQ(p.stored("Classic Tut Played"), std::vector<int>{1});
    int victorySounds = 0;
    for (const json& e : p.ofKind("sfx")) victorySounds += e["clip"] == 4;
    EXPECT_EQ(victorySounds, 1);
    for (const auto& [text, t] : p.textsOf("gameOverText")) EXPECT_EQ(text, "VICTORY");

    EXPECT_EQ(p.scenes(), (std::vector<int>{0, 1, 1}));
    const auto names = p.analytics();
    EXPECT_EQ(std::count(names.begin(), names.end(), "game_started"), 2);
    EXPECT_EQ(names.back(), "game_started");
}

// A ladder of ten levels whose last level and first encore row hold a hider or two.
std::string ShortLadder(const TempDir& dir) {
    const std::string assets = dir.file("assets");
    std::filesystem::copy(DefaultAssetsDir(), assets, std::filesystem::copy_options::recursive);
    json table = {{"max_levels", 10}, {"encore_rows", 3}, {"levels", json::array()}};
    for (int hiders : {3, 3, 3, 3, 3, 3, 3, 2, 3, 1})
        table["levels"].push_back(
            {{"time_limit", 300}, {"time_limit_for_ai", 300}, {"no_of_AI", hiders}});
    std::ofstream(assets + "/tables/levels.json") << table.dump(2);
    return assets;
}

TEST_F(ClassicEndToEnd, WinningTheLastLevelLeadsOnThroughTheHardestRows) {
    const std::string assets = ShortLadder(dir);
    const testing::EnvironmentOverride content("ICETAG_ASSETS_DIR", assets.c_str());
    const std::vector<std::pair<const char*, int>> veteran = {
        {"Levels", 10}, {"Customization", 0}, {"Classic Tut Played", 1}, {"User Victories", 20}};
    const char* next = "wait 6\npress OnClickRestartOrDefeat\nwait 1\n";
    const auto last = SteerClassicLevel(kToFirstArena, kSeed, dataDir("plan", veteran), 300);
    ASSERT_TRUE(last.done) << "the steering did not win level 10";
    const auto encore = SteerClassicLevel(last.script + next + "press StageSelect 0\nwait 4.5\n",
                                          kSeed, dataDir("plan2", veteran), 300);
    ASSERT_TRUE(encore.done) << "the steering did not win level 11";
    const Played p = play(encore.script + next, dataDir("d", veteran));
    ASSERT_EQ(p.exitCode, 0) << p.output;

    const auto names = p.analytics();
    for (const char* victory : {"victory_in_classic_lvl_10", "victory_in_classic_lvl_11"})
        EXPECT_EQ(std::count(names.begin(), names.end(), victory), 1) << victory;
    EXPECT_EQ(p.coinPayments(), (std::vector<int>{500, 500}));
    EXPECT_TRUE(p.stored("Levels").empty()) << "the highest level of the table stays";
    EXPECT_EQ(p.stored("Encore Wins"), (std::vector<int>{1, 2}));
    EXPECT_EQ(p.stored("User Victories"), (std::vector<int>{21, 22}));

    // Level 10 plays its own row, level 11 the first of the three hardest; the arena list
    // tells where the player stands.
    std::vector<std::string> targets, ladder;
    for (const auto& [text, t] : p.textsOf("freeze_num")) targets.push_back(text);
    for (const auto& [text, t] : p.textsOf("ladderText")) ladder.push_back(text);
    EXPECT_EQ(targets, (std::vector<std::string>{"0", "1", "2"}));
    EXPECT_EQ(ladder, (std::vector<std::string>{"LEVEL 10 / 10", "LEVEL 11 - ENCORE",
                                                "LEVEL 12 - ENCORE"}));
    std::vector<std::string> countdown;
    for (const auto& [text, t] : p.textsOf("count_down_text")) countdown.push_back(text);
    EXPECT_EQ(std::count(countdown.begin(), countdown.end(), "GO"), 2);
    EXPECT_EQ(p.scenes(), (std::vector<int>{0, 1}));
}

}  // namespace
}  // namespace icetag
