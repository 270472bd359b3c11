#include "combat/BowlManager.h"

#include "combat/IceAttack.h"
#include "meta/SoundManager.h"
#include "platform/anim/Animator.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "player/PlayerMovement.h"
#include "rules/MatchDirector.h"

namespace icetag {
namespace {

// Switches off movement for a player only; DestroyMe switches off an AI's agent itself.
void freeze(IceAttack& target) {
    if (target.iceBox) target.iceBox->SetActive(true);
    target.isFreezed = true;
    if (target.animator) target.animator->setEnabled(false);
    if (target.isPlayer && target.pm) target.pm->setEnabled(false);
}

}  // namespace

const OperationTable& BowlManager::operations() const {
    static const OperationTable table = [] {
        OperationTable t;
        t.add("DestroyMe", &BowlManager::DestroyMe);
        return t;
    }();
    return table;
}

void BowlManager::OnEnable() {
    // A reused ball still carries the flag from its last burst, which would stop both Update and
    // DestroyMe.
    destroyed = false;
    Invoke("DestroyMe", kFlightSeconds);
}

void BowlManager::Update() {
    if (destroyed) return;
    transform().Translate(transform().forward() *
                          (speed * static_cast<float>(engine().time().scaledDeltaTime())));
}

void BowlManager::DestroyMe() {
    if (destroyed) return;
    destroyed = true;
    const Vec3 burst = transform().position();
    if (hit_effect)
        engine().Destroy(engine().Instantiate(hit_effect, burst, Quat::identity()),
                         kHitEffectSeconds);

    hits.clear();

    // A ball whose thrower has gone bursts without freezing: nobody is left to score.
    if (IceAttack* thrower = iceAttack.get()) {
        const float radius = thrower->isPlayer
                                 ? kPlayerBurstRadius
                                 : engine().random().Range(kAiBurstRadiusMin, kAiBurstRadiusMax);
        hits = engine().service<PhysicsWorld>().OverlapSphere(burst, radius, layerToHit);
        // Of the many balls in a stage, the player hears its own and those that reach it.
        bool heard = thrower->isPlayer, frozeForThePlayer = false;
        for (const Ref<Collider>& hit : hits) {
            if (!hit || !iceAttack) continue;
            IceAttack* target = hit->gameObject().root().getComponent<IceAttack>();
            if (!target || target->isFreezed || target == thrower) continue;
            freeze(*target);
            heard = heard || target->isPlayer;
            frozeForThePlayer = frozeForThePlayer || thrower->isPlayer || target->isPlayer;
            thrower->AddScore();
            if (!target->isPlayer && target->meshAgent) target->meshAgent->setEnabled(false);
            if (thrower->isPlayer && thrower->gameController)
                thrower->gameController->PlayerScored(thrower->myScore);
        }
        if (heard) SoundManager::Play(SoundManager::Sfx::Burst);
        if (frozeForThePlayer) SoundManager::Play(SoundManager::Sfx::Freeze);
    }
    gameObject().SetActive(false);
}

}  // namespace icetag
