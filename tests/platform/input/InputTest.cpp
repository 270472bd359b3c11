#include <gtest/gtest.h>

#include "platform/input/Input.h"

namespace icetag {
namespace {

std::vector<TouchPhase> phases(const Input& input) {
    std::vector<TouchPhase> out;
    for (int i = 0; i < input.touchCount(); ++i) out.push_back(input.GetTouch(i).phase);
    return out;
}

// After a slow frame the events of a whole tap arrive before one step: the step still sees
// the finger go down, and the next one sees it lift.
TEST(Input, ATapThatCameAndWentBetweenTwoStepsBeginsInTheFirst) {
    Input input;
    input.beginFrame();
    input.addTouch({7, {100, 100}});
    input.endTouch(7);
    input.pressMouse();
    input.releaseMouse();
    EXPECT_EQ(phases(input), std::vector<TouchPhase>{TouchPhase::Began});
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_FALSE(input.GetMouseButton(0));

    input.beginFrame();
    EXPECT_EQ(phases(input), std::vector<TouchPhase>{TouchPhase::Ended});
    EXPECT_FALSE(input.GetMouseButtonDown(0));
    input.beginFrame();
    EXPECT_EQ(input.touchCount(), 0);
}

TEST(Input, AHeldTouchEndsInTheStepItIsLifted) {
    Input input;
    input.addTouch({1, {10, 10}});
    input.addTouch({2, {20, 20}});
    input.beginFrame();
    input.endTouch(1);
    EXPECT_EQ(phases(input), (std::vector<TouchPhase>{TouchPhase::Ended, TouchPhase::Stationary}));
    input.beginFrame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).fingerId, 2);
}

}  // namespace
}  // namespace icetag
