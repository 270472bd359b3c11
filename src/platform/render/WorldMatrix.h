#pragma once

#include "platform/render/Mat4.h"

namespace icetag {

class Transform;

// The full object-to-world matrix, composed from the local poses up the parent chain (exact
// even under non-uniform parent scale, unlike position/rotation/lossyScale).
Mat4 worldMatrix(const Transform& transform);

}  // namespace icetag
