#include <gtest/gtest.h>

#include "combat/IceAttack.h"
#include "match/EnvironmentSpawnAndWayPoints.h"
#include "match/GameController.h"
#include "platform/core/Engine.h"
#include "support/FrameRun.h"
#include "support/MainSceneBoot.h"

namespace icetag {
namespace {

// Seconds a knock-out stage takes until its quota has qualified, with `characters` taking part
// (the player among them, standing still) in the stage's arena and every AI armed from the
// start; negative when it does not end within five minutes.
double stageSeconds(int stage, int characters, uint64_t seed) {
    Engine engine(seed);
    testing::BootMainScene(engine);
    GameController& d = *GameController::instance();
    d.game_state = GameController::GameState::KnockOut;
    d.stageNo = stage;
    d.spawnLevelIndex = stage;
    d.SpawnLevel(stage);
    for (int i = 1; i < characters; ++i) {
        const auto& spawns = d.spawn_points;
        const Vec3 at = spawns[static_cast<size_t>(i) % spawns.size()]->transform().position();
        GameObject& ai = engine.Instantiate(d.enemies[static_cast<size_t>(i) % d.enemies.size()],
                                            at, Quat::identity());
        // As if it had already collected an ice pickup: one ball arms an AI for good.
        ai.getComponent<IceAttack>()->iceBallsLeft = 1;
    }
    d.totalPlayersQualified = 0;
    d.game_started = true;
    const int quota = d.stage[static_cast<size_t>(stage)].totalPlayersWhoCanQualify;
    const auto ended = [&] { return d.totalPlayersQualified >= quota; };
    const double start = engine.time().time();
    testing::RunFramesUntil(engine, ended, 300);
    return ended() ? engine.time().time() - start : -1;
}

// The stage table is tuned so that each stage lasts about half a minute to a minute and a half.
// Here every AI throws from the first second and the player never does; in play the AIs arm
// themselves at the pickups one pair at a time, which leaves the stages room to run longer.
// The characters entering a stage are as many as the last stage's quota.
TEST(KnockOutPace, EachStageEndsWithinAboutThirtyToNinetySeconds) {
    const int entering[3] = {20, 10, 6};
    for (int stage = 0; stage < 3; ++stage)
        for (uint64_t seed : {3u, 42u}) {
            const double seconds = stageSeconds(stage, entering[stage], seed);
            EXPECT_GE(seconds, 20) << "stage " << stage << " seed " << seed;
            EXPECT_LE(seconds, 100) << "stage " << stage << " seed " << seed;
        }
}

}  // namespace
}  // namespace icetag
