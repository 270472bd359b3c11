#include "player/PlayerManager.h"

#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/core/ActiveSwitch.h"
#include "platform/core/Engine.h"
#include "platform/render/MeshRenderer.h"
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

void PlayerManager::Shield(double seconds) {
    if (seconds <= 0) return;
    shieldLeft_ = seconds;
}

void PlayerManager::EndShield() {
    shieldLeft_ = 0;
    showBody(true);
}

void PlayerManager::Update() {
    if (!shielded()) return;
    shieldLeft_ -= engine().time().scaledDeltaTime();
    if (!shielded()) {
        EndShield();
        return;
    }
    // Off for the first half of every blink, on for the second, and on when it ends.
    showBody(std::fmod(shieldLeft_, kBlinkSeconds) < kBlinkSeconds / 2);
}

void PlayerManager::showBody(bool shown) {
    if (shown) {
        for (const Ref<MeshRenderer>& part : hidden_)
            if (part) part->setEnabled(true);
        hidden_.clear();
        return;
    }
    if (!hidden_.empty()) return;
    std::vector<Transform*> open{&transform()};
    while (!open.empty()) {
        Transform* at = open.back();
        open.pop_back();
        for (Transform* child : at->children()) open.push_back(child);
        if (auto* part = at->gameObject().getComponent<MeshRenderer>(); part && part->enabled()) {
            part->setEnabled(false);
            hidden_.emplace_back(part);
        }
    }
}

void PlayerManager::PrintLeftFoot() {
    if (foot_steps && left_foot) left_foot->FootStep();
}

void PlayerManager::PrintRightFoot() {
    if (foot_steps && right_foot) right_foot->FootStep();
}

}  // namespace icetag
