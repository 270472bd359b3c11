#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace icetag {

// An RGBA image, rows top to bottom.
struct RgbaImage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;

    std::uint32_t pixel(int x, int y) const;
    // Distinct colours after dropping the low bits of each channel, capped at `cap`.
    int distinctColours(int cap = 4096) const;
};

class Screenshot {
  public:
    // Reads the current read framebuffer (the back buffer before a swap).
    static RgbaImage capture(int width, int height);
    // Returns false when the file cannot be written.
    static bool writePng(const std::string& path, const RgbaImage& image);
};

}  // namespace icetag
