#include "player/PlayerManager.h"

#include "platform/anim/Animator.h"
#include "platform/core/ActiveSwitch.h"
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

bool PlayerManager::FreezeByCatch() {
    if (is_freezed) return false;
    is_freezed = true;
    if (ice_box) ice_box->SetActive(true);
    if (auto* look = GetComponent<Animator>()) look->setEnabled(false);
    return true;
}

void PlayerManager::Thaw() {
    is_freezed = false;
    setActive(ice_box, false);
    if (auto* look = GetComponent<Animator>()) look->setEnabled(true);
}

void PlayerManager::PrintLeftFoot() {
    if (foot_steps && left_foot) left_foot->FootStep();
}

void PlayerManager::PrintRightFoot() {
    if (foot_steps && right_foot) right_foot->FootStep();
}

}  // namespace icetag
