/*
 * Lets the player's touch collect the coin: it is switched off first, then the tutorial manager is
 * told; colliders without the Player tag are ignored.
 */
#include "tutorial/TutCoin.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "tutorial/TutManagerMultiplayer.h"

namespace icetag {

void TutCoin::OnCollisionEnter(const Collision& collision) {
    if (!collision.collider || !collision.collider->CompareTag("Player")) return;
    gameObject().SetActive(false);
    if (TutManagerMultiplayer* t = TutManagerMultiplayer::instance()) t->OnTutorialCoin();
}

}  // namespace icetag
