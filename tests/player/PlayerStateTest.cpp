#include <gtest/gtest.h>

#include "rules/EnvironmentSpawnAndWayPoints.h"
#include "platform/physics/Collision.h"
#include "player/PlayerController.h"
#include "player/PlayerRespawn.h"
#include "support/PlayerArenaFixture.h"

namespace icetag {
namespace {

using testing::PlayerArena;

TEST(PlayerManager, ASecondLiveInstanceDoesNotReplaceTheFirst) {
    PlayerArena arena;
    ASSERT_EQ(PlayerManager::instance(), arena.player.state);

    auto& second = arena.engine.CreateObject("second").addComponent<PlayerManager>();
    EXPECT_EQ(PlayerManager::instance(), arena.player.state);

    // Once the first is gone, the next one to be enabled takes over.
    arena.engine.DestroyImmediate(*arena.player.root);
    // The second manager does not move up by itself; the instance stays null until some manager is
    // enabled again.
    EXPECT_EQ(PlayerManager::instance(), nullptr);
    second.setEnabled(false);
    second.setEnabled(true);
    EXPECT_EQ(PlayerManager::instance(), &second);
}

TEST(PlayerManager, PrintsFootprintsOnlyWhileFootStepsIsSet) {
    PlayerArena arena;
    // Enough memory for every step to print, which leaves foot_steps as the only thing deciding
    // the outcome.
    arena.setMemoryMb(4096);
    arena.player.state->PrintLeftFoot();
    arena.player.state->PrintRightFoot();
    EXPECT_TRUE(arena.footprints().empty());

    arena.player.state->foot_steps = true;
    arena.player.state->PrintLeftFoot();
    auto prints = arena.footprints();
    ASSERT_EQ(prints.size(), 1u);
    EXPECT_EQ(prints[0]->transform().position(), arena.player.leftFoot->transform().position());
    arena.player.state->PrintRightFoot();
    prints = arena.footprints();
    ASSERT_EQ(prints.size(), 2u);
    EXPECT_EQ(prints[1]->transform().position(), arena.player.rightFoot->transform().position());
}

TEST(FootPrintDetector, PrintsByTheDevicesMemoryClass) {
    struct Case {
        int memoryMb;
        int minPrinted, maxPrinted;  // of 200 steps
    };
    // Tests both sides of each threshold: below 1100 MB nothing prints, from 1100 to 2199 about
    // half the steps do, and from 2200 all of them. The range 70 to 130 is centred on 100 of 200.
    const Case cases[] = {
        {512, 0, 0},     {1099, 0, 0},     {1100, 70, 130},
        {2199, 70, 130}, {2200, 200, 200}, {8192, 200, 200},
    };
    for (const Case& c : cases) {
        PlayerArena arena;
        arena.setMemoryMb(c.memoryMb);
        // No frames run between steps, so no print reaches the end of its two-second life before
        // the count.
        for (int i = 0; i < 200; ++i) arena.player.leftFoot->FootStep();
        const int printed = static_cast<int>(arena.footprints().size());
        EXPECT_GE(printed, c.minPrinted) << c.memoryMb << " MB";
        EXPECT_LE(printed, c.maxPrinted) << c.memoryMb << " MB";
    }
}

TEST(FootPrintDetector, PrintLiesFlatWithTheAnchorsYawAndGoesAfterTwoSeconds) {
    PlayerArena arena;
    arena.setMemoryMb(2200);
    Transform& anchor = arena.player.leftFoot->transform();
    // Only the yaw of 70 may reach the print; copying the pitch of 35 as well would tilt it out of
    // the ground.
    anchor.setEulerAngles({35, 70, 0});  // the foot pitched forward mid-stride
    arena.player.leftFoot->FootStep();

    auto prints = arena.footprints();
    ASSERT_EQ(prints.size(), 1u);
    const Transform& print = prints[0]->transform();
    const Vec3 angles = print.eulerAngles();
    EXPECT_NEAR(angles.x, 0, 1e-3);
    EXPECT_NEAR(angles.y, 70, 1e-3);
    EXPECT_NEAR(angles.z, 0, 1e-3);
    // Narrowed to 0.17 across the ground; the template's own height stays.
    EXPECT_EQ(print.localScale(), (Vec3{0.17f, 1.3f, 0.17f}));
    // With no parent, the print stays where it was made when the foot moves on.
    EXPECT_EQ(prints[0]->parent(), nullptr);

    // The handle turns false once the object is destroyed, whereas the raw pointer must not be
    // used after that. The checks at 1.95 s and about 2.05 s bracket the two-second lifetime.
    Ref<GameObject> handle(prints[0]);
    arena.runSeconds(1.95);
    EXPECT_TRUE(handle);
    arena.runSeconds(0.1);
    EXPECT_FALSE(handle);
}

// An arena record with both spawn points, registered as the director's current arena.
EnvironmentSpawnAndWayPoints& currentArena(PlayerArena& arena, Vec3 playerSpawn, Vec3 aiSpawn) {
    Engine& e = arena.engine;
    auto& record = e.CreateObject("arena").addComponent<EnvironmentSpawnAndWayPoints>();
    GameObject& p = e.CreateObject("playerSpawnPoint");
    p.transform().setPosition(playerSpawn);
    record.playerSpawnPoint = p;
    GameObject& a = e.CreateObject("spawn0");
    a.transform().setPosition(aiSpawn);
    record.spawn_points = {a, e.CreateObject("spawn1")};
    // The current arena sits at index 1 behind an empty record, so code that took the first entry
    // instead of spawnLevelIndex would fail. The AI's destination comes first in spawn_points for
    // the same kind of check.
    arena.director->envLevels = {
        e.CreateObject("unused").addComponent<EnvironmentSpawnAndWayPoints>(), record};
    arena.director->spawnLevelIndex = 1;
    return record;
}

TEST(PlayerRespawn, PutsAFallingPlayerBackAtTheArenasPlayerSpawnPoint) {
    PlayerArena arena(PlayerArena::Options{.playerAt = {10, 3, 0}});
    currentArena(arena, {-5, 0, 5}, {8, 0, 8});
    GameObject& surface = arena.engine.CreateObject("respawn_player");
    surface.transform().setPosition({10, 1, 0});
    // At 0.4 high and centred on y 1, the plate's top is at 1.2, so a player starting at y 3 falls
    // onto it.
    surface.addComponent<BoxCollider>().setSize({3, 0.4f, 3});
    surface.addComponent<PlayerRespawn>();

    ASSERT_TRUE(
        arena.runUntil([&] { return arena.player.root->transform().position().x < 0; }, 2.0));
    const Vec3 at = arena.player.root->transform().position();
    EXPECT_NEAR(at.x, -5, 0.05);
    EXPECT_NEAR(at.z, 5, 0.05);
    EXPECT_EQ(arena.sfxClips(), std::vector<int>{SoundManager::Sfx::Respawn});
}

TEST(PlayerRespawn, MovesAnAiToTheFirstSpawnPointWithItsAgentOnAgain) {
    PlayerArena arena;
    currentArena(arena, {-5, 0, 5}, {8, 0, 8});
    PlayerArena::Hider h = arena.addHider("ai", {3, 0, 3});
    arena.runFrames(2);
    auto& respawn = arena.engine.CreateObject("respawn_ai").addComponent<PlayerRespawn>();

    // Only the collider is filled in; the handler finds the body's root from it.
    Collision touch;
    touch.collider = h.root->getComponent<SphereCollider>();
    respawn.OnCollisionEnter(touch);
    EXPECT_EQ(h.root->transform().position(), (Vec3{8, 0, 8}));
    EXPECT_TRUE(h.agent->enabled());
    // More frames with the agent on again show that it accepts the new place and does not pull the
    // body back to where it was.
    arena.runFrames(5);
    const Vec3 at = h.root->transform().position();
    EXPECT_NEAR(at.x, 8, 0.05);
    EXPECT_NEAR(at.z, 8, 0.05);
    // The respawn sound belongs to the player alone; moving an AI is silent.
    EXPECT_TRUE(arena.sfxClips().empty());
}

TEST(PlayerRespawn, IgnoresABodyWhoseRootIsNeitherPlayerNorAi) {
    PlayerArena arena;
    currentArena(arena, {-5, 0, 5}, {8, 0, 8});
    GameObject& crate = arena.engine.CreateObject("crate");
    crate.transform().setPosition({4, 2, 4});
    GameObject& part = arena.engine.CreateObject("part", &crate);
    part.setTag("Player");  // its own tag says player; its root's does not
    auto& collider = part.addComponent<SphereCollider>();
    auto& respawn = arena.engine.CreateObject("respawn").addComponent<PlayerRespawn>();

    Collision touch;
    touch.collider = collider;
    // The tag is looked up on the root, so neither the crate nor the sound list may change,
    // although a current arena is available.
    respawn.OnCollisionEnter(touch);
    EXPECT_EQ(crate.transform().position(), (Vec3{4, 2, 4}));
    EXPECT_TRUE(arena.sfxClips().empty());
}

TEST(PlayerController, RollsItsBodyWithTheKeyboardAxes) {
    Engine engine;
    GameObject& ball = engine.CreateObject("ball");
    auto& body = ball.addComponent<Rigidbody>();
    // Without gravity or a floor, only the controller's own push can change the spin.
    body.setUseGravity(false);
    ball.addComponent<SphereCollider>();
    ball.addComponent<PlayerController>().Speed = 60;

    // The horizontal axis spins the body about x and the vertical axis about z, each with the sign
    // of the input.
    engine.input().setKeyboardAxes(1, 0);
    for (int i = 0; i < 20; ++i) engine.runFrame(1.0 / 60);
    EXPECT_GT(body.angularVelocity().x, 0.1f);
    EXPECT_NEAR(body.angularVelocity().z, 0, 1e-4);

    // The on-screen stick does not steer it.
    engine.input().setKeyboardAxes(0, 0);
    engine.input().setStickOverride({0, 1});
    // Compared with the spin before the stick is applied, because the body may already be turning.
    const float before = body.angularVelocity().z;
    for (int i = 0; i < 20; ++i) engine.runFrame(1.0 / 60);
    EXPECT_NEAR(body.angularVelocity().z, before, 1e-3);

    // The stick is still held at +1 here, so a clearly negative spin also shows that only the
    // keyboard axis is read.
    engine.input().setKeyboardAxes(0, -1);
    for (int i = 0; i < 20; ++i) engine.runFrame(1.0 / 60);
    EXPECT_LT(body.angularVelocity().z, -0.1f);
}

}  // namespace
}  // namespace icetag
