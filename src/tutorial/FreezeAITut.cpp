#include "tutorial/FreezeAITut.h"

#include "meta/SoundManager.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/MeshRenderer.h"
#include "tutorial/TutManagerMultiplayer.h"

namespace icetag {

const OperationTable& FreezeAITut::operations() const {
    static const OperationTable table = [] {
        OperationTable t;
        t.add("DestroyMe", &FreezeAITut::DestroyMe).add("TutNext", &FreezeAITut::TutNext);
        return t;
    }();
    return table;
}

void FreezeAITut::OnEnable() {
    destroyed = false;
    // At the default speed of 10 the ball covers about 6 units before it bursts.
    Invoke("DestroyMe", kFlightSeconds);
}

void FreezeAITut::Update() {
    if (destroyed) return;
    const float dt = static_cast<float>(engine().time().scaledDeltaTime());
    transform().setPosition(transform().position() + transform().forward() * speed * dt);
}

void FreezeAITut::DestroyMe() {
    if (destroyed) return;
    destroyed = true;
    if (hit_effect) {
        GameObject& effect =
            engine().Instantiate(hit_effect, transform().position(), Quat::identity());
        engine().Destroy(effect, kEffectSeconds);
    }
    hits = engine().service<PhysicsWorld>().OverlapSphere(transform().position(), kBurstRadius,
                                                          layerToHit);
    TutManagerMultiplayer* t = TutManagerMultiplayer::instance();
    SoundManager::Play(SoundManager::Sfx::Burst);
    if (!hits.empty()) SoundManager::Play(SoundManager::Sfx::Freeze);
    for (const Ref<Collider>& hit : hits) {
        if (!hit) continue;
        if (auto* look = hit->gameObject().getComponent<MeshRenderer>()) look->setEnabled(true);
        if (t) t->CountFreeze();
        engine().debugLog().Log("Calling on click next tut");
    }
    gameObject().SetActive(false);
    Invoke("TutNext", kNextDelay);
}

void FreezeAITut::TutNext() {
    TutManagerMultiplayer* t = TutManagerMultiplayer::instance();
    // Two frozen moves the hints on, three does not; the count is read now, not at the burst.
    if (t && t->totalFreezed <= kMostFrozenToGoOn) t->OnClickNextTut();
}

}  // namespace icetag
