// Ice pickups of the knock-out stages. Placing the first pair and handing pickups to AI
// characters land with the pickup work; clearing the targets is needed by the collectors now.
#include "combat/IceAttack.h"
#include "match/GameController.h"

namespace icetag {

void GameController::SpawnIceCollectable() {}

void GameController::AddIcePickUp() {}

void GameController::RemoveIcePickUp() {
    for (const Ref<IceAttack>& entry : iceAttacks)
        if (entry) entry->icePickUp = nullptr;
}

}  // namespace icetag
