#include "combat/SeekerProjectile.h"

#include <algorithm>

#include "combat/EnemyTurn.h"
#include "combat/VFXManager.h"
#include "meta/SoundManager.h"
#include "platform/core/Engine.h"
#include "player/PlayerManager.h"
#include "player/PlayerMovement.h"

namespace icetag {

void SeekerProjectile::Launch(EnemyTurn& thrower, const Vec3& target) {
    thrower_ = &thrower;
    Vec3 gap = target - transform().position();
    gap.y = 0;
    toTarget_ = gap.length();
    rollSpeed_ = std::max(speed, std::min(toTarget_, reach) / flightSeconds);
}

void SeekerProjectile::Update() {
    // A bowl nobody threw lies still.
    if (spent_ || !thrower_) return;
    const float dt = static_cast<float>(engine().time().scaledDeltaTime());
    const float step = rollSpeed_ * dt;
    flown_ += dt;
    distance_ += step;
    Vec3 ahead = transform().forward();
    ahead.y = 0;
    if (ahead.sqrLength() > 0) transform().Translate(ahead.normalized() * step);
    if (spinner) {
        const Quat turn = Quat::angleAxis(spinDegreesPerSecond * dt, Vec3::right());
        spinner->transform().setLocalRotation(spinner->transform().localRotation() * turn);
    }

    const PlayerMovement* movement = PlayerMovement::instance();
    const PlayerManager* player = PlayerManager::instance();
    const bool pending = movement && movement->attacked;
    if (pending && player && flown_ >= armSeconds) {
        Vec3 gap = player->transform().position() - transform().position();
        gap.y = 0;
        if (gap.length() < hitRange) {
            hitPlayer();
            return;
        }
    }
    if (distance_ > std::min(toTarget_ + hitRange, reach)) endFlight();
}

void SeekerProjectile::hitPlayer() {
    spent_ = true;
    if (PlayerManager* player = PlayerManager::instance()) thrower_->CatchPlayer(*player);
    thrower_->EndThrow();
    if (SoundManager* sound = SoundManager::instance()) sound->PlayAudio(kHitClip);
    if (VFXManager* vfx = VFXManager::instance()) vfx->PlayParticle(transform().position());
    gameObject().SetActive(false);
}

// Missed, or rolled on after a dodge: a throw still waiting for the player ends here.
void SeekerProjectile::endFlight() {
    spent_ = true;
    const PlayerMovement* movement = PlayerMovement::instance();
    if (movement && movement->attacked) thrower_->EndThrow();
    gameObject().SetActive(false);
}

}  // namespace icetag
