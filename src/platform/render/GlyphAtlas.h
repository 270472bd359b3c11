#pragma once

#include <GLES3/gl3.h>

#include <array>
#include <cstdint>
#include <optional>
#include <unordered_map>

#include "platform/render/TrueTypeFont.h"

namespace icetag {

struct AtlasGlyph {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    int width = 0, height = 0;
    int offsetX = 0, offsetY = 0;
};

// A single-channel texture caching glyphs rasterised at the exact pixel sizes the screen
// asks for, so text stays crisp at any window size. A corner of solid white lets flat UI
// shapes share the texture and the draw call with text.
class GlyphAtlas {
  public:
    explicit GlyphAtlas(int size = 2048);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // The glyph of `font` (0 regular, 1 bold) at an integer pixel size, rasterised on first
    // use. nullopt when the atlas is full: the caller draws what it has, calls clear(), and
    // asks again.
    std::optional<AtlasGlyph> glyph(int font, const TrueTypeFont& face, int pixelSize,
                                    char32_t codepoint);
    void clear();

    // Texture coordinate inside the solid white corner.
    std::array<float, 2> whiteUv() const {
        const float centre = 2.0f / static_cast<float>(size_);
        return {centre, centre};
    }
    GLuint texture() const { return texture_; }
    std::size_t cachedGlyphs() const { return glyphs_.size(); }

  private:
    static std::uint64_t key(int font, int pixelSize, char32_t codepoint) {
        return (static_cast<std::uint64_t>(font) << 48) |
               (static_cast<std::uint64_t>(pixelSize) << 32) | codepoint;
    }

    int size_;
    GLuint texture_ = 0;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    std::unordered_map<std::uint64_t, AtlasGlyph> glyphs_;
};

}  // namespace icetag
