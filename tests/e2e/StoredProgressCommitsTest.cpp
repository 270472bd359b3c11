#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/GameRunner.h"
#include "meta/StoredProgress.h"
#include "platform/core/Engine.h"
#include "platform/storage/StoredSettings.h"
#include "platform/storage/StoredSettingsService.h"
#include "support/TempDir.h"

namespace icetag {
namespace {

using testing::TempDir;
using Commit = std::vector<std::pair<std::string, int>>;

bool isOwnershipKey(const std::string& key) {
    for (const ItemCategory& category : ItemCategory::all())
        if (key.rfind(category.ownershipPrefix, 0) == 0) return true;
    return false;
}

bool has(const Commit& commit, const std::string& key) {
    for (const auto& [k, v] : commit)
        if (k == key) return true;
    return false;
}

// The bot's tour (both tutorials, three classic levels, a purchase, a knock-out run) with every
// commit of the store recorded: the file as a game killed after any one of them leaves it.
TEST(StoredProgressCommits, AKillBetweenAnyTwoCommitsLeavesNoChangeHalfStored) {
    TempDir dir;
    AppOptions options;
    options.headless = true;
    options.seed = 3;
    options.autoplay = AutoplayMode::Tour;
    options.quiet = true;
    options.dataDir = dir.file("data");
    std::vector<Commit> commits;
    std::map<std::string, int> onDisk;
    {
        GameRunner runner(options);
        ASSERT_EQ(runner.prepare(), 0);
        runner.engine().service<StoredSettingsService>().settings().setCommitObserver(
            [&](const Commit& rows) { commits.push_back(rows); });
        ASSERT_EQ(runner.run(), 0);
    }
    int purchases = 0, rewards = 0, levels = 0;
    for (const Commit& commit : commits) {
        const int coinsBefore = onDisk["Total Coins"];
        for (const auto& [key, value] : commit) onDisk[key] = value;
        const bool pays = has(commit, "Total Coins");
        // An item comes with its price, or with the victory that unlocks it.
        for (const auto& [key, value] : commit)
            if (isOwnershipKey(key)) {
                EXPECT_TRUE(pays) << key << " stored without its coins";
                purchases += onDisk["Total Coins"] < coinsBefore;
            }
        if (has(commit, "Mul Tut Reward")) {
            EXPECT_TRUE(pays) << "the tutorial's paid mark without its reward";
            ++rewards;
        }
        if (has(commit, "Levels") || has(commit, "User Victories")) {
            EXPECT_TRUE(pays) << "a won level without its payout";
            levels += has(commit, "Levels");
        }
    }
    // The tour did what this test is about.
    EXPECT_GE(purchases, 1);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(levels, 3);

    // The last won level is stored although the bot left its results by HOME.
    StoredSettings reopened(options.dataDir);
    EXPECT_EQ(reopened.GetInt("Levels"), 4);
    for (const auto& [key, value] : onDisk) EXPECT_EQ(reopened.GetInt(key), value) << key;
}

}  // namespace
}  // namespace icetag
