#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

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
         {Case{60, 1, 1}, Case{30, 2, 2}, Case{144, 0, 1}, Case{50, 1, 2}, Case{1, 60, 60}}) {
        FixedStepClock clock(c.fps);
        int total = 0, fewest = 1000, most = 0;
        for (int frame = 0; frame < c.fps; ++frame) {
            const int steps = clock.stepsFor(1.0 / c.fps);
            total += steps;
            fewest = std::min(fewest, steps);
            most = std::max(most, steps);
        }
        EXPECT_EQ(total, 60) << c.fps;
        EXPECT_EQ(fewest, c.fewest) << c.fps;
        EXPECT_EQ(most, c.most) << c.fps;
        EXPECT_EQ(clock.droppedSeconds(), 0) << c.fps;
    }
}

// A frame slower than the display's rate is caught up in its steps, up to a quarter of a
// second more than its own; of a longer stall the rest is dropped rather than owed.
TEST(FixedStepClock, AStallIsCaughtUpToTheCapAndTheRestDropped) {
    FixedStepClock clock(60);
    EXPECT_EQ(clock.maxStepsPerFrame(), 16);
    EXPECT_EQ(FixedStepClock(30).maxStepsPerFrame(), 17);
    EXPECT_EQ(FixedStepClock(144).maxStepsPerFrame(), 16);
    EXPECT_EQ(clock.stepsFor(0.2), 12);
    EXPECT_EQ(clock.droppedSeconds(), 0);
    EXPECT_EQ(clock.stepsFor(1.0), 16);
    EXPECT_NEAR(clock.droppedSeconds(), 44.0 / 60, 1e-9);
    EXPECT_EQ(clock.stepsFor(1.0 / 60), 1) << "the frame after the stall owes nothing more";
    for (const double nothing : {0.0, -1.0, std::nan("")}) EXPECT_EQ(clock.stepsFor(nothing), 0);
    EXPECT_EQ(clock.stepsFor(1.0 / 120), 0);
    EXPECT_NEAR(clock.intoNextStep(), 0.5, 1e-9);
    EXPECT_EQ(clock.stepsFor(1.0 / 120), 1);
}

}  // namespace
}  // namespace icetag
