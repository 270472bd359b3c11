#include "player/ArenaPickups.h"

#include "platform/physics/Rigidbody.h"
#include "player/Booster.h"
#include "player/PowerUp.h"

namespace icetag {

void ArenaPickups::MakeWhole() {
    for (const Coin& c : coins)
        if (c.coin) c.coin->PutBack(c.special);
    for (const Ref<Booster>& pad : boosters)
        if (pad) pad->gameObject().SetActive(true);
    for (const Ball& b : balls) {
        if (!b.ball) continue;
        b.ball->transform().setPosition(b.spot);
        if (auto* body = b.ball->getComponent<Rigidbody>()) {
            body->setVelocity({});
            body->setAngularVelocity({});
        }
    }
}

}  // namespace icetag
