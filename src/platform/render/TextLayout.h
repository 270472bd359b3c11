#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/render/TrueTypeFont.h"

namespace icetag {

// Decodes UTF-8; malformed bytes become U+FFFD.
std::u32string decodeUtf8(std::string_view text);

struct PlacedGlyph {
    char32_t codepoint;
    float penX;  // from the left of the line
    int line;
};

struct TextLine {
    float width = 0;
};

// Text broken into lines at '\n' and, when maxWidth > 0, between words that would run past
// it. Positions are in pixels at the given em size.
struct TextLayout {
    std::vector<PlacedGlyph> glyphs;
    std::vector<TextLine> lines;
    FontVerticalMetrics metrics;
    float size = 0;

    float width() const;
    float height() const { return static_cast<float>(lines.size()) * metrics.lineHeight(); }

    static TextLayout build(const TrueTypeFont& font, std::string_view text, float size,
                            float maxWidth = 0);
};

}  // namespace icetag
