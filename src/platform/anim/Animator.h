#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Vec3.h"

namespace icetag {

// A named set of animations a character's animator plays (locomotion, fall, victory, ...).
class AnimatorController {
  public:
    explicit AnimatorController(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }

  private:
    std::string name_;
};

// A moment of the locomotion cycle at which the animation calls an operation by name
// (a foot touching the ground calls "PrintLeftFoot").
struct AnimationEvent {
    float phase = 0;  // [0, 1) of one cycle
    std::string function;
};

// A character's animator: the controller it plays, the float and bool parameters that the
// controller's poses follow, and the locomotion cycle whose events call named operations on
// the components of its object. Characters are posed procedurally, so the cycle advances with
// the ground the object covers: one cycle per `strideLength`. Disabling the animator holds
// the pose and fires no events.
class Animator : public Component {
  public:
    std::shared_ptr<const AnimatorController> runtimeAnimatorController;
    std::vector<AnimationEvent> locomotionEvents;
    float strideLength = 1.6f;

    // Sets a parameter at once.
    void SetFloat(std::string_view name, float value);
    // Moves a parameter towards `value` as a critically damped spring that takes about
    // `dampTime` seconds to get there; call it every frame with the frame's delta time.
    void SetFloat(std::string_view name, float value, float dampTime, float deltaTime);
    // 0 for a parameter never set.
    float GetFloat(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;

    // Calls `function` on every component of this object that has an operation of that
    // name, as an animation event does; components without one are skipped.
    void FireEvent(std::string_view function);

    float cyclePhase() const { return phase_; }

    void OnEnable() override;
    void LateUpdate() override;

  private:
    struct FloatParameter {
        float value = 0;
        float velocity = 0;  // of the damped setter
    };

    std::map<std::string, FloatParameter, std::less<>> floats_;
    std::map<std::string, bool, std::less<>> bools_;
    float phase_ = 0;
    std::optional<Vec3> lastPosition_;
};

}  // namespace icetag
