#include "player/PlayerMovement.h"

#include <cstdio>
#include <limits>
#include <string>

#include "platform/anim/Animator.h"
#include "platform/core/ActiveSwitch.h"
#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Text.h"
#include "player/PlayerManager.h"
#include "player/SlowMotionThrower.h"
#include "rules/MatchDirector.h"

namespace icetag {
namespace {

// Closer than this across the ground, a hit point counts as straight above or below.
constexpr float kAimDeadZone = 1e-4f;

std::string describe(const Vec3& v) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
    return buffer;
}

std::string describe(const Vec2& v) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "(%.1f, %.1f)", v.x, v.y);
    return buffer;
}

}  // namespace

const OperationTable& PlayerMovement::operations() const {
    static const OperationTable table = [] {
        OperationTable t;
        t.add("Dodge", &PlayerMovement::Dodge).add("AimMouse", &PlayerMovement::AimMouse);
        return t;
    }();
    return table;
}

void PlayerMovement::OnEnable() {
    Singleton<PlayerMovement>::TryRegister(*this);
    _animator = GetComponent<Animator>();
    if (_animator) _animator->runtimeAnimatorController = playerController;
}

void PlayerMovement::Update() {
    const MatchDirector* director = MatchDirector::instance();
    const bool started = director && director->state().game_started;
    if (!started || attacked) {
        attackBranch();
        return;
    }
    movementStep();
}

void PlayerMovement::attackBranch() {
    // Standing: nothing the player touches is run into.
    movement = {};
    if (_animator) {
        _animator->SetFloat("VelocityZ", 0);
        _animator->SetFloat("VelocityX", 0);
    }
    if (!attacked) return;

    if (tap_to_dodge) {
        tap_to_dodge->gameObject().SetActive(true);
        tap_to_dodge->setText(kDodgePrompt);
    }
    setActive(slomo_virtual_cam, true);
    setActive(slomo_cam, true);
    setActive(main_virtual_cam, false);
    setActive(main_cam, false);

    // One hop per press: a device reports a new touch as a mouse press too. A gamepad's south
    // button is its tap.
    const Input& input = engine().input();
    const bool touched = input.touchCount() > 0 && input.GetTouch(0).phase == TouchPhase::Began;
    const bool clicked = input.GetMouseButtonDown(0);
    if (clicked) engine().debugLog().Log("Input");
    if (touched || clicked || input.GetKeyDown(Input::kPadSouth)) dodgeHop();
}

void PlayerMovement::OnDisable() { movement = {}; }

void PlayerMovement::ThrowComing() { attacked = true; }

void PlayerMovement::ThrowOver() {
    attacked = false;
    if (tap_to_dodge) tap_to_dodge->gameObject().SetActive(false);
}

void PlayerMovement::dodgeHop() {
    ThrowOver();
    if (_animator) _animator->runtimeAnimatorController = jump;
    if (Rigidbody* body = GetComponent<Rigidbody>())
        body->AddForce(transform().up() * kDodgeHopSpeed, ForceMode::VelocityChange);
    Invoke("Dodge", kDodgeSeconds);
}

// The stick found is kept for later frames, and the search repeats while there is none. No stick
// reads as centred.
Vec2 PlayerMovement::stick() {
    if (!joystick) joystick = engine().FindObjectOfType<Joystick>();
    if (!joystick) return {};
    return {joystick->Horizontal(), joystick->Vertical()};
}

void PlayerMovement::setFacing(const Vec3& unitDirection) {
    transform().setRotation(Quat::lookRotation(unitDirection));
}

void PlayerMovement::movementStep() {
    if (const PlayerManager* state = PlayerManager::instance(); state && state->is_freezed) {
        // Frozen in the ice, the player runs into nobody.
        movement = {};
        return;
    }

    const Vec2 s = stick();
    const float dt = static_cast<float>(engine().time().scaledDeltaTime());
    const float step = _speed * dt;
    movement = {s.x, 0, s.y};
    const float deflection = movement.length();
    // The stick's direction; any deflection, however small, runs at full speed.
    Vec3 direction;
    if (deflection > 0) {
        direction = movement / deflection;
        movement = direction * step;
        setFacing(direction);
    }
    if (deflection > 0 || canDash) transform().Translate(transform().forward() * step);

    if (!_animator) return;
    const Vec3 n = movement.sqrLength() > 0 ? direction : Vec3{};
    _animator->SetFloat("VelocityZ", dot(n, transform().forward()), kLocomotionDampTime, dt);
    _animator->SetFloat("VelocityX", dot(n, transform().right()), kLocomotionDampTime, dt);
}

void PlayerMovement::Dodge() {
    engine().time().setTimeScale(1);
    if (_animator) _animator->runtimeAnimatorController = player_character;
    setActive(slomo_virtual_cam, false);
    setActive(slomo_cam, false);
    setActive(main_virtual_cam, true);
    setActive(main_cam, true);
    if (SlowMotionThrower* seeker = SlowMotionThrower::instance()) seeker->ThrowDodged();
}

void PlayerMovement::AimMouse() {
    Camera* camera = Camera::main(engine());
    if (!camera) return;
    const Input& input = engine().input();
    const Ray ray = camera->ScreenPointToRay(input.mousePosition(), input.screenSize());
    const auto hit = engine().service<PhysicsWorld>().Raycast(
        ray.origin, ray.direction, std::numeric_limits<float>::infinity(), _aimLayerMask);
    if (!hit) return;
    engine().debugLog().Log("Hit point = " + describe(hit->point));
    engine().debugLog().Log("Mouse pos = " + describe(input.mousePosition()));
    Vec3 toHit = hit->point - transform().position();
    // Flattened so that the character turns without tilting: an offset of (3, 5, 4) becomes (3, 0,
    // 4), length 5, facing (0.6, 0, 0.8).
    toHit.y = 0;
    // A point straight above or below gives no direction; the facing stays as it is.
    const float length = toHit.length();
    if (length > kAimDeadZone) setFacing(toHit / length);
}

}  // namespace icetag
