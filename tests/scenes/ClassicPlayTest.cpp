#include <gtest/gtest.h>

#include "combat/IceAttack.h"
#include "match/GameController.h"
#include "platform/core/Engine.h"
#include "platform/storage/StoredSettingsService.h"
#include "support/FrameRun.h"
#include "support/MainSceneBoot.h"
#include "support/Steering.h"
#include "support/TutorialPlayed.h"

namespace icetag {
namespace {

using testing::kFrame;
using testing::RunFramesUntil;

// Plays a classic level in an arena with a player who runs at the nearest hider that is not
// frozen, along the arena's paths; returns the seconds it took to win, or a negative number
// when the level was not won in time.
double secondsToWin(int arena, int level) {
    Engine engine(7);
    engine.service<StoredSettingsService>().SetInt("Levels", level);
    testing::ClassicTutorialPlayed(engine);
    testing::BootMainScene(engine);
    GameController& director = *GameController::instance();
    director.OnClickSeek();
    engine.runFrame(kFrame);
    director.StageSelect(arena);
    RunFramesUntil(
        engine, [&] { return director.game_started; }, 10);
    const double start = engine.time().time();
    engine.setInputFeeder([&engine](Input& input) {
        input.setStickOverride(testing::StickTowardsNearestHider(engine));
    });
    RunFramesUntil(
        engine, [&] { return director.newLevelComplete; }, 150);
    return director.newLevelComplete ? engine.time().time() - start : -1;
}

// Classic hiders carry no ice: a player standing among them for half a minute is never frozen
// by a ball, and no hider holds one.
TEST(ClassicPlay, HidersThrowNothing) {
    Engine engine(7);
    testing::ClassicTutorialPlayed(engine);
    testing::BootMainScene(engine);
    GameController& director = *GameController::instance();
    director.OnClickSeek();
    engine.runFrame(kFrame);
    director.StageSelect(0);
    RunFramesUntil(
        engine, [&] { return director.game_started; }, 10);
    bool playerFrozen = false;
    RunFramesUntil(
        engine,
        [&] {
            for (IceAttack* attack : engine.FindObjectsOfType<IceAttack>())
                playerFrozen = playerFrozen || (attack->isPlayer && attack->isFreezed);
            return false;
        },
        30);
    EXPECT_FALSE(playerFrozen);
    int hiders = 0;
    for (IceAttack* attack : engine.FindObjectsOfType<IceAttack>()) {
        if (attack->isPlayer) continue;
        ++hiders;
        EXPECT_EQ(attack->iceBallsLeft, 0);
    }
    EXPECT_GT(hiders, 0);
}

// Hiders are slower than the player: in every arena the first level falls to a player who
// simply runs at the nearest hider, and within a minute.
TEST(ClassicPlay, AChasingPlayerCatchesEveryHiderOfTheFirstLevel) {
    for (int arena = 0; arena < 6; ++arena) {
        const double seconds = secondsToWin(arena, 1);
        EXPECT_GT(seconds, 0) << "arena " << arena << " not won";
        EXPECT_LT(seconds, 60) << "arena " << arena;
    }
}

}  // namespace
}  // namespace icetag
