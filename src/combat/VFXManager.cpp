/*
 * Spawns a half-scale copy of the particle prefab at the given point and has the engine destroy it
 * two seconds later; without a prefab nothing plays.
 */
#include "combat/VFXManager.h"

namespace icetag {

void VFXManager::Awake() { Singleton<VFXManager>::TryRegister(*this); }

void VFXManager::PlayParticle(const Vec3& pos) {
    if (!particle) return;
    GameObject& effect = engine().Instantiate(particle, pos, Quat::identity());
    effect.transform().setLocalScale(Vec3::one() * kEffectScale);
    engine().Destroy(effect, kEffectSeconds);
}

}  // namespace icetag
