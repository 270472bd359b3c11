#include "match/TargetMarker.h"

#include <cmath>

#include "combat/EnemyManager.h"
#include "combat/IceAttack.h"
#include "platform/core/Engine.h"
#include "platform/render/OffscreenIndicatorTarget.h"
#include "rules/MatchDirector.h"

namespace icetag {

const GameObject* TargetMarker::markedCharacter() const {
    if (!director) return nullptr;
    const MatchState& match = director->state();
    if (match.game_state != MatchState::GameState::KnockOut || !match.game_started) return nullptr;
    const IceAttack* player = match.playerIceAttack.get();
    if (!player || player->stageCompleted) return nullptr;
    const IceAttack* target = player->targetAI.get();
    if (!target || target == player || target->isFreezed || !target->isActiveAndEnabled())
        return nullptr;
    return &target->gameObject();
}

void TargetMarker::LateUpdate() {
    const GameObject* target = markedCharacter();
    show(target != nullptr);
    if (!target) return;
    // The off-screen indicator's box and arrow on the target match the ring.
    if (const IceAttack* marked = target->getComponent<IceAttack>())
        if (marked->em && marked->em->indicatorUI) marked->em->indicatorUI->colour = kGold;
    const Vec3 at = target->transform().position();
    const float t = static_cast<float>(engine().time().time());
    if (ring) ring->transform().setPosition(at + Vec3{0, kRingLift, 0});
    if (pointer) {
        pointer->transform().setPosition(
            at + Vec3{0, kPointerHeight + kBobMetres * std::sin(t * kBobPerSecond), 0});
        pointer->transform().setEulerAngles({180, t * 90, 0});
    }
}

void TargetMarker::show(bool shown) {
    for (const Ref<GameObject>* piece : {&ring, &pointer})
        if (*piece && (*piece)->activeSelf() != shown) (*piece)->SetActive(shown);
}

}  // namespace icetag
