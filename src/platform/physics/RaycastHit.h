#pragma once

#include "platform/core/Ref.h"
#include "platform/math/Vec3.h"

namespace icetag {

class Collider;

struct RaycastHit {
    Vec3 point;
    Vec3 normal;
    float distance = 0;
    Ref<Collider> collider;
};

// Whether a query sees trigger volumes.
enum class QueryTriggers { Ignore, Collide };

}  // namespace icetag
