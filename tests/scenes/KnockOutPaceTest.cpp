#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "support/KnockOutRun.h"

namespace icetag {
namespace {

using testing::KnockOutRun;

// The stage table and the AI throwing are tuned so that a stage lasts half a minute to a minute
// and a half of play. Here the player stands still and is counted qualified as each stage
// begins, so that all three stages are reached and the AIs alone fill the quota. Single runs
// spread widely with the luck of the throws, so the typical (median) run is held to the range
// and every run must end within three minutes.
TEST(KnockOutPace, ATypicalStageEndsWithinThirtyToNinetySecondsOfPlay) {
    std::vector<double> seconds[3];
    for (uint64_t seed = 1; seed <= 5; ++seed) {
        const KnockOutRun run = KnockOutRun::Play(seed, true);
        ASSERT_EQ(run.stagesPlayed, 3) << "seed " << seed;
        for (size_t stage = 0; stage < 3; ++stage) {
            EXPECT_LE(run.playSeconds[stage], 180) << "stage " << stage << " seed " << seed;
            seconds[stage].push_back(run.playSeconds[stage]);
        }
    }
    for (size_t stage = 0; stage < 3; ++stage) {
        std::vector<double>& s = seconds[stage];
        std::nth_element(s.begin(), s.begin() + 2, s.end());
        EXPECT_GE(s[2], 30) << "stage " << stage;
        EXPECT_LE(s[2], 90) << "stage " << stage;
    }
}

}  // namespace
}  // namespace icetag
