#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "support/KnockOutRun.h"
#include "support/Steering.h"

namespace icetag {
namespace {

using testing::KnockOutRun;

// The stage table and the AI throwing are tuned so that a stage lasts half a minute to a minute
// and a half of play. Here the player stands still and is counted qualified as each stage
// begins, so that all three stages are reached and the AIs alone fill the quota. Single runs
// spread widely with the luck of the throws (the third stage, with its rotator throwing AIs
// into the lava and its blinking gate, took 24 s to a little over 3 min over 30 seeds), so the
// typical run (the median of nine: five left it to the luck of one or two runs) is held to
// the range, and every run must end within four minutes.
TEST(KnockOutPace, ATypicalStageEndsWithinThirtyToNinetySecondsOfPlay) {
    std::vector<double> seconds[3];
    for (uint64_t seed = 1; seed <= 9; ++seed) {
        const KnockOutRun run = KnockOutRun::Play(seed, true);
        ASSERT_EQ(run.stagesPlayed, 3) << "seed " << seed;
        for (size_t stage = 0; stage < 3; ++stage) {
            EXPECT_LE(run.playSeconds[stage], 240) << "stage " << stage << " seed " << seed;
            seconds[stage].push_back(run.playSeconds[stage]);
        }
    }
    for (size_t stage = 0; stage < 3; ++stage) {
        std::vector<double>& s = seconds[stage];
        const auto median = s.begin() + static_cast<std::ptrdiff_t>(s.size() / 2);
        std::nth_element(s.begin(), median, s.end());
        EXPECT_GE(*median, 30) << "stage " << stage;
        EXPECT_LE(*median, 90) << "stage " << stage;
    }
}

// A player who walks up to a target and throws (the in-test steering, through the stick and
// the throw operation) goes through the first stage in some runs and not in others, and a
// typical first stage still takes half a minute to a minute and a half. Prints every run's
// stage lengths (-1: not reached) for the balance notes.
TEST(KnockOutPace, AThrowingPlayerGoesThroughTheFirstStageOftenButNotAlways) {
    int through = 0;
    std::vector<double> first;
    for (uint64_t seed = 1; seed <= 10; ++seed) {
        const KnockOutRun run = KnockOutRun::Play(seed, false, [](Engine& engine) {
            const testing::SteerMove move = testing::ThrowAtTarget(engine);
            engine.input().setStickOverride(move.stick);
            if (move.throwBall) GameController::instance()->playerIceAttack->OnClickDash();
        });
        ASSERT_GE(run.stagesPlayed, 1) << "seed " << seed;
        through += run.playerQualified[0];
        first.push_back(run.playSeconds[0]);
        std::printf("seed %2d: stage seconds %6.1f %6.1f %6.1f, qualified %d %d %d\n",
                    static_cast<int>(seed), run.playSeconds[0], run.playSeconds[1],
                    run.playSeconds[2], run.playerQualified[0], run.playerQualified[1],
                    run.playerQualified[2]);
    }
    EXPECT_GE(through, 3) << "the first stage is within reach";
    EXPECT_LE(through, 9) << "the first stage can be lost";
    std::nth_element(first.begin(), first.begin() + 5, first.end());
    EXPECT_GE(first[5], 30);
    EXPECT_LE(first[5], 90);
}

}  // namespace
}  // namespace icetag
