/*
 * Packs glyph bitmaps into a square texture in rows, left to right, each new row starting below
 * the tallest glyph of the last. glyph() answers from its cache or rasterises, places and uploads.
 * Single glyphs are never evicted; clear() empties everything, and texture coordinates handed out
 * before it no longer hold.
 */
#include "platform/render/GlyphAtlas.h"

#include <vector>

namespace icetag {

namespace {
// The gap keeps linear filtering from bleeding one glyph into the next.
constexpr int kPadding = 1;
constexpr int kWhiteBlock = 4;
}  // namespace

GlyphAtlas::GlyphAtlas(int size) : size_(size) {
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, size_, size_, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
    clear();
}

GlyphAtlas::~GlyphAtlas() { glDeleteTextures(1, &texture_); }

void GlyphAtlas::clear() {
    glyphs_.clear();
    glBindTexture(GL_TEXTURE_2D, texture_);
    // Rows are packed bytes; the default alignment of 4 would misread widths that are not
    // multiples of 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Padding is never uploaded later, so it has to be zeroed here.
    const std::vector<std::uint8_t> zero(static_cast<std::size_t>(size_ * size_), 0);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, size_, size_, GL_RED, GL_UNSIGNED_BYTE, zero.data());
    const std::vector<std::uint8_t> white(kWhiteBlock * kWhiteBlock, 255);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kWhiteBlock, kWhiteBlock, GL_RED, GL_UNSIGNED_BYTE,
                    white.data());
    shelfX_ = kWhiteBlock + kPadding;
    shelfY_ = 0;
    shelfHeight_ = kWhiteBlock;
}

std::optional<AtlasGlyph> GlyphAtlas::glyph(int font, const TrueTypeFont& face, int pixelSize,
                                            char32_t codepoint) {
    const std::uint64_t k = key(font, pixelSize, codepoint);
    if (auto it = glyphs_.find(k); it != glyphs_.end()) return it->second;

    const GlyphBitmap bitmap = face.rasterise(codepoint, static_cast<float>(pixelSize));
    // Clearing could not make room for a glyph this large, so an empty one is returned instead of
    // nullopt, which would invite a pointless retry.
    if (bitmap.width + kPadding > size_ || bitmap.height + kPadding > size_) return AtlasGlyph{};
    // In a 2048 atlas, a glyph 20 wide at x 2030 needs 2051 and starts a new row.
    if (shelfX_ + bitmap.width + kPadding > size_) {
        shelfY_ += shelfHeight_ + kPadding;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    if (shelfY_ + bitmap.height + kPadding > size_) return std::nullopt;

    AtlasGlyph g;
    g.width = bitmap.width;
    g.height = bitmap.height;
    g.offsetX = bitmap.offsetX;
    g.offsetY = bitmap.offsetY;
    const auto fsize = static_cast<float>(size_);
    g.u0 = static_cast<float>(shelfX_) / fsize;
    g.v0 = static_cast<float>(shelfY_) / fsize;
    g.u1 = static_cast<float>(shelfX_ + bitmap.width) / fsize;
    g.v1 = static_cast<float>(shelfY_ + bitmap.height) / fsize;
    // Glyphs without pixels skip the upload but are still cached.
    if (!bitmap.pixels.empty()) {
        glBindTexture(GL_TEXTURE_2D, texture_);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, shelfX_, shelfY_, bitmap.width, bitmap.height, GL_RED,
                        GL_UNSIGNED_BYTE, bitmap.pixels.data());
    }
    shelfX_ += bitmap.width + kPadding;
    shelfHeight_ = std::max(shelfHeight_, bitmap.height);
    glyphs_.emplace(k, g);
    return g;
}

}  // namespace icetag
