#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace icetag {

class Animator;
class AudioClip;
class AudioSource;
class Canvas;
class Joystick;
class Rigidbody;
class TutPaths;

// The player of both tutorials: runs at full speed wherever the on-screen stick points,
// freezes a tutorial character by running into it (the classic tutorial counts the freeze a
// second later), and in the knock-out tutorial is launched by the jump pad once the coin is
// taken and two characters are frozen, which pays the tutorial's reward and ends it.
class TutPlayerMove : public Component {
  public:
    static constexpr float kDampTime = 0.1f;
    static constexpr double kFreezeDelay = 1;
    static constexpr double kStandUpDelay = 1.5;
    static constexpr double kEnableDelay = 1.5;
    static constexpr int kReward = 5000;
    static constexpr int kFreezesForJump = 2;

    Ref<Animator> _animator;
    float speed = 4;
    bool canMove = false;
    Ref<Canvas> joyStickCanvas;
    Ref<TutPaths> tutPaths;
    bool callTut = false;
    Ref<AudioSource> audioSource;
    std::shared_ptr<const AudioClip> attackClip;
    Ref<Rigidbody> rb;
    float force = 2;
    // The on-screen stick; the scene's own one is found when this is left empty.
    Ref<Joystick> joystick;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    void OnCollisionEnter(const Collision& collision) override;
    const OperationTable& operations() const override;

    void Freeze();
    void StandUp();
    void EnableComponents();
    void AddCoinPath(GameObject& target);

  private:
    void dampLocomotion(const Vec3& direction, float dt);
    bool launched_ = false;
};

}  // namespace icetag
