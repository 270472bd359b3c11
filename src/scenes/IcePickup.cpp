#include "scenes/IcePickup.h"

#include "combat/IceAttack.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"

namespace icetag {

void IcePickup::OnCollisionEnter(const Collision& collision) {
    if (!collision.collider || gameObject().destroyPending()) return;
    if (collision.collider->gameObject().root().getComponent<IceAttack>())
        engine().Destroy(gameObject());
}

}  // namespace icetag
