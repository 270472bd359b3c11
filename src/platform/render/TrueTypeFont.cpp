#include "platform/render/TrueTypeFont.h"

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

namespace icetag {

struct TrueTypeFont::Parsed {
    stbtt_fontinfo info{};
};

TrueTypeFont::TrueTypeFont(const std::string& path) : parsed_(std::make_unique<Parsed>()) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("cannot open font " + path);
    data_.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    const int offset = stbtt_GetFontOffsetForIndex(data_.data(), 0);
    if (data_.empty() || offset < 0 || !stbtt_InitFont(&parsed_->info, data_.data(), offset)) {
        throw std::runtime_error("cannot parse font " + path);
    }
}

// Defined here because unique_ptr needs the complete Parsed type to delete it, and the header only
// declares it.
TrueTypeFont::~TrueTypeFont() = default;

namespace {
// Debian's fonts-dejavu-core, which the package depends on.
constexpr const char* kFontDir = "/usr/share/fonts/truetype/dejavu/";

std::string FontPath(const char* name) {
    std::string path = std::string(kFontDir) + name;
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        throw std::runtime_error("no font " + path + " (install the fonts-dejavu-core package)");
    return path;
}
}  // namespace

std::string TrueTypeFont::regularPath() { return FontPath("DejaVuSans.ttf"); }

std::string TrueTypeFont::boldPath() { return FontPath("DejaVuSans-Bold.ttf"); }

// Pixels per font unit: with 2048 units to the em, size 24 gives 24 / 2048, so an advance of 1024
// units becomes 12 pixels.
float TrueTypeFont::scale(float size) const {
    return stbtt_ScaleForMappingEmToPixels(&parsed_->info, size);
}

FontVerticalMetrics TrueTypeFont::verticalMetrics(float size) const {
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&parsed_->info, &ascent, &descent, &lineGap);
    const float s = scale(size);
    return {static_cast<float>(ascent) * s, static_cast<float>(descent) * s,
            static_cast<float>(lineGap) * s};
}

// A codepoint the font lacks maps to glyph 0, so it gets that glyph's advance rather than zero.
float TrueTypeFont::advance(char32_t codepoint, float size) const {
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&parsed_->info, static_cast<int>(codepoint), &advance, &bearing);
    return static_cast<float>(advance) * scale(size);
}

float TrueTypeFont::kerning(char32_t left, char32_t right, float size) const {
    return static_cast<float>(stbtt_GetCodepointKernAdvance(&parsed_->info, static_cast<int>(left),
                                                            static_cast<int>(right))) *
           scale(size);
}

bool TrueTypeFont::hasGlyph(char32_t codepoint) const {
    return stbtt_FindGlyphIndex(&parsed_->info, static_cast<int>(codepoint)) != 0;
}

GlyphBitmap TrueTypeFont::rasterise(char32_t codepoint, float size) const {
    GlyphBitmap bitmap;
    const float s = scale(size);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetCodepointBitmapBox(&parsed_->info, static_cast<int>(codepoint), s, s, &x0, &y0, &x1,
                                &y1);
    // The box is y down from the baseline: y0 = -17 and y1 = 0 give height 17 and offsetY -17. A
    // space has an empty box, leaving no pixels to draw.
    bitmap.width = std::max(0, x1 - x0);
    bitmap.height = std::max(0, y1 - y0);
    bitmap.offsetX = x0;
    bitmap.offsetY = y0;
    bitmap.pixels.resize(static_cast<std::size_t>(bitmap.width * bitmap.height));
    if (!bitmap.pixels.empty()) {
        stbtt_MakeCodepointBitmap(&parsed_->info, bitmap.pixels.data(), bitmap.width, bitmap.height,
                                  bitmap.width, s, s, static_cast<int>(codepoint));
    }
    return bitmap;
}

}  // namespace icetag
