/*
 * Sets the player's speed to the boost on contact, then relies on the named operation ResetSpeed,
 * delayed by Invoke, to end it.
 */
#include "player/Booster.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "player/PlayerMovement.h"
#include "player/PlayerSpeeds.h"

namespace icetag {

const OperationTable& Booster::operations() const {
    static const OperationTable table = [] {
        OperationTable t;
        t.add("ResetSpeed", &Booster::ResetSpeed);
        return t;
    }();
    return table;
}

void Booster::OnCollisionEnter(const Collision& collision) {
    if (!collision.collider || !collision.collider->CompareTag("Player")) return;
    PlayerMovement* movement = PlayerMovement::instance();
    if (!movement) return;
    // Done only once a movement is found, so a contact without one leaves the pad in place.
    gameObject().SetActive(false);
    movement->_speed = PlayerSpeeds::kBoost;
    Invoke("ResetSpeed", kBoostSeconds);
}

// Sets the ordinary run outright, whatever speed is in force by then.
void Booster::ResetSpeed() {
    if (PlayerMovement* movement = PlayerMovement::instance())
        movement->_speed = PlayerSpeeds::kRun;
}

}  // namespace icetag
