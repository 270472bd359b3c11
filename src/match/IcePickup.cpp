#include "match/IcePickup.h"

#include <algorithm>

#include "combat/IceAttack.h"
#include "match/GameController.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"

namespace icetag {

void IcePickup::LateUpdate() {
    busy_.clear();
    if (const GameController* director = GameController::instance())
        for (const Ref<IceAttack>& attack : director->iceAttacks)
            if (attack && attack->playerPick) busy_.push_back(attack.get());
}

void IcePickup::OnCollisionEnter(const Collision& collision) {
    if (!collision.collider || gameObject().destroyPending()) return;
    const IceAttack* attack = collision.collider->gameObject().root().getComponent<IceAttack>();
    if (attack && std::find(busy_.begin(), busy_.end(), attack) == busy_.end())
        engine().Destroy(gameObject());
}

}  // namespace icetag
