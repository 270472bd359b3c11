#include "combat/SeekerProjectile.h"

#include "combat/VFXManager.h"
#include "meta/SoundManager.h"
#include "platform/core/Engine.h"
#include "player/PlayerManager.h"
#include "player/PlayerMovement.h"

namespace icetag {

void SeekerProjectile::Update() {
    if (spent_) return;
    const float dt = static_cast<float>(engine().time().scaledDeltaTime());
    flown_ += dt;
    Vec3 ahead = transform().forward();
    ahead.y = 0;
    if (ahead.sqrLength() > 0) transform().Translate(ahead.normalized() * (speed * dt));
    if (spinner) {
        const Quat turn = Quat::angleAxis(spinDegreesPerSecond * dt, Vec3::right());
        spinner->transform().setLocalRotation(spinner->transform().localRotation() * turn);
    }

    const PlayerMovement* movement = PlayerMovement::instance();
    const PlayerManager* player = PlayerManager::instance();
    if (flown_ < armSeconds || !movement || !movement->attacked || !player) return;
    Vec3 gap = player->transform().position() - transform().position();
    gap.y = 0;
    if (gap.length() < hitRange) hitPlayer();
}

void SeekerProjectile::hitPlayer() {
    spent_ = true;
    PlayerMovement* movement = PlayerMovement::instance();
    PlayerManager* player = PlayerManager::instance();
    player->FreezeByCatch();
    // The throw is over: the prompt goes and normal time comes back, as after a dodge.
    movement->ThrowOver();
    movement->Dodge();
    if (SoundManager* sound = SoundManager::instance()) sound->PlayAudio(kHitClip);
    if (VFXManager* vfx = VFXManager::instance()) vfx->PlayParticle(transform().position());
    gameObject().SetActive(false);
}

}  // namespace icetag
