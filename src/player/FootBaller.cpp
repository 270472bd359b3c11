#include "player/FootBaller.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "player/PowerUp.h"

namespace icetag {

void FootBaller::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag("FootBall")) return;
    // A taken coin waits inactive for the next level; firing it again would pay the player who
    // took it a second time.
    if (!powerUp || !powerUp->gameObject().activeInHierarchy()) return;
    powerUp->Pickup();
}

}  // namespace icetag
