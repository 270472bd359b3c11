#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace icetag {

// The seeker's ice bowl in flight: it rolls straight ahead along its facing in scaled time,
// so the throw's slow motion slows it too. While the player has not dodged, reaching the
// player freezes the player and ends the slow motion; once the player has hopped it flies on
// harmlessly until the seeker's clean-up removes it. It cannot hit in its first moments, so
// a seeker that throws from close by still leaves the player time to react.
class SeekerProjectile : public Component {
  public:
    static constexpr int kHitClip = 1;

    float speed = 4;
    float hitRange = 0.7f;
    // Scaled seconds: in the throw's slow motion this is several real seconds.
    float armSeconds = 0.25f;
    // Spun as it flies, so the ball reads as thrown.
    Ref<GameObject> spinner;
    float spinDegreesPerSecond = 540;

    void Update() override;

  private:
    void hitPlayer();
    bool spent_ = false;
    float flown_ = 0;
};

}  // namespace icetag
