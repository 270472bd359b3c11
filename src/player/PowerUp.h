#pragma once

#include "platform/core/Component.h"
#include "platform/core/Engine.h"

namespace icetag {

// A coin lying in an arena. The player who touches it is paid into the stored coin total (1,
// or 2000 for a special coin); the first AI to touch an ordinary coin takes it away unpaid,
// while a special coin stays for the player. A football goal fires its coin through Pickup.
// A taken coin is hidden until its arena is opened for the next level (`PutBack`).
class PowerUp : public Component {
  public:
    static constexpr int kCoinValue = 1;
    static constexpr int kSpecialCoinValue = 2000;
    static constexpr double kEffectSeconds = 2;

    Prefab pickupEffect;
    bool playerPick = false;
    bool oncePick = false;
    bool specialCoin = false;
    // The coin of the knock-out tutorial.
    bool isTut = false;

    void OnCollisionEnter(const Collision& collision) override;

    void Pickup();
    // Back in its place, untaken, for a new level.
    void PutBack(bool special);
};

}  // namespace icetag
