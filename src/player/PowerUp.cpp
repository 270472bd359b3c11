#include "player/PowerUp.h"

#include "meta/SoundManager.h"
#include "meta/StoredProgress.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "player/TutorialCoinStep.h"

namespace icetag {

void PowerUp::OnCollisionEnter(const Collision& collision) {
    if (!collision.collider || oncePick) return;
    const bool player = collision.collider->CompareTag("Player");
    if (!player && !collision.collider->CompareTag("AI")) return;
    if (player) playerPick = true;
    Pickup();
}

void PowerUp::Pickup() {
    if (!specialCoin) oncePick = true;
    if (SoundManager* sound = SoundManager::instance()) sound->PlayAudio(SoundManager::Sfx::Coin);
    GameObject* effect = pickupEffect ? &engine().Instantiate(pickupEffect, transform().position(),
                                                              transform().rotation())
                                      : nullptr;

    if (playerPick) {
        StoredProgress(engine()).addCoins(specialCoin ? kSpecialCoinValue : kCoinValue);
        specialCoin = false;
        gameObject().SetActive(false);
    } else if (!specialCoin) {
        gameObject().SetActive(false);
    }

    if (isTut)
        if (TutorialCoinStep* tutorial = TutorialCoinStep::instance()) tutorial->OnTutorialCoin();

    if (effect) engine().Destroy(*effect, kEffectSeconds);
}

void PowerUp::PutBack(bool special) {
    specialCoin = special;
    oncePick = false;
    playerPick = false;
    gameObject().SetActive(true);
}

}  // namespace icetag
