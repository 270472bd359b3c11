#pragma once

#include <memory>
#include <string>
#include <utility>

#include "platform/core/Component.h"

namespace icetag {

// A named set of animations a character's animator plays (locomotion, fall, victory, ...).
class AnimatorController {
  public:
    explicit AnimatorController(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }

  private:
    std::string name_;
};

// A character's animator: the controller it plays. Disabling it holds the current pose.
class Animator : public Component {
  public:
    std::shared_ptr<const AnimatorController> runtimeAnimatorController;
};

}  // namespace icetag
