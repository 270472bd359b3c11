/*
 * Registers the player's shared state and offers the two foot operations by name; each prints only
 * while foot_steps is set, which MudTrigger raises on contact and clears in its ResetSpeed.
 */
#include "player/PlayerManager.h"

#include "player/FootPrintDetector.h"

namespace icetag {

const OperationTable& PlayerManager::operations() const {
    static const OperationTable table = [] {
        OperationTable t;
        t.add("PrintLeftFoot", &PlayerManager::PrintLeftFoot)
            .add("PrintRightFoot", &PlayerManager::PrintRightFoot);
        return t;
    }();
    return table;
}

void PlayerManager::OnEnable() { Singleton<PlayerManager>::TryRegister(*this); }

void PlayerManager::PrintLeftFoot() {
    if (foot_steps && left_foot) left_foot->FootStep();
}

void PlayerManager::PrintRightFoot() {
    if (foot_steps && right_foot) right_foot->FootStep();
}

}  // namespace icetag
