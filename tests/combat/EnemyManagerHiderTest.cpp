/*
 * Follows hiders as the player's touch freezes them, fellow hiders thaw them and mud slows them.
 * In the freezing and rescue scenes the player is placed by hand, and creep supplies the movement
 * that a touch needs. FrozenHider runs that sequence once, so rescue tests start with one frozen
 * hider and a count of 1. A rescue passes through going_for_help (noticed) and go_for_help
 * (running); tests that care only about the run set both flags and freezed_player themselves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "support/IcePieces.h"
#include "support/PlayerArenaFixture.h"

namespace icetag {
namespace {

using testing::icePieceCount;
using testing::PlayerArena;
using Mode = GameController::GameState;

PlayerArena::Options kinematicPlayerAt(Vec3 at) {
    return PlayerArena::Options{.playerAt = at, .kinematicPlayer = true};
}

size_t countOf(const std::vector<int>& clips, int clip) {
    return static_cast<size_t>(std::count(clips.begin(), clips.end(), clip));
}

// The player creeps past at a crawl: moving, yet staying where it is for the test.
void creep(PlayerArena& arena) {
    arena.player.movement->_speed = 0.01f;
    arena.setStick(0, 1);
}

void standStill(PlayerArena& arena) { arena.setStick(0, 0); }

TEST(EnemyManagerHider, OnlyAMovingPlayerWithinOneUnitFreezesAHiderAndCountsItOnce) {
    PlayerArena arena(kinematicPlayerAt({0, 0, 0}));
    PlayerArena::Hider near = arena.addHider("near", {0.99f, 0, 0});
    PlayerArena::Hider edge = arena.addHider("edge", {-1.0f, 0, 0});
    // Cleared beforehand, so finding them true after sixty frames shows that they were switched on
    // during play.
    near.indicatorTarget->showBox = near.indicatorTarget->showArrow = false;
    arena.startPlay(Mode::Seek);

    arena.runFrames(60);  // standing right next to them
    EXPECT_FALSE(near.ai->is_freezed);
    EXPECT_TRUE(near.indicator->activeSelf());
    EXPECT_TRUE(near.indicatorTarget->enabled());
    EXPECT_TRUE(near.indicatorTarget->showBox);
    EXPECT_TRUE(near.indicatorTarget->showArrow);
    EXPECT_EQ(arena.director->total_ai_freezed_num, 0);

    creep(arena);
    arena.runFrames(1);
    EXPECT_TRUE(near.ai->is_freezed);
    EXPECT_FALSE(edge.ai->is_freezed);  // exactly 1 unit away is not closer than 1
    EXPECT_EQ(arena.director->total_ai_freezed_num, 1);
    EXPECT_TRUE(near.ice->activeSelf());
    EXPECT_FALSE(near.indicator->activeSelf());
    EXPECT_FALSE(near.agent->enabled());
    EXPECT_FALSE(near.animator->enabled());
    EXPECT_EQ(countOf(arena.sfxClips(), SoundManager::Sfx::Freeze), 1u);
    GameObject* burst = arena.engine.Find("FreezeBurst");
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->transform().position(), near.root->transform().position());

    // The player is still creeping within reach, so a freeze that repeated would raise both
    // numbers.
    arena.runFrames(60);
    EXPECT_EQ(arena.director->total_ai_freezed_num, 1);
    EXPECT_EQ(countOf(arena.sfxClips(), SoundManager::Sfx::Freeze), 1u);
}

// Hider "frozen" caught by the player's touch, the player then moved well away.
struct FrozenHider {
    PlayerArena arena{kinematicPlayerAt({0, 0, 0})};
    PlayerArena::Hider frozen;

    FrozenHider() {
        frozen = arena.addHider("frozen", {0.5f, 0, 0});
        arena.startPlay(Mode::Seek);
        creep(arena);
        arena.runFrames(2);
        // EXPECT and not ASSERT, because gtest's fatal assertions cannot be used in a constructor;
        // a failed set-up is reported, but the test body still runs.
        EXPECT_TRUE(frozen.ai->is_freezed);
        standStill(arena);
        // Far out of touching range, so a hider thawed later is not frozen again at once.
        movePlayer({-20, 0, 0});
        arena.runFrames(1);
    }

    void movePlayer(Vec3 to) { arena.player.root->transform().setPosition(to); }

    // Expects the whole freeze undone: the count back at 0, agent and animator running, the ice
    // block switched off and its pieces lying about. Holds only while no other hider is counted as
    // frozen.
    void expectThawed() {
        EXPECT_FALSE(frozen.ai->is_freezed);
        EXPECT_EQ(arena.director->total_ai_freezed_num, 0);
        EXPECT_FALSE(frozen.ice->activeSelf());
        EXPECT_GT(icePieceCount(arena.engine), 0u);
        EXPECT_TRUE(frozen.indicator->activeSelf());
        EXPECT_TRUE(frozen.agent->enabled());
        EXPECT_FALSE(frozen.agent->isStopped());
        EXPECT_TRUE(frozen.animator->enabled());
    }
};

TEST(EnemyManagerHider, AHiderNoticingAFrozenOneInItsVolumeRunsOverAndThawsIt) {
    FrozenHider f;
    PlayerArena::Hider rescuer = f.arena.addHider("rescuer", {0.5f, 0, 6}, 7);
    ASSERT_TRUE(f.arena.runUntil([&] { return rescuer.ai->going_for_help; }, 0.5));
    EXPECT_EQ(rescuer.ai->freezed_player, f.frozen.ai);
    // Noticed; the run starts 0.5 to 2.5 s later.
    f.arena.runSeconds(0.45);
    EXPECT_FALSE(rescuer.ai->go_for_help);
    ASSERT_TRUE(f.arena.runUntil([&] { return rescuer.ai->go_for_help; }, 2.1));

    ASSERT_TRUE(f.arena.runUntil([&] { return !f.frozen.ai->is_freezed; }, 4.0));
    f.expectThawed();
    EXPECT_FALSE(rescuer.ai->go_for_help);
    EXPECT_FALSE(rescuer.ai->going_for_help);
    EXPECT_LT(distance(rescuer.root->transform().position(), f.frozen.root->transform().position()),
              1.0f);
}

TEST(EnemyManagerHider, TheRescueRunWaitsWhileThePlayerIsWithinTwoUnitsOfTheRescuer) {
    struct Case {
        float playerOffset;
        bool thawed;
    };
    for (const Case c : {Case{1.5f, false}, Case{2.5f, true}}) {
        FrozenHider f;
        PlayerArena::Hider rescuer = f.arena.addHider("rescuer", {0.5f, 0, 4});
        rescuer.ai->freezed_player = f.frozen.ai;
        // Both flags set by hand skip the noticing and the random delay, so only the run is tried.
        rescuer.ai->going_for_help = rescuer.ai->go_for_help = true;
        // The player keeps its distance to the rescuer wherever the rescuer goes.
        bool thawed = false;
        for (int frame = 0; frame < 240 && !thawed; ++frame) {
            // Placed anew before each frame, the player stays about 1.5 or 2.5 units off, both
            // beyond the one-unit touch, so no freeze interferes.
            f.movePlayer(rescuer.root->transform().position() + Vec3{-c.playerOffset, 0, 0});
            f.arena.runFrames(1);
            thawed = !f.frozen.ai->is_freezed;
        }
        EXPECT_EQ(thawed, c.thawed) << c.playerOffset;
        if (c.thawed) {
            f.expectThawed();
        } else {
            // Still set: the run is put off, not given up, and the rescuer has stayed about four
            // units away.
            EXPECT_TRUE(rescuer.ai->go_for_help);
            EXPECT_NEAR(distance(rescuer.root->transform().position(),
                                 f.frozen.root->transform().position()),
                        4, 0.1);
            EXPECT_EQ(f.arena.director->total_ai_freezed_num, 1);
        }
    }
}

TEST(EnemyManagerHider, TwoRescuersArrivingInOneFrameLowerTheCountOnce) {
    FrozenHider f;
    const Vec3 at = f.frozen.root->transform().position();
    // At 0.6 units both are already within rescue range, so a single frame must settle the thaw
    // for both.
    PlayerArena::Hider first = f.arena.addHider("first", at + Vec3{0, 0, 0.6f});
    PlayerArena::Hider second = f.arena.addHider("second", at + Vec3{0, 0, -0.6f});
    for (const PlayerArena::Hider* r : {&first, &second}) {
        r->ai->freezed_player = f.frozen.ai;
        r->ai->going_for_help = r->ai->go_for_help = true;
    }
    f.arena.runFrames(1);
    // A thaw counted twice would leave the count at -1 and fail here.
    f.expectThawed();
    // The rescuer that finds the hider already thawed has to drop its errand as well.
    for (const PlayerArena::Hider* r : {&first, &second}) {
        EXPECT_FALSE(r->ai->go_for_help);
        EXPECT_FALSE(r->ai->going_for_help);
    }
    const size_t pieces = icePieceCount(f.arena.engine);
    f.arena.runFrames(10);
    EXPECT_EQ(f.arena.director->total_ai_freezed_num, 0);
    EXPECT_EQ(icePieceCount(f.arena.engine), pieces);  // shattered once
}

TEST(EnemyManagerHider, ARescueWhoseFellowHiderIsGoneIsDropped) {
    FrozenHider f;
    PlayerArena::Hider rescuer = f.arena.addHider("rescuer", {0.5f, 0, 4});
    rescuer.ai->freezed_player = f.frozen.ai;
    rescuer.ai->going_for_help = rescuer.ai->go_for_help = true;
    // The rescuer is left with a target that no longer exists and must end the rescue instead of
    // waiting for it.
    f.arena.engine.DestroyImmediate(*f.frozen.root);
    f.arena.runFrames(2);
    EXPECT_FALSE(rescuer.ai->go_for_help);
    EXPECT_FALSE(rescuer.ai->going_for_help);
}

TEST(EnemyManagerHider, InKnockOutNoTouchFreezesNoRescueStartsAndTheIndicatorShowsNothing) {
    PlayerArena arena(kinematicPlayerAt({0, 0, 0}));
    PlayerArena::Hider lying = arena.addHider("lying", {6, 0, 0});
    // Half a unit from the player, this hider would be frozen in Seek as soon as the player moved.
    PlayerArena::Hider other = arena.addHider("other", {0.5f, 0, 0}, 8);
    arena.startPlay(Mode::KnockOut);
    arena.runFrames(1);
    // Set directly, because no touch freezes in this mode; the count is not raised by it and is
    // expected to stay 0.
    lying.ai->is_freezed = true;
    creep(arena);
    // Longer than the 2.5 s that a rescue may take to start after the noticing.
    arena.runSeconds(3);

    EXPECT_FALSE(other.ai->is_freezed);
    EXPECT_FALSE(other.ai->going_for_help);
    EXPECT_FALSE(other.ai->go_for_help);
    EXPECT_FALSE(other.sensor->enabled());
    // Only the player's target search switches the marker on.
    EXPECT_FALSE(other.indicatorTarget->showBox);
    EXPECT_FALSE(other.indicatorTarget->showArrow);
    EXPECT_EQ(arena.director->total_ai_freezed_num, 0);
    EXPECT_TRUE(arena.sfxClips().empty());
}

TEST(EnemyManagerHider, MudSlowsTheAgentUntilSetSpeedTwoSecondsLater) {
    PlayerArena arena;
    PlayerArena::Hider h = arena.addHider("hider", {3, 0, 3});
    arena.runFrames(1);
    // initial_speed must hold the normal speed before the agent is slowed, since that is what the
    // reset restores.
    EXPECT_EQ(h.ai->initial_speed, PlayerArena::kHiderSpeed);
    // What a mud area does.
    h.agent->setSpeed(PlayerArena::kHiderSpeed / 2);
    h.ai->foot_steps = true;
    h.ai->ResetSpeed();
    arena.runSeconds(1.95);
    EXPECT_EQ(h.agent->speed(), PlayerArena::kHiderSpeed / 2);
    EXPECT_TRUE(h.ai->foot_steps);
    arena.runSeconds(0.1);
    EXPECT_EQ(h.agent->speed(), PlayerArena::kHiderSpeed);
    EXPECT_FALSE(h.ai->foot_steps);
}

TEST(EnemyManagerHider, WalkingThroughMudLeavesFootprintsFromTheWalkAnimation) {
    PlayerArena arena(kinematicPlayerAt({-40, 0, 40}));
    arena.setMemoryMb(4096);
    // Four equal routes, so the hider walks along z 0 from x -6 toward 10 whichever one it gets.
    arena.setRoutes({{{10, 0, 0}, {12, 0, 0}},
                     {{10, 0, 0}, {12, 0, 0}},
                     {{10, 0, 0}, {12, 0, 0}},
                     {{10, 0, 0}, {12, 0, 0}}});
    PlayerArena::Hider h = arena.addHider("hider", {-6, 0, 0});
    h.animator->locomotionEvents = {{0, "PrintLeftFoot"}, {0.5f, "PrintRightFoot"}};
    // Each stride of 1.6 units fires both events, so a print falls every 0.8 units: 3.6 / 0.8 is
    // 4.5, hence the four or five steps expected below.
    h.animator->strideLength = 1.6f;
    arena.startPlay(Mode::KnockOut);

    arena.runSeconds(1.2);  // walking, out of the mud
    EXPECT_TRUE(arena.footprints().empty());
    h.ai->foot_steps = true;
    arena.runSeconds(0.6);
    const auto prints = arena.footprints();
    // About 3.6 units walked: four or five steps.
    EXPECT_GE(prints.size(), 3u);
    EXPECT_LE(prints.size(), 6u);
    for (GameObject* p : prints) EXPECT_LT(std::abs(p->transform().position().z), 0.5f);
}

TEST(EnemyManagerHider, TurnOffBlendListCamHidesBothCamerasAndRestoresTime) {
    PlayerArena arena;
    PlayerArena::Hider h = arena.addHider("hider", {3, 0, 3});
    h.ai->blendlist_camera = arena.engine.CreateObject("blendlist_camera");
    h.ai->camera = arena.engine.CreateObject("camera");
    arena.engine.time().setTimeScale(0.3f);
    h.ai->TurnOffBlendListCam();
    EXPECT_FALSE(h.ai->blendlist_camera->activeSelf());
    EXPECT_FALSE(h.ai->camera->activeSelf());
    EXPECT_EQ(arena.engine.time().timeScale(), 1.0f);
}

}  // namespace
}  // namespace icetag
