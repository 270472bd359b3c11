#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/storage/StoredSettings.h"
#include "support/RunGame.h"
#include "support/Steering.h"
#include "support/TempDir.h"
#include "support/TraceEvents.h"

namespace icetag {
namespace {

using nlohmann::json;
using testing::PlaySteered;
using testing::ReadTraceFile;
using testing::ReadTutorialHints;
using testing::RunGame;
using testing::SteerClassicLevel;
using testing::TempDir;
using testing::TextsOf;
using testing::Traced;
using testing::TraceEvents;

constexpr uint64_t kSeed = 5;
constexpr int kKnockOutTutorial = 3;

class FirstRunShopEndToEnd : public ::testing::Test {
  protected:
    // A data directory holding these stored values.
    std::string dataDir(std::vector<std::pair<const char*, int>> stored) {
        const std::string path = dir.file("data" + std::to_string(++dirs_));
        StoredSettings settings(path);
        for (const auto& [key, value] : stored) settings.SetInt(key, value);
        return path;
    }

    // Runs the game binary on `script`; fails the test unless it ran to its end.
    TraceEvents play(const std::string& script, const std::string& data) {
        const std::string trace = dir.file("run.jsonl");
        const auto run =
            RunGame("--headless --offline --seed " + std::to_string(kSeed) + " --script " +
                    dir.write("run.txt", script) + " --data-dir " + data + " --trace " + trace);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        return ReadTraceFile(trace);
    }

    static std::vector<int> stored(const TraceEvents& events, const std::string& key) {
        std::vector<int> out;
        for (const json& e : events)
            if (e["ev"] == "store" && e["key"] == key) out.push_back(e["value"]);
        return out;
    }

    TempDir dir;

  private:
    int dirs_ = 0;
};

// A player past the classic tutorial: the first classic win sends the player home, the shop
// guides the equipping of the glove that win unlocked, the knock-out tutorial follows, and
// from then on the results offer PLAY AGAIN after a classic win.
TEST_F(FirstRunShopEndToEnd, TheFirstWinLeadsThroughTheShopAndPlayAgainComesBack) {
    const std::vector<std::pair<const char*, int>> device = {{"Classic Tut Played", 1}};
    const auto first =
        SteerClassicLevel(testing::kToFirstClassicArena, kSeed, dataDir(device), 240);
    ASSERT_TRUE(first.done) << "level 1 not won; at most " << first.mostFrozen;

    // Home from the results, into the shop, equip the won glove; 2 s later the knock-out
    // tutorial opens, and it is played to its end.
    const std::string shopVisit = first.script +
                                  "wait 6\npress OnLevelComplete\nwait 3\n"
                                  "press OnClickCharacterSelection\nwait 0.5\npress OnClickBuy\n";
    bool inTutorial = false;
    const auto tutorial = PlaySteered(
        shopVisit, kSeed, dataDir(device), ReadTutorialHints(),
        [&](Engine& engine) {
            if (engine.currentScene() == kKnockOutTutorial) inTutorial = true;
            return inTutorial && engine.currentScene() == 1;
        },
        600);
    ASSERT_TRUE(tutorial.done) << "the knock-out tutorial was not played to its end";

    const auto second = SteerClassicLevel(
        tutorial.script + "wait 3\npress OnClickSeek\nframes 1\npress StageSelect 0\n", kSeed,
        dataDir(device), 900);
    ASSERT_TRUE(second.done) << "level 2 not won; at most " << second.mostFrozen;

    // The press fails the run unless PLAY AGAIN is up; it leads to the arena list.
    const TraceEvents events = play(second.script +
                                        "wait 6\npress OnClickRestartOrDefeat\nwait 1\n"
                                        "press StageSelect 0\nwait 5\n",
                                    dataDir(device));
    EXPECT_EQ(stored(events, "Glove 0"), std::vector<int>{1});
    EXPECT_EQ(stored(events, "Current Glove"), std::vector<int>{0});
    EXPECT_EQ(stored(events, "Customization"), (std::vector<int>{1, 0}));
    EXPECT_EQ(stored(events, "Mul Tut"), std::vector<int>{1});
    EXPECT_EQ(stored(events, "User Victories"), (std::vector<int>{1, 2}));
    EXPECT_EQ(Traced<int>(events, "scene", "index"), (std::vector<int>{0, 1, 1, 3, 1}));

    const auto names = Traced<std::string>(events, "analytics", "name");
    const auto equipped = std::find(names.begin(), names.end(), "glove_equipped_0");
    ASSERT_NE(equipped, names.end());
    EXPECT_EQ(*(equipped - 1), "clicked_buy_item");
    EXPECT_EQ(std::count(names.begin(), names.end(), "victory_in_classic_lvl_1"), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), "victory_in_classic_lvl_2"), 1);
    std::vector<std::string> countdown;
    for (const auto& [text, t] : TextsOf(events, "count_down_text")) countdown.push_back(text);
    EXPECT_EQ(std::count(countdown.begin(), countdown.end(), "GO"), 3) << "no third level";
}

// Back from the knock-out tutorial, the shop's hat step: the hat tab, the hat arrow, a hat
// bought and put on, and the shop goes straight into knock-out match-making.
TEST_F(FirstRunShopEndToEnd, TheHatStepLeadsStraightIntoAKnockOutMatch) {
    const TraceEvents events = play(
        "wait 5\npress OnClickCharacterSelection\nwait 0.5\n"
        "press OnClickHat\npress OnClickHatArrow\npress OnClickBuy\npress OnClickBuy\nwait 8\n",
        dataDir({{"Classic Tut Played", 1},
                 {"Customization", 0},
                 {"Mul Tut", 1},
                 {"Total Coins", 5000},
                 {"First Play", 1}}));
    EXPECT_EQ(stored(events, "Hats 1"), std::vector<int>{1});
    EXPECT_EQ(stored(events, "Current Hat"), std::vector<int>{1});
    EXPECT_EQ(stored(events, "Mul Tut"), std::vector<int>{0});
    EXPECT_EQ(stored(events, "Total Coins"), std::vector<int>{5000 - 1050}) << "hat 1's price";
    const auto names = Traced<std::string>(events, "analytics", "name");
    EXPECT_NE(std::find(names.begin(), names.end(), "multiplayer_mode_selected"), names.end());
    const auto lobby = TextsOf(events, "populatingText");
    ASSERT_FALSE(lobby.empty()) << "no match-making";
    EXPECT_EQ(lobby.back().first.rfind("POPULATING ", 0), 0u) << lobby.back().first;
    EXPECT_EQ(Traced<int>(events, "scene", "index"), (std::vector<int>{0, 1}));
}

}  // namespace
}  // namespace icetag
