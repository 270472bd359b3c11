#include "player/MudTrigger.h"

#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "player/FootPrintDetector.h"
#include "player/MudWalker.h"
#include "player/PlayerManager.h"
#include "player/PlayerMovement.h"
#include "player/PlayerSpeeds.h"

namespace icetag {

const OperationTable& MudTrigger::operations() const {
    static const OperationTable table = [] {
        OperationTable t;
        t.add("ResetSpeed", &MudTrigger::ResetSpeed);
        return t;
    }();
    return table;
}

void MudTrigger::OnCollisionEnter(const Collision& collision) {
    if (!collision.collider) return;
    const Collider& touching = *collision.collider;
    if (touching.CompareTag("Player")) {
        PlayerManager* state = PlayerManager::instance();
        PlayerMovement* movement = PlayerMovement::instance();
        if (!state || !movement) return;
        if (state->left_foot) state->left_foot->foot_print = left_foot_print;
        if (state->right_foot) state->right_foot->foot_print = right_foot_print;
        movement->_speed = PlayerSpeeds::kMud;
        state->foot_steps = true;
        Invoke("ResetSpeed", kSlowSeconds);
        return;
    }
    if (!touching.CompareTag("EnemyBody")) return;
    if (MudWalker* hider = touching.gameObject().root().getComponent<MudWalker>())
        hider->WalkIntoMud(left_foot_print, right_foot_print, kAiSpeedFactor);
}

void MudTrigger::ResetSpeed() {
    if (PlayerMovement* movement = PlayerMovement::instance())
        movement->_speed = PlayerSpeeds::kRun;
    if (PlayerManager* state = PlayerManager::instance()) state->foot_steps = false;
}

}  // namespace icetag
