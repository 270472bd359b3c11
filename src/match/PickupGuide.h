#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/nav/NavPath.h"

namespace icetag {

class LineRenderer;
class MatchDirector;

// Out of ice in a knock-out stage: a golden line on the ground leads the player to the nearest
// ice pickup and a short hint says what it is for. Both go as soon as the player holds a ball
// again, is frozen, or the stage is over.
class PickupGuide : public Component {
  public:
    static constexpr float kReplanSeconds = 0.4f;
    static constexpr float kLineLift = 0.12f;

    Ref<MatchDirector> director;
    Ref<LineRenderer> line;
    Ref<GameObject> hint;

    void Update() override;
    // The pickup the line leads to, or null while the player needs no guide.
    const GameObject* guidingTo() const { return target_.get(); }

  private:
    bool needed() const;
    Ref<GameObject> nearestPickup() const;
    void drawPath();

    Ref<GameObject> target_;
    NavPath path_;
    float sinceReplan_ = kReplanSeconds;
};

}  // namespace icetag
