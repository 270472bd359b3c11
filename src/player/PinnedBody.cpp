#include "player/PinnedBody.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"

namespace icetag {

PinnedBody& PinnedBody::Pin(GameObject& object) {
    auto& body = object.addComponent<Rigidbody>();
    body.setUseGravity(false);
    body.setFreezeRotation(true);
    body.setMass(1000);
    body.setDrag(50);
    return object.addComponent<PinnedBody>();
}

void PinnedBody::Awake() {
    body_ = GetComponent<Rigidbody>();
    home_ = transform().position();
}

void PinnedBody::Update() {
    if ((transform().position() - home_).sqrLength() > 1e-8f) transform().setPosition(home_);
    if (body_ && body_->velocity().sqrLength() > 0) body_->setVelocity({});
}

}  // namespace icetag
