/*
 * Keeps one bit mask per layer, written in pairs so that bit b of row a equals bit a of row b, and
 * answers layer queries by testing or joining those masks.
 */
#include "platform/physics/CollisionMatrix.h"

namespace icetag {

void CollisionMatrix::setCollides(int a, int b, bool collide) {
    // A number without a layer bit changes nothing, and rows_ is not indexed with it.
    if (layerBit(a) == 0 || layerBit(b) == 0) return;
    if (collide) {
        rows_[a] |= layerBit(b);
        rows_[b] |= layerBit(a);
    } else {
        rows_[a] &= ~layerBit(b);
        rows_[b] &= ~layerBit(a);
    }
}

bool CollisionMatrix::collides(int a, int b) const { return (row(a) & layerBit(b)) != 0; }

LayerMask CollisionMatrix::row(int layer) const { return layerBit(layer) ? rows_[layer] : 0; }

LayerMask CollisionMatrix::touchedBy(LayerMask layers) const {
    LayerMask out = 0;
    for (int layer = 0; layers != 0; ++layer, layers >>= 1)
        if (layers & 1u) out |= rows_[layer];
    return out;
}

bool CollisionMatrix::anyCollide(LayerMask a, LayerMask b) const {
    for (int layer = 0; a != 0; ++layer, a >>= 1)
        if ((a & 1u) && (rows_[layer] & b)) return true;
    return false;
}

}  // namespace icetag
