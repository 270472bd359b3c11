#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/FixedStepClock.h"

namespace icetag {
namespace {

// Over a second of frames at a display's rate the game takes its 60 steps, spread as evenly
// as the frames allow.
TEST(FixedStepClock, ASecondAtAnyRateIsSixtySteps) {
    struct Case {
        int fps;
        int fewest, most;  // steps in one frame
    };
    for (const Case c :
         {Case{60, 1, 1}, Case{30, 2, 2}, Case{144, 0, 1}, Case{50, 1, 2}, Case{1, 15, 15}}) {
        FixedStepClock clock;
        int total = 0, fewest = 1000, most = 0;
        for (int frame = 0; frame < c.fps; ++frame) {
            const int steps = clock.stepsFor(1.0 / c.fps);
            total += steps;
            fewest = std::min(fewest, steps);
            most = std::max(most, steps);
        }
        // One frame a second is a stall every frame: only the cap is caught up.
        EXPECT_EQ(total, c.fps == 1 ? 15 : 60) << c.fps;
        EXPECT_EQ(fewest, c.fewest) << c.fps;
        EXPECT_EQ(most, c.most) << c.fps;
    }
}

// A slow frame is caught up in the next steps, up to a quarter of a second; of a longer
// stall the rest is dropped rather than owed.
TEST(FixedStepClock, AStallIsCaughtUpToTheCapAndTheRestDropped) {
    FixedStepClock clock;
    EXPECT_EQ(clock.stepsFor(0.2), 12);
    EXPECT_EQ(clock.droppedSeconds(), 0);
    EXPECT_EQ(clock.stepsFor(1.0), FixedStepClock::kMaxStepsPerFrame);
    EXPECT_NEAR(clock.droppedSeconds(), 0.75, 1e-9);
    EXPECT_EQ(clock.stepsFor(1.0 / 60), 1) << "the frame after the stall owes nothing more";
    for (const double nothing : {0.0, -1.0, std::nan("")}) EXPECT_EQ(clock.stepsFor(nothing), 0);
    EXPECT_EQ(clock.stepsFor(1.0 / 120), 0);
    EXPECT_NEAR(clock.intoNextStep(), 0.5, 1e-9);
    EXPECT_EQ(clock.stepsFor(1.0 / 120), 1);
}

}  // namespace
}  // namespace icetag
