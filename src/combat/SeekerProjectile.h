#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec3.h"

namespace icetag {

class EnemyTurn;

// The seeker's ice bowl in flight: it rolls straight ahead along its facing in scaled time,
// so the throw's slow motion slows it too, fast enough to reach the spot where the player
// stood within `flightSeconds` but never further than `reach`. While the player has not
// dodged, reaching the player freezes the player; once it is past that spot, or has rolled
// its reach, it has missed. Either way the throw is over and normal time comes back. After a
// dodge it rolls on harmlessly until its reach is used up. It cannot hit in its first moments,
// so a seeker that throws from close by still leaves the player time to react.
class SeekerProjectile : public Component {
  public:
    static constexpr int kHitClip = 1;

    // The slowest it rolls, in units a scaled second.
    float speed = 4;
    float hitRange = 0.7f;
    // Scaled seconds: in the throw's slow motion this is several real seconds.
    float armSeconds = 0.25f;
    float flightSeconds = 1;
    float reach = 16;
    // Spun as it flies, so the ball reads as thrown.
    Ref<GameObject> spinner;
    float spinDegreesPerSecond = 540;

    // Thrown by `thrower` at a player standing at `target`.
    void Launch(EnemyTurn& thrower, const Vec3& target);
    void Update() override;

  private:
    void hitPlayer();
    void endFlight();

    Ref<EnemyTurn> thrower_;
    bool spent_ = false;
    float flown_ = 0;
    float distance_ = 0;
    float rollSpeed_ = 0;
    float toTarget_ = 0;
};

}  // namespace icetag
