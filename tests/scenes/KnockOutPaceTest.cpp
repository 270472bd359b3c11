#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "support/KnockOutRun.h"
#include "support/Steering.h"

namespace icetag {
namespace {

using testing::KnockOutRun;

// How many seeds the pace is measured over: 9, or ICETAG_PACE_SEEDS for the balance notes.
uint64_t paceSeeds() {
    const char* seeds = std::getenv("ICETAG_PACE_SEEDS");
    const int n = seeds ? std::atoi(seeds) : 0;
    return n > 0 ? static_cast<uint64_t>(n) : 9;
}

double median(std::vector<double> values) {
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// The stage table, the AI throwing and the stage clocks are tuned so that a stage lasts half a
// minute to a minute and a half of play. Here the player stands still and is counted
// qualified as each stage begins, so that all three stages are reached and the AIs alone fill
// the quota. Single runs spread widely with the luck of the throws, so the typical run (the
// median) is held to the range; every stage ends by its clock, at the check after it runs
// out. Prints every run's stage lengths, with "c" where the clock ended the stage.
TEST(KnockOutPace, ATypicalStageLastsThirtyToNinetySecondsAndEveryOneEndsByItsClock) {
    std::vector<double> seconds[3];
    int onTheClock[3] = {};
    for (uint64_t seed = 1; seed <= paceSeeds(); ++seed) {
        const KnockOutRun run = KnockOutRun::Play(seed, true);
        ASSERT_EQ(run.stagesPlayed, 3) << "seed " << seed;
        std::printf("seed %2d:", static_cast<int>(seed));
        for (size_t stage = 0; stage < 3; ++stage) {
            EXPECT_GT(run.timeLimit[stage], 0);
            // The end check comes on every 30th frame.
            EXPECT_LE(run.playSeconds[stage], run.timeLimit[stage] + 0.5 + testing::kFrame)
                << "stage " << stage << " seed " << seed;
            seconds[stage].push_back(run.playSeconds[stage]);
            onTheClock[stage] += run.clockRanOut[stage];
            std::printf(" %6.1f%s", run.playSeconds[stage], run.clockRanOut[stage] ? "c" : " ");
        }
        std::printf("\n");
    }
    for (size_t stage = 0; stage < 3; ++stage) {
        const double typical = median(seconds[stage]);
        std::printf("stage %d: median %.1f s, longest %.1f s, %d of %d on the clock\n",
                    static_cast<int>(stage) + 1, typical,
                    *std::max_element(seconds[stage].begin(), seconds[stage].end()),
                    onTheClock[stage], static_cast<int>(seconds[stage].size()));
        EXPECT_GE(typical, 30) << "stage " << stage;
        EXPECT_LE(typical, 90) << "stage " << stage;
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
    EXPECT_GE(median(first), 30);
    EXPECT_LE(median(first), 90);
}

}  // namespace
}  // namespace icetag
