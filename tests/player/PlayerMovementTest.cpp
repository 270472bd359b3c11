#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "combat/EnemyTurn.h"
#include "platform/physics/LayerMask.h"
#include "platform/render/Camera.h"
#include "support/PlayerArenaFixture.h"

namespace icetag {
namespace {

using testing::PlayerArena;

// Distance covered in one step at full speed; the tests count one such step per frame run.
constexpr float kStepDistance = PlayerArena::kPlayerSpeed * PlayerArena::kStep;

// A kinematic player at the origin, so the only displacement the tests see comes from the movement
// code and positions can be compared exactly.
PlayerArena::Options standingStill() {
    return PlayerArena::Options{.playerAt = {0, 0, 0}, .kinematicPlayer = true};
}

void expectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Matches a whole line, not a part of one. The const_cast is there because the log is reached
// through a non-const accessor; nothing is modified.
bool hasLine(const Engine& engine, const std::string& text) {
    const auto& lines = const_cast<Engine&>(engine).debugLog().lines();
    return std::any_of(lines.begin(), lines.end(),
                       [&](const DebugLog::Line& l) { return l.text == text; });
}

TEST(PlayerMovement, BeforeTheMatchStartsTheCharacterStandsWithBothParametersAtZero) {
    PlayerArena arena(standingStill());
    PlayerMovement& m = *arena.player.movement;
    m.movement = {0.1f, 0, 0};
    arena.player.animator->SetFloat("VelocityZ", 0.7f);
    arena.player.animator->SetFloat("VelocityX", -0.4f);
    arena.setStick(1, 0);
    for (int i = 0; i < 10; ++i) {
        arena.runFrames(1);
        EXPECT_EQ(arena.player.animator->GetFloat("VelocityZ"), 0);
        EXPECT_EQ(arena.player.animator->GetFloat("VelocityX"), 0);
    }
    EXPECT_EQ(arena.player.root->transform().position(), Vec3{});
    EXPECT_EQ(m.movement, Vec3{}) << "a standing player runs into nobody";
}

TEST(PlayerMovement, AnyDeflectionRunsAtFullSpeedAlongTheSnappedFacing) {
    PlayerArena arena(standingStill());
    arena.startPlay(GameController::GameState::Seek);
    // Covers a unit deflection, tiny ones down to 1e-5 and one longer than 1. All must give the
    // same step length, since only the direction of the stick counts; stick y maps to world z.
    const Vec2 sticks[] = {{1, 0}, {0, -1}, {0.6f, 0.8f}, {-0.05f, 0.02f}, {1e-5f, 0}, {-0.3f, -1}};
    for (const Vec2& s : sticks) {
        Transform& t = arena.player.root->transform();
        // Read again for each stick, because the player carries on from where the previous one
        // left it.
        const Vec3 before = t.position();
        arena.setStick(s.x, s.y);
        arena.runFrames(1);
        const Vec3 direction = Vec3{s.x, 0, s.y}.normalized();
        expectNear(t.forward(), direction);
        expectNear(t.position() - before, direction * kStepDistance);
        // The movement field holds the displacement of one frame, not a velocity, so it equals the
        // step just taken.
        expectNear(arena.player.movement->movement, direction * kStepDistance, 1e-6f);
    }
}

TEST(PlayerMovement, LocomotionParametersFollowTheStickThroughTheDamper) {
    PlayerArena arena(standingStill());
    arena.startPlay(GameController::GameState::Seek);
    Animator& animator = *arena.player.animator;
    // A deflection of only 0.2 still has to bring VelocityZ to 1: the parameter tells running from
    // standing and does not scale with the stick.
    arena.setStick(0, 0.2f);
    arena.runFrames(1);
    const float first = animator.GetFloat("VelocityZ");
    EXPECT_GT(first, 0);
    EXPECT_LT(first, 0.5f);  // damped, not set at once
    arena.runSeconds(0.6);
    EXPECT_NEAR(animator.GetFloat("VelocityZ"), 1, 0.02);
    EXPECT_NEAR(animator.GetFloat("VelocityX"), 0, 1e-4);

    // Released: standing still, movement zero, both parameters fall back to 0.
    arena.setStick(0, 0);
    // Taken before the first frame without the stick, so the equality at the end proves there is
    // no glide, even though the animator parameter is still falling during those frames.
    const Vec3 at = arena.player.root->transform().position();
    arena.runFrames(1);
    const float falling = animator.GetFloat("VelocityZ");
    EXPECT_GT(falling, 0.5f);
    EXPECT_LT(falling, 1);
    arena.runSeconds(0.6);
    EXPECT_NEAR(animator.GetFloat("VelocityZ"), 0, 0.02);
    EXPECT_EQ(arena.player.movement->movement, Vec3{});
    EXPECT_EQ(arena.player.root->transform().position(), at);
}

TEST(PlayerMovement, DashKeepsRunningAlongTheLastFacingWithTheStickReleased) {
    PlayerArena arena(standingStill());
    arena.startPlay(GameController::GameState::Seek);
    // With this flag set, releasing the stick does not stop the character; it runs on along the
    // facing left by the last deflection, here -x.
    arena.player.movement->canDash = true;
    arena.setStick(-1, 0);
    arena.runFrames(5);
    arena.setStick(0, 0);
    Transform& t = arena.player.root->transform();
    const Vec3 before = t.position();
    arena.runFrames(30);
    // Thirty frames must cover thirty full steps. The tolerance is wider than for a single step
    // because rounding adds up.
    expectNear(t.position() - before, Vec3{-1, 0, 0} * (30 * kStepDistance), 1e-3f);
    // The dash moves the transform without going through the movement field, and the locomotion
    // parameter decays as if the player stood still.
    EXPECT_EQ(arena.player.movement->movement, Vec3{});
    EXPECT_LT(arena.player.animator->GetFloat("VelocityZ"), 0.05f);
}

// Frozen mid-run, the player stands in the ice: no step, no movement left over from the run,
// so a hider it stands against is not frozen by its touch.
TEST(PlayerMovement, AFrozenPlayerStandsAndRunsIntoNobody) {
    PlayerArena arena(standingStill());
    PlayerArena::Hider hider = arena.addHider("beside", {3, 0, 0});
    arena.startPlay(GameController::GameState::Seek);
    arena.setStick(1, 0);
    arena.runFrames(3);
    ASSERT_GT(arena.player.movement->movement.length(), 0);
    arena.player.state->is_freezed = true;
    const Vec3 at = arena.player.root->transform().position();
    const float z = arena.player.animator->GetFloat("VelocityZ");

    arena.setStick(0, 1);
    arena.runFrames(2);
    EXPECT_EQ(arena.player.movement->movement, Vec3{});
    EXPECT_EQ(arena.player.root->transform().position(), at);
    EXPECT_EQ(arena.player.animator->GetFloat("VelocityZ"), z);

    arena.player.root->transform().setPosition(hider.root->transform().position() -
                                               Vec3{0.5f, 0, 0});
    arena.runFrames(5);
    EXPECT_FALSE(hider.ai->is_freezed);
    EXPECT_EQ(arena.director->total_ai_freezed_num, 0);
}

// Runs `frames` frames, calling `feed` on the input at frame step 1 of each.
template <class Feed>
void runWithInput(PlayerArena& arena, int frames, Feed feed) {
    arena.engine.setInputFeeder(feed);
    arena.runFrames(frames);
    // Clears the feeder, otherwise the same touch or press would be fed again in later frames that
    // the test runs plainly.
    arena.engine.setInputFeeder(nullptr);
}

// A match in play with the player resting on the floor, then a seeker's throw pending.
struct AttackedPlayer {
    // Must stay declared before m, whose initialiser reads the arena; members are initialised in
    // declaration order. The player is not kinematic here, so the hop shows up as body velocity.
    PlayerArena arena{PlayerArena::Options{.playerAt = {0, 0.2f, 0}}};
    PlayerMovement& m = *arena.player.movement;

    AttackedPlayer() {
        arena.startPlay(GameController::GameState::Seek);
        arena.engine.debugLog().setEnabled(true);
        arena.runSeconds(0.8);  // settle on the floor
        // Set only after settling, so the vertical speed measured after a dodge comes from the hop
        // and not from the initial drop.
        m.attacked = true;
    }
};

TEST(PlayerMovement, WhileAttackedThePlayerStandsUnderTheSlowMotionCamerasWithThePrompt) {
    AttackedPlayer p;
    // The stick is held throughout, so an unchanged position shows that being attacked overrides
    // running.
    p.arena.setStick(1, 0);
    const Vec3 at = p.arena.player.root->transform().position();
    p.arena.runFrames(3);
    EXPECT_TRUE(p.m.tap_to_dodge->gameObject().activeSelf());
    EXPECT_EQ(p.m.tap_to_dodge->text(), "Tap To Dodge");
    EXPECT_TRUE(p.m.slomo_virtual_cam->activeSelf());
    EXPECT_TRUE(p.m.slomo_cam->activeSelf());
    EXPECT_FALSE(p.m.main_virtual_cam->activeSelf());
    EXPECT_FALSE(p.m.main_cam->activeSelf());
    EXPECT_EQ(p.arena.player.animator->GetFloat("VelocityZ"), 0);
    expectNear(p.arena.player.root->transform().position(), at, 1e-3f);
    EXPECT_TRUE(p.m.attacked);
}

TEST(PlayerMovement, OnlyATouchBeginningDuringTheAttackDodges) {
    PlayerArena arena(PlayerArena::Options{.playerAt = {0, 0.2f, 0}});
    PlayerMovement& m = *arena.player.movement;
    arena.startPlay(GameController::GameState::Seek);
    arena.runSeconds(0.8);
    // The finger went down before the throw and is still held.
    runWithInput(arena, 1, [](Input& in) { in.addTouch({0, {300, 300}}); });
    m.attacked = true;
    arena.runFrames(10);
    EXPECT_TRUE(m.attacked);

    // Lifted; the next touch to begin is the dodge.
    runWithInput(arena, 1, [](Input& in) { in.endTouch(0); });
    // Lifting the finger is not a dodge either.
    EXPECT_TRUE(m.attacked);
    runWithInput(arena, 1, [](Input& in) { in.addTouch({1, {500, 200}}); });
    EXPECT_FALSE(m.attacked);
    EXPECT_FALSE(m.tap_to_dodge->gameObject().activeSelf());
    EXPECT_EQ(arena.player.animator->runtimeAnimatorController, m.jump);
    EXPECT_NEAR(arena.player.body->velocity().y, PlayerMovement::kDodgeHopSpeed, 0.05);
    // The hop happens in the frame of the touch, but cameras, time scale and controller are
    // restored by the delayed Dodge call, which is still pending here.
    EXPECT_TRUE(m.IsInvoking("Dodge"));
}

// A device reports a touch as a mouse press too: one press, one hop.
TEST(PlayerMovement, ATouchAndAMousePressInOneFrameHopOnce) {
    AttackedPlayer p;
    runWithInput(p.arena, 1, [](Input& in) {
        in.addTouch({0, {640, 360}});
        in.pressMouse();
    });
    EXPECT_NEAR(p.arena.player.body->velocity().y, PlayerMovement::kDodgeHopSpeed, 0.05);
    EXPECT_TRUE(hasLine(p.arena.engine, "Input"));
    EXPECT_FALSE(p.m.attacked);
}

TEST(PlayerMovement, APadsSouthButtonDodgesLikeATap) {
    AttackedPlayer p;
    runWithInput(p.arena, 1, [](Input& in) { in.pressKey(Input::kPadSouth); });
    EXPECT_FALSE(p.m.attacked);
    EXPECT_NEAR(p.arena.player.body->velocity().y, PlayerMovement::kDodgeHopSpeed, 0.05);
    EXPECT_TRUE(p.m.IsInvoking("Dodge"));
}

TEST(PlayerMovement, DodgeRestoresTimeCamerasControllerAndRearmsTheSeekerInSlowedTime) {
    AttackedPlayer p;
    auto& seeker = p.arena.engine.CreateObject("seeker").addComponent<EnemyTurn>();
    seeker.setEnabled(false);  // only its throw state matters here, not its frame count
    seeker.ice_bowl_time = 4321;
    seeker.thrown = true;
    p.arena.engine.time().setTimeScale(0.25f);  // the seeker's slow motion

    runWithInput(p.arena, 1, [](Input& in) { in.pressMouse(); });
    ASSERT_FALSE(p.m.attacked);
    // 0.3 s of scaled time at a quarter speed: 1.2 s of real time.
    p.arena.runSeconds(1.1);
    EXPECT_EQ(p.arena.engine.time().timeScale(), 0.25f);
    EXPECT_EQ(p.arena.player.animator->runtimeAnimatorController, p.m.jump);
    EXPECT_TRUE(p.m.slomo_cam->activeSelf());
    p.arena.runSeconds(0.2);
    EXPECT_EQ(p.arena.engine.time().timeScale(), 1.0f);
    EXPECT_EQ(p.arena.player.animator->runtimeAnimatorController, p.m.player_character);
    EXPECT_FALSE(p.m.slomo_virtual_cam->activeSelf());
    EXPECT_FALSE(p.m.slomo_cam->activeSelf());
    EXPECT_TRUE(p.m.main_virtual_cam->activeSelf());
    EXPECT_TRUE(p.m.main_cam->activeSelf());
    EXPECT_EQ(seeker.ice_bowl_time, 0);
    EXPECT_FALSE(seeker.thrown);
}

TEST(PlayerMovement, EnablingPutsThePlayerControllerBack) {
    PlayerArena arena(standingStill());
    PlayerMovement& m = *arena.player.movement;
    EXPECT_EQ(arena.player.animator->runtimeAnimatorController, m.playerController);
    // One controller the component knows and one it has never seen, to show that enabling
    // overwrites whatever is set.
    for (const auto& other : {m.jump, std::make_shared<const AnimatorController>("victory")}) {
        arena.player.animator->runtimeAnimatorController = other;
        m.setEnabled(false);
        m.setEnabled(true);
        EXPECT_EQ(arena.player.animator->runtimeAnimatorController, m.playerController);
    }
}

// A camera above and behind the origin looking at it, so the screen centre is the origin.
Camera& mainCamera(Engine& engine, Vec3 at, Vec3 lookAt) {
    GameObject& o = engine.CreateObject("MainCamera");
    o.setTag("MainCamera");
    o.transform().setPosition(at);
    // Looking straight down, the view direction is parallel to up and leaves the roll undefined,
    // so forward is used instead. An offset of (0, 12, -12) sums to 12 and keeps up; a camera
    // directly overhead sums to 0 and takes forward.
    o.transform().LookAt(lookAt, std::abs(at.x - lookAt.x) + std::abs(at.z - lookAt.z) > 0
                                     ? Vec3::up()
                                     : Vec3::forward());
    auto& camera = o.addComponent<Camera>();
    // Keeps the camera at the pose set above, on which the aim point depends.
    camera.followVirtualCameras = false;
    return camera;
}

TEST(PlayerMovement, AimMouseTurnsTowardsTheHitPointOnTheGround) {
    PlayerArena arena(PlayerArena::Options{.playerAt = {4, 0, 0}, .kinematicPlayer = true});
    PlayerMovement& m = *arena.player.movement;
    arena.engine.debugLog().setEnabled(true);
    mainCamera(arena.engine, {0, 12, -12}, {0, 0, 0});
    // Half the screen size puts the pointer at (640, 360), whose ray meets the ground at the
    // camera's look-at point.
    arena.engine.input().setMousePosition(arena.engine.input().screenSize() * 0.5f);
    Transform& t = arena.player.root->transform();

    // Nothing of the aim layers under the pointer: the facing stays.
    m._aimLayerMask = layerBit(5);
    t.setEulerAngles({0, 30, 0});
    m.AimMouse();
    EXPECT_NEAR(t.eulerAngles().y, 30, 1e-3);
    EXPECT_FALSE(hasLine(arena.engine, "Mouse pos = (640.0, 360.0)"));

    m._aimLayerMask = layerBit(0);
    m.AimMouse();
    // The player is at (4, 0, 0) and the hit point is the origin, so the flat direction is (-1, 0,
    // 0). The log line is written only when the ray hits something.
    expectNear(t.forward(), {-1, 0, 0}, 1e-3f);
    EXPECT_TRUE(hasLine(arena.engine, "Mouse pos = (640.0, 360.0)"));
}

TEST(PlayerMovement, AimMouseAtAPointStraightBelowKeepsTheFacing) {
    PlayerArena arena(PlayerArena::Options{.playerAt = {4, 0, 2}, .kinematicPlayer = true});
    // The camera is directly over the player, so the hit point shares its x and z. The horizontal
    // direction has zero length and gives no facing to turn to.
    mainCamera(arena.engine, {4, 15, 2}, {4, 0, 2});
    arena.engine.input().setMousePosition(arena.engine.input().screenSize() * 0.5f);
    PlayerMovement& m = *arena.player.movement;
    m._aimLayerMask = layerBit(0);
    Transform& t = arena.player.root->transform();
    t.setEulerAngles({0, 135, 0});
    m.AimMouse();
    EXPECT_NEAR(t.eulerAngles().y, 135, 1e-3);
}

}  // namespace
}  // namespace icetag
