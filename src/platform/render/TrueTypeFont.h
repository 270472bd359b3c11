#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace icetag {

struct GlyphBitmap {
    int width = 0, height = 0;
    int offsetX = 0, offsetY = 0;  // top-left relative to the pen on the baseline, y down
    std::vector<std::uint8_t> pixels;
};

struct FontVerticalMetrics {
    float ascent = 0, descent = 0, lineGap = 0;  // pixels; descent is negative
    float lineHeight() const { return ascent - descent + lineGap; }
};

// A TrueType file read into memory and parsed by stb_truetype. Sizes are em sizes in
// pixels, the way UI font sizes are given.
class TrueTypeFont {
  public:
    // Throws std::runtime_error when the file cannot be read or parsed.
    explicit TrueTypeFont(const std::string& path);
    ~TrueTypeFont();
    TrueTypeFont(const TrueTypeFont&) = delete;
    TrueTypeFont& operator=(const TrueTypeFont&) = delete;

    FontVerticalMetrics verticalMetrics(float size) const;
    float advance(char32_t codepoint, float size) const;
    float kerning(char32_t left, char32_t right, float size) const;
    bool hasGlyph(char32_t codepoint) const;
    GlyphBitmap rasterise(char32_t codepoint, float size) const;

    // The system's DejaVu fonts; throw std::runtime_error naming the missing file and its
    // package when it is not installed.
    static std::string regularPath();
    static std::string boldPath();

  private:
    float scale(float size) const;

    struct Parsed;
    std::vector<unsigned char> data_;
    std::unique_ptr<Parsed> parsed_;
};

}  // namespace icetag
