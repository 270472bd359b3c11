#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/storage/StoredSettings.h"
#include "support/ClassicSteering.h"
#include "support/RunGame.h"
#include "support/TempDir.h"
#include "support/TraceEvents.h"

namespace icetag {
namespace {

using testing::ReadTraceFile;
using testing::RunGame;
using testing::SteerClassicLevel;
using testing::TempDir;
using testing::TextsOf;
using testing::Traced;

constexpr uint64_t kSeed = 5;

// A new player's first days, through the game binary: the first classic win sends the player
// home, the shop guides the equipping of the glove that win unlocked, and from then on the
// results offer PLAY AGAIN after a classic win.
TEST(FirstRunShopEndToEnd, TheFirstWinLeadsThroughTheShopAndPlayAgainComesBack) {
    TempDir dir;
    auto fresh = [&](const std::string& name) {
        StoredSettings settings(dir.file(name));
        return dir.file(name);
    };
    const auto first = SteerClassicLevel(testing::kToFirstClassicArena, kSeed, fresh("plan1"), 240);
    ASSERT_GE(first.victoryFrame, 0) << "level 1 not won; at most " << first.mostFrozen;

    // Home from the results, into the shop, equip the won glove; the step goes on after 2 s
    // and the main scene comes back; then the next classic level.
    const std::string shopVisit = first.script +
                                  "wait 6\npress OnLevelComplete\nwait 3\n"
                                  "press OnClickCharacterSelection\nwait 0.5\n"
                                  "press OnClickBuy\nwait 5\n"
                                  "press OnClickSeek\nframes 1\npress StageSelect 0\n";
    const auto second = SteerClassicLevel(shopVisit, kSeed, fresh("plan2"), 600);
    ASSERT_GE(second.victoryFrame, 0) << "level 2 not won; at most " << second.mostFrozen;

    // Fails with a script error unless PLAY AGAIN is up; it leads to the arena list.
    const std::string script = second.script +
                               "wait 6\npress OnClickRestartOrDefeat\nwait 1\n"
                               "press StageSelect 0\nwait 5\n";
    const std::string trace = dir.file("run.jsonl");
    const auto run = RunGame("--headless --seed " + std::to_string(kSeed) + " --script " +
                             dir.write("run.txt", script) + " --data-dir " + fresh("data") +
                             " --trace " + trace);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto events = ReadTraceFile(trace);

    auto stored = [&](const std::string& key) {
        std::vector<int> out;
        for (const auto& e : events)
            if (e["ev"] == "store" && e["key"] == key) out.push_back(e["value"]);
        return out;
    };
    EXPECT_EQ(stored("Glove 0"), std::vector<int>{1});
    EXPECT_EQ(stored("Current Glove"), std::vector<int>{0});
    EXPECT_EQ(stored("Customization"), (std::vector<int>{1, 0}));
    EXPECT_EQ(stored("Mul Tut"), std::vector<int>{1});
    EXPECT_EQ(stored("User Victories"), (std::vector<int>{1, 2}));
    EXPECT_EQ(Traced<int>(events, "scene", "index"), (std::vector<int>{0, 1, 1, 1}));

    const auto names = Traced<std::string>(events, "analytics", "name");
    const auto equipped = std::find(names.begin(), names.end(), "glove_equipped_0");
    ASSERT_NE(equipped, names.end());
    EXPECT_EQ(*(equipped - 1), "clicked_buy_item");
    EXPECT_EQ(std::count(names.begin(), names.end(), "victory_in_classic_lvl_1"), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), "victory_in_classic_lvl_2"), 1);
    // PLAY AGAIN went on to the next level: a third countdown.
    std::vector<std::string> countdown;
    for (const auto& [text, t] : TextsOf(events, "count_down_text")) countdown.push_back(text);
    EXPECT_EQ(std::count(countdown.begin(), countdown.end(), "GO"), 3);
}

}  // namespace
}  // namespace icetag
