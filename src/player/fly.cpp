/*
 * Each Update passes Translate the forward vector scaled by minus kStep.
 */
#include "player/fly.h"

#include "platform/core/Transform.h"

namespace icetag {

void fly::Update() { transform().Translate(transform().forward() * -kStep); }

}  // namespace icetag
