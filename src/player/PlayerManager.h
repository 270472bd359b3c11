#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Singleton.h"

namespace icetag {

class FootPrintDetector;

// The player's state on the player's root object: frozen by the seeker, the ice block and
// crown other parts show and hide, footprints while in mud, and the portal guard.
class PlayerManager final : public Component {
  public:
    static PlayerManager* instance() { return Singleton<PlayerManager>::Get(); }

    bool is_freezed = false;
    Ref<GameObject> ice_box;
    Ref<GameObject> crown;
    bool foot_steps = false;
    Ref<FootPrintDetector> left_foot;
    Ref<FootPrintDetector> right_foot;
    bool traveling_via_portal = false;

    void OnEnable() override;
    const OperationTable& operations() const override;

    // Caught by the seeker or hit by its bowl: the ice block shows and the body stops
    // animating. False when the player was frozen already.
    bool FreezeByCatch();
    // Out of the ice: the seeker's catch is over, or the results podium.
    void Thaw();

    // Bound to the foot contacts of the running animation.
    void PrintLeftFoot();
    void PrintRightFoot();
};

}  // namespace icetag
