/*
 * Replaces one point of the line, ignoring indices outside the current count.
 */
#include "platform/render/LineRenderer.h"

namespace icetag {

void LineRenderer::SetPosition(int index, const Vec3& p) {
    if (index >= 0 && index < positionCount()) positions[static_cast<std::size_t>(index)] = p;
}

}  // namespace icetag
