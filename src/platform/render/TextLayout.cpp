/*
 * Turns UTF-8 text into positioned glyphs grouped in lines. build() decodes the bytes, splits at
 * newlines and then places one word at a time, measuring it before deciding whether it still fits.
 * Glyph positions are offsets from the start of their line, and line widths grow as glyphs are
 * added.
 */
#include "platform/render/TextLayout.h"

#include <algorithm>

namespace icetag {

// Malformed input is replaced, not rejected: a bad byte yields U+FFFD and decoding resumes at the
// very next byte. For C3 A9 the lead gives 3, and 3 << 6 | 0x29 is U+00E9.
std::u32string decodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t cp = 0;
        if (lead < 0x80) {
            cp = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            cp = lead & 0x1F, extra = 1;
        } else if ((lead & 0xF0) == 0xE0) {
            cp = lead & 0x0F, extra = 2;
        } else if ((lead & 0xF8) == 0xF0) {
            cp = lead & 0x07, extra = 3;
        } else {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // Catches a sequence cut off by the end of the text before its bytes are read.
        bool ok = i + static_cast<std::size_t>(extra) < text.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (next & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

float TextLayout::width() const {
    float w = 0;
    for (const TextLine& line : lines) w = std::max(w, line.width);
    return w;
}

TextLayout TextLayout::build(const TrueTypeFont& font, std::string_view text, float size,
                             float maxWidth) {
    TextLayout layout;
    layout.size = size;
    layout.metrics = font.verticalMetrics(size);
    const std::u32string all = decodeUtf8(text);

    std::size_t paragraphStart = 0;
    // The <= gives empty text one empty line, and "a\n" a second, empty one.
    while (paragraphStart <= all.size()) {
        std::size_t paragraphEnd = all.find(U'\n', paragraphStart);
        if (paragraphEnd == std::u32string::npos) paragraphEnd = all.size();
        layout.lines.emplace_back();
        float pen = 0;
        char32_t previous = 0;
        std::size_t i = paragraphStart;
        while (i < paragraphEnd) {
            // One run of spaces followed by one word.
            std::size_t wordStart = i;
            while (wordStart < paragraphEnd && all[wordStart] == U' ') ++wordStart;
            std::size_t wordEnd = wordStart;
            while (wordEnd < paragraphEnd && all[wordEnd] != U' ') ++wordEnd;

            float spaces = 0;
            for (std::size_t k = i; k < wordStart; ++k) spaces += font.advance(U' ', size);
            float wordWidth = 0;
            for (std::size_t k = wordStart; k < wordEnd; ++k) {
                if (k > wordStart) wordWidth += font.kerning(all[k - 1], all[k], size);
                wordWidth += font.advance(all[k], size);
            }
            // previous is 0 until a glyph stands on the line, so a first word wider than maxWidth
            // stays there and overflows instead of leaving an empty line.
            const bool lineHasWords = previous != 0;
            // With maxWidth 100, pen 70, spaces 5 and a word of 30 make 105, so the word wraps and
            // its spaces are dropped. A maxWidth of 0 or less turns wrapping off.
            if (maxWidth > 0 && lineHasWords && pen + spaces + wordWidth > maxWidth) {
                layout.lines.emplace_back();
                pen = 0;
                previous = 0;
            } else {
                pen += spaces;
            }
            for (std::size_t k = wordStart; k < wordEnd; ++k) {
                const char32_t cp = all[k];
                // Kerning applies only within a word, matching the measurement above.
                if (previous != 0 && k > wordStart) pen += font.kerning(previous, cp, size);
                layout.glyphs.push_back({cp, pen, static_cast<int>(layout.lines.size()) - 1});
                pen += font.advance(cp, size);
                previous = cp;
                // Set only after a glyph, so trailing spaces do not widen the line.
                layout.lines.back().width = pen;
            }
            i = wordEnd;
        }
        paragraphStart = paragraphEnd + 1;
    }
    return layout;
}

}  // namespace icetag
