/*
 * Lists the outlines a decal can take, with fixed numeric values.
 */
#pragma once

namespace icetag {

enum class DecalShape { SoftDisc = 0, Footprint = 1, RoundedSquare = 2 };

}  // namespace icetag
