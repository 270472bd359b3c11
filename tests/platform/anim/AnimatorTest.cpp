/*
 * Drives an Animator inside a real Engine and checks its named parameters and the foot events it
 * sends. The parameter tests call the setters and read the values back without running a frame.
 * The foot-event tests move a body, run frames, and read what a FootListener on the same object
 * has heard. Names travel as strings: the Animator takes an operation name and the listener's
 * operation table turns it into a method call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "support/FrameRun.h"

namespace icetag {
namespace {

using testing::kFrame;

// Records the foot events an animation sends it.
class FootListener : public Component {
  public:
    std::vector<std::string> heard;
    void PrintLeftFoot() { heard.push_back("left"); }
    void PrintRightFoot() { heard.push_back("right"); }
    const OperationTable& operations() const override {
        // Built on the first call and kept for the life of the program, since the caller gets a
        // reference to it.
        static const OperationTable table = [] {
            OperationTable t;
            t.add("PrintLeftFoot", &FootListener::PrintLeftFoot)
                .add("PrintRightFoot", &FootListener::PrintRightFoot);
            return t;
        }();
        return table;
    }
};

// Rising values are compared with >=, so a step that rounds to no change near the target is
// allowed, while passing 1 by the smallest amount fails.
TEST(Animator, DampedSetterApproachesTheTargetWithoutOvershoot) {
    Engine engine;
    auto& animator = engine.CreateObject("character").addComponent<Animator>();
    EXPECT_EQ(animator.GetFloat("VelocityZ"), 0);

    float previous = 0;
    std::vector<float> values;
    for (int i = 0; i < 60; ++i) {
        animator.SetFloat("VelocityZ", 1, 0.1f, static_cast<float>(kFrame));
        const float v = animator.GetFloat("VelocityZ");
        EXPECT_GE(v, previous);
        EXPECT_LE(v, 1);
        previous = v;
        values.push_back(v);
    }
    EXPECT_LT(values[0], 0.2f);
    EXPECT_GT(values[5], 0.3f);  // about a damping time in: well on the way
    EXPECT_NEAR(values.back(), 1, 1e-3);

    // A frame of no time changes nothing; an immediate set wins at once.
    animator.SetFloat("VelocityZ", -1, 0.1f, 0);
    // Exact equality is meant: with no time passed, the new target of -1 must not leak into the
    // value at all.
    EXPECT_EQ(animator.GetFloat("VelocityZ"), previous);
    animator.SetFloat("VelocityZ", -1);
    EXPECT_EQ(animator.GetFloat("VelocityZ"), -1);
}

TEST(Animator, KeepsFloatAndBoolParametersByName) {
    Engine engine;
    auto& animator = engine.CreateObject("character").addComponent<Animator>();
    animator.SetFloat("Taunt", 1);
    animator.SetFloat("Run", -1);
    animator.SetBool("Fall", true);
    EXPECT_EQ(animator.GetFloat("Taunt"), 1);
    EXPECT_EQ(animator.GetFloat("Run"), -1);
    EXPECT_TRUE(animator.GetBool("Fall"));
    // "Jump" was never set: an unknown bool reads as false, as an unknown float reads as 0.
    EXPECT_FALSE(animator.GetBool("Jump"));
    animator.SetBool("Fall", false);
    EXPECT_FALSE(animator.GetBool("Fall"));
}

// An engine with one walking body. The members are initialised in this order, and the references
// point at objects the engine made, so the engine has to come first.
struct Walker {
    Engine engine;
    GameObject& body = engine.CreateObject("walker");
    Animator& animator = body.addComponent<Animator>();
    FootListener& listener = body.addComponent<FootListener>();

    Walker() {
        // The numbers are fractions of a stride. With a stride of 2 the left foot falls 0.5 into
        // it and the right foot 1.5 into it.
        animator.locomotionEvents = {{0.25f, "PrintLeftFoot"}, {0.75f, "PrintRightFoot"}};
        animator.strideLength = 2;
        engine.runFrame(kFrame);
    }
    // Walks `distance` along x in `frames` equal steps.
    void walk(float distance, int frames) {
        for (int i = 0; i < frames; ++i) {
            body.transform().Translate({distance / static_cast<float>(frames), 0, 0});
            engine.runFrame(kFrame);
        }
    }
};

TEST(Animator, FootEventsFireAsTheCharacterCoversGround) {
    Walker w;
    w.walk(0.4f, 4);  // a fifth of a stride: no foot down yet
    EXPECT_TRUE(w.listener.heard.empty());
    w.walk(3.6f, 36);  // two strides in all
    // The walk totals 4.0, with feet due at 0.5, 1.5, 2.5 and 3.5. It ends well clear of the last
    // one, so rounding in the small steps cannot change the count.
    EXPECT_EQ(w.listener.heard, (std::vector<std::string>{"left", "right", "left", "right"}));

    // Standing, or moving only up and down, is no walking.
    w.engine.runFrame(kFrame);
    w.body.transform().Translate({0, 3, 0});
    w.engine.runFrame(kFrame);
    EXPECT_EQ(w.listener.heard.size(), 4u);
}

TEST(Animator, TeleportsAndASwitchedOffAnimatorFireNoEvents) {
    Walker w;
    // 25 units in a single frame is 12.5 strides, which would sound many feet if it were taken for
    // walking.
    w.walk(25, 1);  // a respawn
    EXPECT_TRUE(w.listener.heard.empty());

    w.animator.setEnabled(false);
    w.walk(4, 40);
    EXPECT_TRUE(w.listener.heard.empty());
    // Switched on again: the ground covered while off does not count.
    w.animator.setEnabled(true);
    w.engine.runFrame(kFrame);
    EXPECT_TRUE(w.listener.heard.empty());
    w.walk(1, 10);
    // One unit is half a stride, from 0 to 0.5, and passes the left foot at 0.25. Had the
    // respawn's 12.5 strides been counted, the walk would run from 0.5 to 1.0 and "right" would be
    // heard instead.
    EXPECT_EQ(w.listener.heard, (std::vector<std::string>{"left"}));
}

TEST(Animator, FireEventReachesEveryComponentWithThatOperation) {
    Walker w;
    auto& second = w.body.addComponent<FootListener>();
    w.animator.FireEvent("PrintRightFoot");
    // A name that no component offers is passed over quietly: nothing is thrown and neither
    // listener hears more.
    w.animator.FireEvent("NoSuchOperation");
    EXPECT_EQ(w.listener.heard, std::vector<std::string>{"right"});
    EXPECT_EQ(second.heard, std::vector<std::string>{"right"});
}

}  // namespace
}  // namespace icetag
