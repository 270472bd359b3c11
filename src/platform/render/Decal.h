#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vec3.h"
#include "platform/render/DecalShape.h"

namespace icetag {

// A flat mark lying in the object's XZ plane (footprints, splats), `size` wide (x) and
// long (z) before the object's own scale.
class Decal : public Component {
  public:
    Vec2 size{0.28f, 0.45f};
    Color colour{0.18f, 0.14f, 0.1f, 0.55f};
    DecalShape shape = DecalShape::Footprint;
};

}  // namespace icetag
