/*
 * Spawns an effect through the manager in a bare engine, then steps frames by hand to check its
 * placement, its scale and how long it lives.
 */
#include <gtest/gtest.h>

#include "combat/VFXManager.h"
#include "platform/core/Engine.h"

namespace icetag {
namespace {

TEST(VFXManager, PlaysAHalfSizeEffectForTwoSecondsAndKeepsTheFirstInstance) {
    Engine engine;
    auto& first = engine.CreateObject("vfx").addComponent<VFXManager>();
    first.particle = [](Engine& e) -> GameObject& { return e.CreateObject("FreezeBurst"); };
    auto& second = engine.CreateObject("vfx2").addComponent<VFXManager>();
    EXPECT_EQ(VFXManager::instance(), &first);
    EXPECT_NE(VFXManager::instance(), &second);

    VFXManager::instance()->PlayParticle({1, 2, 3});
    GameObject* effect = engine.Find("FreezeBurst");
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->transform().position(), (Vec3{1, 2, 3}));
    EXPECT_EQ(effect->transform().localScale(), (Vec3{0.5f, 0.5f, 0.5f}));
    EXPECT_TRUE(effect->transform().rotation().approxEqual(Quat::identity()));
    Ref<GameObject> handle(effect);
    // 119 frames come to about 1.983 s, just short of two seconds, and two more to about 2.017 s,
    // so the effect may go on frame 120 or 121.
    for (int i = 0; i < 119; ++i) engine.runFrame(1.0 / 60);
    EXPECT_TRUE(handle);
    for (int i = 0; i < 2; ++i) engine.runFrame(1.0 / 60);
    EXPECT_FALSE(handle);
}

}  // namespace
}  // namespace icetag
