#pragma once

#include <array>

#include "platform/physics/LayerMask.h"

namespace icetag {

// Which layers touch which. Symmetric; every pair collides until content says otherwise.
class CollisionMatrix {
  public:
    CollisionMatrix() { rows_.fill(kAllLayers); }

    void setCollides(int a, int b, bool collide);
    bool collides(int a, int b) const;
    // Layers that `layer` touches.
    LayerMask row(int layer) const;
    // Layers that some layer in `layers` touches.
    LayerMask touchedBy(LayerMask layers) const;
    // True when some layer in `a` touches some layer in `b`.
    bool anyCollide(LayerMask a, LayerMask b) const;

  private:
    std::array<LayerMask, kLayerCount> rows_;
};

}  // namespace icetag
