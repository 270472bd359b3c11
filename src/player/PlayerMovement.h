#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Singleton.h"
#include "platform/math/Vec3.h"
#include "platform/physics/LayerMask.h"

namespace icetag {

class Animator;
class AnimatorController;
class CameraTargetGroup;
class Joystick;
class Text;

// The player's running: any deflection of the on-screen stick runs the character at full
// `_speed` in that world direction, the facing snaps to the stick, and the position is written
// directly. While a seeker's ice bowl is on its way (`attacked`) the player stands under the
// slow-motion cameras with a "Tap To Dodge" prompt; a tap hops the character up on its physics
// body and `Dodge` restores normal time 0.3 s later. The ice attack switches the component off
// while the player is frozen.
class PlayerMovement : public Component {
  public:
    using Controller = std::shared_ptr<const AnimatorController>;

    static constexpr float kDodgeHopSpeed = 4;
    static constexpr double kDodgeSeconds = 0.3;
    static constexpr float kLocomotionDampTime = 0.1f;
    static constexpr const char* kDodgePrompt = "Tap To Dodge";

    static PlayerMovement* instance() { return Singleton<PlayerMovement>::Get(); }

    LayerMask _aimLayerMask = 0;
    float _speed = 0;
    Ref<Animator> _animator;
    Controller playerController;
    bool attacked = false;
    Ref<Text> tap_to_dodge;
    Controller jump;
    Controller player_character;
    Ref<GameObject> main_virtual_cam;
    Ref<GameObject> main_cam;
    Ref<GameObject> slomo_virtual_cam;
    Ref<GameObject> slomo_cam;
    Ref<CameraTargetGroup> ctg;
    bool canDash = false;
    Vec3 movement;
    // The on-screen stick; the scene's own one is found when this is left empty.
    Ref<Joystick> joystick;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    const OperationTable& operations() const override;

    void Dodge();
    void AimMouse();
    // A seeker's bowl is on its way: the dodge prompt and the slow-motion cameras take over.
    void ThrowComing();
    // The bowl was dodged or has hit: the prompt goes.
    void ThrowOver();

  private:
    void attackBranch();
    void dodgeHop();
    void movementStep();
    void setFacing(const Vec3& unitDirection);
    Vec2 stick();
};

}  // namespace icetag
