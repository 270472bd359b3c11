/*
 * Moves the player to the linked portal on contact and holds a guard on PlayerManager, shared by
 * all portals, until ResetPos clears it.
 */
#include "player/PortalTrigger.h"

#include "meta/SoundManager.h"
#include "platform/physics/Collider.h"
#include "player/PlayerManager.h"

namespace icetag {

const OperationTable& PortalTrigger::operations() const {
    static const OperationTable table = [] {
        OperationTable t;
        t.add("ResetPos", &PortalTrigger::ResetPos);
        return t;
    }();
    return table;
}

void PortalTrigger::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag("PlayerHit")) return;
    PlayerManager* state = PlayerManager::instance();
    if (!state || state->traveling_via_portal) return;
    // Raised before the move, so that arriving inside the other portal's trigger does not send the
    // player straight back.
    state->traveling_via_portal = true;
    Invoke("ResetPos", kGuardSeconds);
    // Without a linked portal the player stays put, but the guard and sound still apply.
    if (portal_to_travel) state->transform().setPosition(portal_to_travel->transform().position());
    if (SoundManager* sound = SoundManager::instance()) sound->PlayAudio(SoundManager::Sfx::Portal);
}

void PortalTrigger::ResetPos() {
    if (PlayerManager* state = PlayerManager::instance()) state->traveling_via_portal = false;
}

}  // namespace icetag
