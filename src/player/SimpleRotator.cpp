/*
 * Multiplying the step on the left applies it about world axes.
 */
#include "player/SimpleRotator.h"

#include "platform/core/Transform.h"

namespace icetag {

void SimpleRotator::Update() {
    transform().setRotation(Quat::euler(rotation * speed) * transform().rotation());
}

}  // namespace icetag
