#pragma once

#include <cstdint>

namespace icetag {

// One bit per layer (0..31), as used by queries and the collision matrix.
using LayerMask = uint32_t;

inline constexpr int kLayerCount = 32;
inline constexpr LayerMask kAllLayers = 0xffffffffu;

constexpr LayerMask layerBit(int layer) {
    return layer >= 0 && layer < kLayerCount ? LayerMask{1} << layer : 0;
}

}  // namespace icetag
