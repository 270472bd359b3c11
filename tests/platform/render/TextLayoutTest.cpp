/*
 * Checks UTF-8 decoding and the layout of text into lines and glyphs, measured with a real font.
 * Expected widths are taken from an unwrapped or smaller layout of the same text, so no font
 * measurements are written into the tests.
 */
#include <gtest/gtest.h>

#include "platform/render/TextLayout.h"

namespace icetag {
namespace {

class TextLayoutTest : public ::testing::Test {
  protected:
    // The font is loaded once for all tests of the suite and released after the last one.
    static void SetUpTestSuite() {
        font_ = std::make_unique<TrueTypeFont>(TrueTypeFont::regularPath());
    }
    static void TearDownTestSuite() { font_.reset(); }
    static std::unique_ptr<TrueTypeFont> font_;
};
std::unique_ptr<TrueTypeFont> TextLayoutTest::font_;

TEST(Utf8, DecodesMultiByteAndReplacesBrokenBytes) {
    // The literal is split because a hex escape takes in every hex digit that follows, and b would
    // be read as part of it.
    EXPECT_EQ(decodeUtf8("a\xC3\x97"
                         "b"),
              (std::u32string{U'a', U'\u00D7', U'b'}));
    EXPECT_EQ(decodeUtf8("\xE2\x82\xAC"), std::u32string{U'\u20AC'});
    // A sequence cut off by the end of the text becomes one replacement character.
    EXPECT_EQ(decodeUtf8("x\xC3"), (std::u32string{U'x', 0xFFFD}));
    EXPECT_EQ(decodeUtf8("\xFF"
                         "a"),
              (std::u32string{0xFFFD, U'a'}));
}

TEST_F(TextLayoutTest, WrapsBetweenWordsToFitAndKeepsExplicitBreaks) {
    const std::string text = "POPULATING 12 / 20 STARTING";
    const TextLayout single = TextLayout::build(*font_, text, 32);
    ASSERT_EQ(single.lines.size(), 1u);
    const float full = single.width();

    // Allowing 60% of the full width forces at least one break.
    const TextLayout wrapped = TextLayout::build(*font_, text, 32, full * 0.6f);
    EXPECT_GE(wrapped.lines.size(), 2u);
    for (const TextLine& line : wrapped.lines) EXPECT_LE(line.width, full * 0.6f + 0.5f);
    EXPECT_EQ(wrapped.glyphs.size(), single.glyphs.size())
        << "spaces are not drawn, letters all are";
    EXPECT_NEAR(wrapped.height(),
                wrapped.metrics.lineHeight() * static_cast<float>(wrapped.lines.size()), 1e-3f);

    const TextLayout broken = TextLayout::build(*font_, "VICTORY\n+500", 32);
    ASSERT_EQ(broken.lines.size(), 2u);
    EXPECT_EQ(broken.glyphs.back().line, 1);
    // The last glyph follows others on its line, so its pen position must have moved on from 0.
    EXPECT_GT(broken.glyphs.back().penX, 0);
    EXPECT_EQ(broken.glyphs.front().line, 0);
}

TEST_F(TextLayoutTest, WidthScalesWithSizeAndTrailingSpacesDoNotCount) {
    const float small = TextLayout::build(*font_, "GO", 20).width();
    const float large = TextLayout::build(*font_, "GO", 40).width();
    EXPECT_NEAR(large / small, 2.0f, 0.05f);
    EXPECT_FLOAT_EQ(TextLayout::build(*font_, "GO   ", 20).width(), small);
    // Empty text still yields one line, not none.
    EXPECT_EQ(TextLayout::build(*font_, "", 20).lines.size(), 1u);
}

}  // namespace
}  // namespace icetag
