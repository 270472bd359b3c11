#include "platform/render/SceneResolution.h"

#include <algorithm>
#include <cmath>

namespace icetag {

PixelSize SceneResolution::of(PixelSize screen, float density, float densityCap) {
    if (!(densityCap > 0) || !(density > densityCap)) return screen;
    const float scale = densityCap / density;
    const auto scaled = [scale](int pixels) {
        return std::max(1, static_cast<int>(std::lround(static_cast<float>(pixels) * scale)));
    };
    return {scaled(screen.width), scaled(screen.height)};
}

}  // namespace icetag
