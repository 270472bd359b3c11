/*
 * Reads rendered pixels back from OpenGL into an RgbaImage, which can then be inspected or saved
 * as PNG. capture() flips the rows and forces alpha to 255, so pixel(), distinctColours() and
 * writePng() all work on top-down, four-byte pixels.
 */
#include "platform/render/Screenshot.h"

#include <GLES3/gl3.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <cstring>
#include <unordered_set>

namespace icetag {

// Packs the pixel as 0xRRGGBBAA: opaque red is 0xFF0000FF. Coordinates are not checked, so they
// must lie inside the image.
std::uint32_t RgbaImage::pixel(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                           static_cast<std::size_t>(x)) *
                          4;
    return static_cast<std::uint32_t>(pixels[i]) << 24 |
           static_cast<std::uint32_t>(pixels[i + 1]) << 16 |
           static_cast<std::uint32_t>(pixels[i + 2]) << 8 | pixels[i + 3];
}

int RgbaImage::distinctColours(int cap) const {
    std::unordered_set<std::uint32_t> seen;
    for (std::size_t i = 0; i + 3 < pixels.size(); i += 4) {
        // Five bits per channel remain, so 200 and 207 both become 25 and count as one colour.
        // Alpha is ignored.
        const std::uint32_t key = static_cast<std::uint32_t>(pixels[i] >> 3) << 10 |
                                  static_cast<std::uint32_t>(pixels[i + 1] >> 3) << 5 |
                                  static_cast<std::uint32_t>(pixels[i + 2] >> 3);
        seen.insert(key);
        if (static_cast<int>(seen.size()) >= cap) break;
    }
    return static_cast<int>(seen.size());
}

RgbaImage Screenshot::capture(int width, int height) {
    RgbaImage image;
    image.width = width;
    image.height = height;
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> raw(row * static_cast<std::size_t>(height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Needs a current GL context, and raw must already hold width * height * 4 bytes.
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    // GL rows run bottom to top.
    image.pixels.resize(raw.size());
    // With a height of 3, output row 0 comes from raw row 2.
    for (int y = 0; y < height; ++y) {
        std::memcpy(image.pixels.data() + static_cast<std::size_t>(y) * row,
                    raw.data() + static_cast<std::size_t>(height - 1 - y) * row, row);
    }
    // The window is opaque even where blending left alpha below one.
    for (std::size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
    return image;
}

bool Screenshot::writePng(const std::string& path, const RgbaImage& image) {
    // An empty image also reports failure, and no file is attempted.
    if (image.width <= 0 || image.height <= 0) return false;
    return stbi_write_png(path.c_str(), image.width, image.height, 4, image.pixels.data(),
                          image.width * 4) != 0;
}

}  // namespace icetag
