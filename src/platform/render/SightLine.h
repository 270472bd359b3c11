#pragma once

#include "platform/math/Vec3.h"
#include "platform/render/Mat4.h"
#include "platform/render/MeshKind.h"

namespace icetag {

// Whether a mesh drawn with this world matrix stands across the line of sight from `eye` to
// `target`: its box (the unit cube, capsules twice as tall) meets the segment.
bool BlocksSight(const Mat4& model, MeshKind kind, const Vec3& eye, const Vec3& target);

}  // namespace icetag
