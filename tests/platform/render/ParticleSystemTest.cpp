/*
 * Checks the life of particles from Play to their death, how they respond to time scale and object
 * scale, and that their randomness is repeatable. Effects come from burst, which leaves them idle,
 * so a test can still change settings before it calls Play. The burst itself appears inside Play,
 * while steady emission, movement and ageing need frames to run.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/render/ParticleSystem.h"
#include "support/FrameRun.h"

namespace icetag {
namespace {

using testing::kFrame;
using testing::RunFrames;

// Configured inside a build scope, as scene builders do, so OnEnable sees the settings.
ParticleSystem& burst(Engine& e, const char* name, int count) {
    Engine::BuildScope scope(e);
    GameObject& o = e.CreateObject(name);
    o.transform().setPosition({0, 2, 0});
    auto& p = o.addComponent<ParticleSystem>();
    // Nothing is emitted until Play, which lets each test finish its own settings first.
    p.playOnEnable = false;
    p.burstCount = count;
    p.lifetimeMin = 0.5f;
    p.lifetimeMax = 1.0f;
    return p;
}

TEST(ParticleSystem, BurstFallsUnderGravityAndDiesWithinItsLifetime) {
    Engine e;
    ParticleSystem& p = burst(e, "hit_effect", 40);
    p.spreadDegrees = 180;
    p.Play();
    ASSERT_EQ(p.particles().size(), 40u);
    EXPECT_TRUE(p.isPlaying());
    // Emission is over once the burst is out, but the system counts as playing while particles
    // live.
    EXPECT_FALSE(p.isEmitting());
    float meanVy = 0;
    for (const auto& q : p.particles()) meanVy += q.velocity.y;
    // The shortest life is 0.5 s, so all 40 are still alive after 0.25 s and both sums cover the
    // same particles.
    e.runFrame(0.25);
    float meanVyLater = 0;
    for (const auto& q : p.particles()) meanVyLater += q.velocity.y;
    EXPECT_NEAR((meanVyLater - meanVy) / 40, -9.81f * 0.25f, 0.05f);

    // The longest life is 1 s and 0.25 s of it has passed, so these frames must cover the
    // remaining 0.75 s.
    RunFrames(e, 50);
    EXPECT_TRUE(p.particles().empty());
    EXPECT_FALSE(p.isPlaying());
}

TEST(ParticleSystem, PausedTimeFreezesItAndEmissionStopsOnStop) {
    Engine e;
    ParticleSystem& p = burst(e, "confetii", 0);
    p.ratePerSecond = 120;
    p.lifetimeMin = p.lifetimeMax = 2;
    p.Play();
    e.runFrame(0.5);
    const std::size_t emitted = p.particles().size();
    // 120 per second for 0.5 s gives 60, and with lives of 2 s none has died yet.
    EXPECT_NEAR(static_cast<double>(emitted), 60, 1);
    e.time().setTimeScale(0);
    e.runFrame(0.5);
    EXPECT_EQ(p.particles().size(), emitted);
    e.time().setTimeScale(1);
    p.Stop();
    RunFrames(e, 150);
    EXPECT_TRUE(p.particles().empty());
}

TEST(ParticleSystem, ScalesWithItsObjectAndLeavesTheGameRandomSequenceAlone) {
    auto run = [](bool withEffect) {
        Engine e(7);
        if (withEffect) {
            ParticleSystem& p = burst(e, "freeze", 30);
            p.transform().setLocalScale(Vec3::one() * 0.5f);
            p.sizeMin = p.sizeMax = 0.2f;
            p.Play();
            // A size of 0.2 on an object scaled by 0.5 comes out as 0.1.
            for (const auto& q : p.particles()) EXPECT_NEAR(q.size, 0.1f, 1e-5f);
            e.runFrame(kFrame);
        }
        // Both engines start from seed 7, so the next draw differs if the effect took a number
        // from the game's sequence.
        return e.random().Range(0, 1000000);
    };
    EXPECT_EQ(run(true), run(false));
}

TEST(ParticleSystem, SameNameSameFrameGivesTheSameBurst) {
    auto positions = [] {
        Engine e;
        ParticleSystem& p = burst(e, "pickup", 10);
        p.Play();
        e.runFrame(0.1);
        std::vector<float> xs;
        for (const auto& q : p.particles()) xs.push_back(q.position.x);
        return xs;
    };
    // The floats are compared exactly, so the two runs must match bit for bit in order as well as
    // value.
    EXPECT_EQ(positions(), positions());
}

}  // namespace
}  // namespace icetag
