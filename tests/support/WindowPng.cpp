/*
 * Loads window screenshots and measures them by counting pixels, so tests can judge a picture
 * without a stored reference. A file that cannot be read becomes an empty image, which the
 * measuring functions accept.
 */
#include "support/WindowPng.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <unordered_map>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace icetag::testing {

RgbaImage LoadPng(const std::string& path) {
    int w = 0, h = 0, channels = 0;
    // The final 4 makes stb_image return RGBA whatever channels the file has, which the size
    // computed below depends on.
    stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    RgbaImage image;
    if (data == nullptr) return image;
    image.width = w;
    image.height = h;
    image.pixels.assign(data, data + static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(data);
    return image;
}

double LargestColourShare(const RgbaImage& image) {
    const int total = image.width * image.height;
    // An empty image counts as flat, which also avoids dividing by zero.
    if (total == 0) return 1;
    std::unordered_map<std::uint32_t, int> counts;
    int largest = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x)
            largest = std::max(largest, ++counts[image.pixel(x, y)]);
    }
    return static_cast<double>(largest) / total;
}

int DifferingPixels(const RgbaImage& a, const RgbaImage& b) {
    // Images of different sizes are not compared; every pixel of `a` counts as differing.
    if (a.width != b.width || a.height != b.height) return a.width * a.height;
    int n = 0;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) n += a.pixel(x, y) != b.pixel(x, y);
    }
    return n;
}

int PixelsNear(const RgbaImage& image, int x0, int y0, int x1, int y1, std::uint32_t rgb,
               int tolerance) {
    int n = 0;
    // x1 and y1 are exclusive, and the rectangle is clipped to the image, so it may reach past the
    // edges.
    for (int y = std::max(0, y0); y < std::min(image.height, y1); ++y) {
        for (int x = std::max(0, x0); x < std::min(image.width, x1); ++x) {
            const std::uint8_t* p =
                &image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 4];
            bool near = true;
            for (int c = 0; c < 3; ++c) {
                // Takes red, green and blue by shifts of 16, 8 and 0: 0x336699 gives 0x33, 0x66,
                // 0x99. Alpha is not compared.
                const int want = static_cast<int>((rgb >> (16 - 8 * c)) & 0xFF);
                near = near && std::abs(p[c] - want) <= tolerance;
            }
            n += near;
        }
    }
    return n;
}

void KeepScreenshot(const std::string& path) {
    const char* directory = std::getenv("ICETAG_WINDOW_SHOTS");
    if (directory == nullptr || *directory == '\0') return;
    namespace fs = std::filesystem;
    // Errors go into this unread code, so a failed copy neither throws nor fails the test.
    std::error_code ignored;
    fs::create_directories(directory, ignored);
    fs::copy_file(path, fs::path(directory) / fs::path(path).filename(),
                  fs::copy_options::overwrite_existing, ignored);
}

}  // namespace icetag::testing
