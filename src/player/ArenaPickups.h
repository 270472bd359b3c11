#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec3.h"

namespace icetag {

class Booster;
class PowerUp;

// An arena's coins, boosters and footballs as it was built, so that every level played in it
// starts with all of them in place: the coins and pads taken last time back, and the balls on
// their spots.
class ArenaPickups : public Component {
  public:
    struct Coin {
        Ref<PowerUp> coin;
        bool special = false;
    };
    struct Ball {
        Ref<GameObject> ball;
        Vec3 spot;
    };
    std::vector<Coin> coins;
    std::vector<Ref<Booster>> boosters;
    std::vector<Ball> balls;

    void MakeWhole();
};

}  // namespace icetag
