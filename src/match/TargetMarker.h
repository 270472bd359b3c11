#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec3.h"

namespace icetag {

class MatchDirector;

// Marks the character the player's throws go for in a knock-out stage: a ring on the ground
// under it and a pointer bobbing over its head, both in gold, which reads against the snow,
// the ice and every outfit without telling red from green. Hidden while nobody is marked, the
// target is frozen, or no stage is being played.
class TargetMarker : public Component {
  public:
    static constexpr Color kGold{1.0f, 0.78f, 0.1f, 1};
    static constexpr float kRingLift = 0.06f;
    static constexpr float kPointerHeight = 2.6f;
    static constexpr float kBobMetres = 0.15f;
    static constexpr float kBobPerSecond = 4;

    Ref<MatchDirector> director;
    Ref<GameObject> ring;
    Ref<GameObject> pointer;

    void LateUpdate() override;
    // The marked character's object, or null when none is to be marked now.
    const GameObject* markedCharacter() const;

  private:
    void show(bool shown);
};

}  // namespace icetag
