/*
 * Draws the house ad banner in a real window at two sizes, one engine per size, and judges it
 * purely from a saved screenshot. The banner is created, loaded, shown and advanced before the
 * picture is taken. The blue box is then measured from its fill, and near-white pixels in its rows
 * are sorted by column into icon area, word area and outside. The tests share one display, and
 * without one they are skipped.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/sdk/AdsSdkService.h"
#include "platform/sdk/HouseAdsSdk.h"
#include "platform/window/WindowService.h"
#include "support/TempDir.h"
#include "support/WindowPng.h"
#include "support/WindowTestDisplay.h"

namespace icetag {
namespace {

using testing::TempDir;
using testing::WindowTestDisplay;

constexpr std::uint32_t kBannerBlue = 0x1F3373;  // the banner's fill

// Pixels are four bytes each, row by row, and the fourth is ignored: in a 400 wide image, (3, 2)
// starts at byte (2 * 400 + 3) * 4 = 3212. Nothing checks the range, so x and y must lie inside
// the image.
bool white(const RgbaImage& image, int x, int y) {
    const std::uint8_t* p = &image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 4];
    return p[0] >= 240 && p[1] >= 240 && p[2] >= 240;
}

class WindowHouseAdBanner : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { display_ = std::make_unique<WindowTestDisplay>(); }
    static void TearDownTestSuite() { display_.reset(); }
    void SetUp() override {
        if (!display_->available()) GTEST_SKIP() << "no X display and no Xvfb to start one";
    }

    static std::unique_ptr<WindowTestDisplay> display_;
    TempDir dir;
};
std::unique_ptr<WindowTestDisplay> WindowHouseAdBanner::display_;

// The top banner in a wide and in a tall window: its white words are there, right of the
// snowflake and inside the blue box, with nothing of them past its edges.
TEST_F(WindowHouseAdBanner, WordsFitInsideTheBoxRightOfTheIcon) {
    for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{400, 700}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        Engine e;
        WindowConfig config;
        config.width = width;
        config.height = height;
        config.vsync = false;
        WindowService& window = e.provide(std::make_unique<WindowService>(e, config));
        auto& service =
            e.provide(std::make_unique<AdsSdkService>(e, std::make_unique<HouseAdsSdk>()));
        HouseAdsSdk& ads = *service.sdkAs<HouseAdsSdk>();
        ads.Initialize(nullptr);
        const BannerHandle banner =
            ads.CreateBanner("house-banner", AdSize::Banner(), AdPosition::Top, {});
        ads.LoadBanner(banner, {});
        ads.ShowBanner(banner);
        ads.advance(2);
        ASSERT_TRUE(ads.bannerVisible());

        const std::string path = dir.file("banner.png");
        ASSERT_TRUE(window.saveScreenshot(path));
        const RgbaImage shot = testing::LoadPng(path);
        ASSERT_EQ(shot.width, width);

        // The box, found by its fill along the top row and down its left edge.
        int left = -1, right = -1, bottom = 0;
        // Columns that miss the fill are skipped rather than ending the scan, so anything drawn
        // over the blue in this row cannot cut the box short: left keeps the first match and right
        // the last.
        for (int x = 0; x < shot.width; ++x) {
            if (testing::PixelsNear(shot, x, 1, x + 1, 2, kBannerBlue, 3) == 0) continue;
            if (left < 0) left = x;
            right = x;
        }
        ASSERT_GE(left, 0) << "no banner at the top";
        // Testing bottom + 1 against the height first keeps the probe inside the picture. Rows
        // count from 0, so a fill that ends at row 49 gives a box height of 50.
        while (bottom + 1 < shot.height && testing::PixelsNear(shot, left + 1, bottom + 1, left + 2,
                                                               bottom + 2, kBannerBlue, 3) > 0)
            ++bottom;
        const int boxHeight = bottom + 1;
        ASSERT_GT(boxHeight, 20);

        // The icon area is taken as a square as wide as the box is high: with left 440 and height
        // 50, columns 440 to 489 are icon and words start at 490.
        int words = 0, overIcon = 0, outside = 0;
        for (int y = 0; y < boxHeight; ++y) {
            for (int x = 0; x < shot.width; ++x) {
                if (!white(shot, x, y)) continue;
                if (x < left || x > right) {
                    ++outside;
                } else if (x < left + boxHeight) {
                    ++overIcon;
                } else {
                    ++words;
                }
            }
        }
        EXPECT_GT(words, 150);
        EXPECT_EQ(overIcon, 0) << "the words run over the snowflake";
        EXPECT_EQ(outside, 0) << "the words run past the box";
    }
}

}  // namespace
}  // namespace icetag
