#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Singleton.h"

namespace icetag {

class FootPrintDetector;
class MeshRenderer;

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
    void Update() override;
    const OperationTable& operations() const override;

    // Caught by the seeker or hit by its bowl: the ice block shows and the body stops
    // animating. False when the player was frozen already.
    bool FreezeByCatch();
    // Out of the ice: the seeker's catch is over, or the results podium.
    void Thaw();
    // Just out of the seeker's ice, the player gets a head start: for `seconds` of play the
    // seeker can neither catch nor hit the player, and the body blinks so that it shows.
    void Shield(double seconds);
    void EndShield();
    bool shielded() const { return shieldLeft_ > 0; }

    // Bound to the foot contacts of the running animation.
    void PrintLeftFoot();
    void PrintRightFoot();

    static constexpr double kBlinkSeconds = 0.25;

  private:
    void showBody(bool shown);

    double shieldLeft_ = 0;
    // The body's parts the blink has hidden, to be shown again.
    std::vector<Ref<MeshRenderer>> hidden_;
};

}  // namespace icetag
