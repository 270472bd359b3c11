#pragma once

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace icetag {

class Text;

// The knock-out tutorial player's ice: an ice ball picked up counts one and the label shows
// it, arming turns the player to the characters it is to freeze, and each arming allows one
// throw, by the on-screen button or by the match's own throw key and mouse button.
class TutIceLaunch : public Component {
  public:
    static constexpr float kLaunchHeight = 1;

    // A throw is allowed only while this is false: arming clears it, a throw sets it.
    bool canAttack = true;
    Prefab ice;
    int totalNoOfIce = 0;
    Ref<Text> totalNoOfIceText;
    Ref<GameObject> myArrow;
    Ref<GameObject> enemy1;

    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    const OperationTable& operations() const override;

    void Launch();
    void ActivateAttack();
    bool armed() const { return !canAttack; }

  private:
    void showCount();
};

}  // namespace icetag
