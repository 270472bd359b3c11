#include <gtest/gtest.h>

#include <string>

#include "meta/LadderProgressLine.h"
#include "meta/UnlockedItems.h"
#include "platform/core/Engine.h"
#include "platform/storage/StoredSettingsService.h"
#include "platform/ui/Text.h"

namespace icetag {
namespace {

TEST(LadderProgressLine, SaysTheLevelOfTheLadderTheWinsAndTheNextItem) {
    EXPECT_EQ(LadderProgressLine::LevelLine(7, 40), "LEVEL 7 / 40");
    EXPECT_EQ(LadderProgressLine::LevelLine(40, 40), "LEVEL 40 / 40");
    EXPECT_EQ(LadderProgressLine::LevelLine(43, 40), "LEVEL 43 - ENCORE");
    EXPECT_EQ(LadderProgressLine::WinsLine(0, 1, true), "0 WINS - NEW ITEM NEXT WIN");
    EXPECT_EQ(LadderProgressLine::WinsLine(1, 2, true), "1 WIN - NEW ITEM IN 2 WINS");
    EXPECT_EQ(LadderProgressLine::WinsLine(130, 1, false), "130 WINS");
}

TEST(LadderProgressLine, FollowsTheStoredProgressAsItChanges) {
    Engine engine;
    auto& store = engine.service<StoredSettingsService>();
    Text* level = nullptr;
    Text* wins = nullptr;
    {
        Engine::BuildScope scope(engine);
        GameObject& title = engine.CreateObject("stageSelectText");
        level = &engine.CreateObject("ladderText", &title).addComponent<Text>();
        wins = &engine.CreateObject("ladderWinsText", &title).addComponent<Text>();
        auto& unlocks = engine.CreateObject("unlocks").addComponent<UnlockedItems>();
        unlocks.winsPerUnlock = 3;
        auto& line = level->gameObject().addComponent<LadderProgressLine>();
        line.ladderText = level;
        line.ladderWinsText = wins;
        line.unlocks = &unlocks;
        line.levelCount = 40;
    }
    EXPECT_EQ(level->text(), "LEVEL 1 / 40") << "a fresh install";
    EXPECT_EQ(wins->text(), "0 WINS - NEW ITEM NEXT WIN");

    store.SetInt("Levels", 40);
    store.SetInt("Encore Wins", 2);
    store.SetInt("User Victories", 44);
    engine.runFrame(1.0 / 60);
    EXPECT_EQ(level->text(), "LEVEL 42 - ENCORE");
    EXPECT_EQ(wins->text(), "44 WINS - NEW ITEM IN 2 WINS");

    // The ladder of 64 steps is done at the 192nd win.
    store.SetInt("User Victories", 192);
    engine.runFrame(1.0 / 60);
    EXPECT_EQ(wins->text(), "192 WINS");
}

}  // namespace
}  // namespace icetag
