#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/render/IndicatorPlacement.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/IndicatorCover.h"
#include "platform/ui/IndicatorKeepOut.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiScreenGeometry.h"
#include "platform/window/IndicatorDrawer.h"
#include "support/ScreenRects.h"

namespace icetag {
namespace {

using testing::centredAt;

// Letters 0.6 em wide and 1 em high, unwrapped.
Vec2 measure(std::string_view text, float size, bool, float) {
    // "53" at size 56 measures 2 * 0.6 * 56 = 67.2 by 56.
    return {0.6f * size * static_cast<float>(text.size()), size};
}

// A HUD at 1280 x 720 on a 1920 x 1080 canvas: a match timer "53" in a wide label box and a
// pause button keep the indicators away; a plain picture, a hidden counter and an empty
// label do not.
class IndicatorKeepOutTest : public ::testing::Test {
  protected:
    IndicatorKeepOutTest() {
        GameObject& root = e.CreateObject("canvas");
        root.addComponent<Canvas>();
        GameObject& t = e.CreateObject("timer_text", &root);
        timer = &t.addComponent<Text>();
        timer->rect = centredAt({960, 850}, {300, 80});
        timer->fontSize = 56;
        timer->setText("53");
        t.addComponent<IndicatorKeepOut>();
        GameObject& p = e.CreateObject("pause_icon", &root);
        pause = &p.addComponent<Image>();
        pause->rect = centredAt({1830, 900}, {110, 110});
        p.addComponent<IndicatorKeepOut>();
        // It fills the whole canvas, so if it counted, every target on the screen would be behind
        // it.
        e.CreateObject("backdrop", &root).addComponent<Image>().rect =
            centredAt({960, 540}, {1920, 1080});
        GameObject& hidden = e.CreateObject("level_no", &root);
        hidden.addComponent<Text>().setText("LEVEL 1");
        hidden.addComponent<IndicatorKeepOut>();
        hidden.SetActive(false);
        GameObject& blank = e.CreateObject("blank", &root);
        // It is active and marked but its text is never set, so it has no letters to protect.
        blank.addComponent<Text>();
        blank.addComponent<IndicatorKeepOut>();
    }

    // Turns a rectangle measured from the bottom left into one measured from the top left. A box
    // that starts 540 above the bottom and is 53 high has its top at 720 - 540 - 53 = 127.
    PixelRect boxOf(const UiElement& element) const {
        const ScreenRect r = UiScreenGeometry::rect(element, screen);
        return {r.x, screen.y - r.y - r.h, r.w, r.h};
    }

    Engine e;
    Text* timer = nullptr;
    Image* pause = nullptr;
    const Vec2 screen{1280, 720};
};

TEST_F(IndicatorKeepOutTest, TheVisibleMarkedPiecesKeepOutALabelOnlyWhereItsLettersAre) {
    // The checks below rely on the order: the timer, created first, comes before the pause button.
    const std::vector<PixelRect> keepOut = IndicatorDrawer::keepOutRects(e, screen, measure);
    ASSERT_EQ(keepOut.size(), 2u);

    const PixelRect label = boxOf(*timer);
    // The label is 300 canvas units wide, so this is pixels per unit: 200 / 300 = 2/3.
    const float scale = label.width / 300;
    const PixelRect& letters = keepOut[0];
    // The digits take about 44.8 by 37.3 pixels in the middle of a label box of 200 by 53.3.
    EXPECT_NEAR(letters.width, 2 * 0.6f * 56 * scale, 0.01f);
    EXPECT_NEAR(letters.height, 56 * scale, 0.01f);
    EXPECT_NEAR(letters.x + letters.width / 2, label.x + label.width / 2, 0.01f);
    EXPECT_NEAR(letters.y + letters.height / 2, label.y + label.height / 2, 0.01f);

    const PixelRect button = boxOf(*pause);
    EXPECT_EQ(keepOut[1].x, button.x);
    EXPECT_EQ(keepOut[1].width, button.width);

    // A hider standing beside the digits, inside the label's box, is in plain view: it keeps
    // its box marker. One behind the digits or the button is pointed at from the edge.
    const float midY = label.y + label.height / 2;
    struct Case {
        Vec2 at;
        bool onScreen;
    };
    // The digits start about 77.6 pixels into the label, so a target 10 pixels from either end is
    // clear of them even with the margin of 20.
    for (const Case c :
         {Case{{label.x + 10, midY}, true}, Case{{label.x + label.width - 10, midY}, true},
          Case{{label.x + label.width / 2, midY}, false},
          Case{{button.x + button.width / 2, button.y + 5}, false}}) {
        SCOPED_TRACE(::testing::Message() << c.at.x << ", " << c.at.y);
        const IndicatorPlacement place = IndicatorPlacement::place(
            {c.at, 10, true}, PixelRect{0, 0, screen.x, screen.y}, 20, keepOut);
        EXPECT_EQ(place.onScreen, c.onScreen);
    }
}

TEST_F(IndicatorKeepOutTest, FollowsPiecesAsTheyShowHideAndChange) {
    timer->gameObject().SetActive(false);
    // With the timer hidden only the pause button is left.
    EXPECT_EQ(IndicatorDrawer::keepOutRects(e, screen, measure).size(), 1u);
    timer->gameObject().SetActive(true);
    timer->setText("");
    EXPECT_EQ(IndicatorDrawer::keepOutRects(e, screen, measure).size(), 1u) << "nothing drawn";
    timer->setText("100");
    const auto keepOut = IndicatorDrawer::keepOutRects(e, screen, measure);
    ASSERT_EQ(keepOut.size(), 2u);
    // Three letters are 100.8 units wide, or 67.2 pixels, so the area follows the current text.
    EXPECT_NEAR(keepOut[0].width, 3 * 0.6f * 56 * boxOf(*timer).width / 300, 0.01f);
    // The pause pointer dangles from here on and must not be used again.
    e.DestroyImmediate(pause->gameObject());
    EXPECT_EQ(IndicatorDrawer::keepOutRects(e, screen, measure).size(), 1u);
}

// A panel over the whole screen (the pause panel) hides every indicator while it shows: a
// hider's box would otherwise sit over its buttons. Only a shown, enabled cover counts.
TEST_F(IndicatorKeepOutTest, AShownCoverHidesTheIndicators) {
    EXPECT_FALSE(IndicatorDrawer::covered(e));
    GameObject& panel = e.CreateObject("pause_panel", e.Find("canvas"));
    panel.addComponent<Image>().rect = centredAt({960, 540}, {1920, 1080});
    auto& cover = panel.addComponent<IndicatorCover>();
    EXPECT_TRUE(IndicatorDrawer::covered(e));
    cover.setEnabled(false);
    EXPECT_FALSE(IndicatorDrawer::covered(e));
    cover.setEnabled(true);
    panel.SetActive(false);
    EXPECT_FALSE(IndicatorDrawer::covered(e));
}

}  // namespace
}  // namespace icetag
