#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace icetag {

// The game's icon, an ice cube under a crown, drawn as RGBA pixels (the launcher's SVG has
// the same shapes) and set on a window.
class WindowIcon {
  public:
    static constexpr int kSize = 64;
    // kSize * kSize pixels, rows from the top, bytes R, G, B, A.
    static std::vector<uint8_t> pixels();
    static void setOn(SDL_Window* window);
};

}  // namespace icetag
