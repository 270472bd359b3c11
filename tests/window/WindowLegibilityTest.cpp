#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

#include "content/ContentLoader.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SceneAtmosphere.h"
#include "platform/render/UiPainter.h"
#include "platform/sdk/AdsSdkService.h"
#include "platform/sdk/HouseAdsSdk.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/UiLayout.h"
#include "platform/window/WindowService.h"
#include "scenes/ArenaBuilder.h"
#include "support/TempDir.h"
#include "support/WindowPng.h"
#include "support/WindowTestDisplay.h"

namespace icetag {
namespace {

using testing::TempDir;
using testing::WindowTestDisplay;

constexpr int kWidth = 640, kHeight = 360;
constexpr std::uint32_t kBannerBlue = 0x1F3373;  // the banner's fill

bool white(const RgbaImage& image, int x, int y) {
    const std::uint8_t* p = &image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 4];
    return p[0] >= 240 && p[1] >= 240 && p[2] >= 240;
}

// The first pixel with a channel at full brightness, as "x,y", or empty.
std::string firstClippedPixel(const RgbaImage& image) {
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t* p =
                &image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 4];
            if (p[0] == 255 || p[1] == 255 || p[2] == 255)
                return std::to_string(x) + "," + std::to_string(y);
        }
    }
    return "";
}

// The share of pixels in the box (origin top left) whose colour differs between the two
// images by at least `step` in some channel.
double shareChanged(const RgbaImage& a, const RgbaImage& b, const PixelRect& box, int step) {
    int changed = 0, total = 0;
    for (int y = static_cast<int>(box.y); y < static_cast<int>(box.y + box.height); ++y) {
        for (int x = static_cast<int>(box.x); x < static_cast<int>(box.x + box.width); ++x) {
            const std::size_t at = (static_cast<std::size_t>(y) * a.width + x) * 4;
            int largest = 0;
            for (int c = 0; c < 3; ++c)
                largest = std::max(largest, std::abs(a.pixels[at + c] - b.pixels[at + c]));
            changed += largest >= step;
            ++total;
        }
    }
    return total > 0 ? static_cast<double>(changed) / total : 0;
}

// Window tests of things that must stay readable on screen.
class WindowLegibility : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { display_ = std::make_unique<WindowTestDisplay>(); }
    static void TearDownTestSuite() { display_.reset(); }
    void SetUp() override {
        if (!display_->available()) GTEST_SKIP() << "no X display and no Xvfb to start one";
    }

    static WindowService& openWindow(Engine& e, int width, int height) {
        WindowConfig config;
        config.width = width;
        config.height = height;
        config.vsync = false;
        return e.provide(std::make_unique<WindowService>(e, config));
    }

    static std::unique_ptr<WindowTestDisplay> display_;
    TempDir dir;
};
std::unique_ptr<WindowTestDisplay> WindowLegibility::display_;

// Each paint of each arena on a wide floor under that arena's light, seen from where the
// player's camera follows: no pixel clips to full brightness in any channel (a clipped pale
// floor is flat white, without shading), and the translucent joystick stands out over it.
TEST_F(WindowLegibility, NoArenaPaintClipsAndTheJoystickShowsOverEach) {
    const GameContent content = LoadGameContent(DefaultAssetsDir());
    Engine e;
    WindowService& window = openWindow(e, kWidth, kHeight);

    auto& air = e.CreateObject("atmosphere").addComponent<SceneAtmosphere>();
    GameObject& camera = e.CreateObject("main_cam");
    camera.addComponent<Camera>();
    camera.transform().setPosition({0, 8.5f, -8.5f});
    camera.transform().LookAt({0, 0, 0});
    GameObject& floor = e.CreateObject("floor");
    floor.transform().setPosition({0, -0.5f, 0});
    floor.transform().setLocalScale({400, 1, 400});
    auto& paint = floor.addComponent<MeshRenderer>(MeshKind::Cube, Color::white());

    // The play screen's stick, where and how the HUD puts it.
    auto& canvas = e.CreateObject("hud").addComponent<Canvas>();
    auto& stick = e.CreateObject("joystick", &canvas.gameObject()).addComponent<Joystick>();
    stick.rect = RectLayout::anchored({0.14f, 0.24f}, {0, 0}, {330, 330});
    stick.color = Color{1, 1, 1, 0.35f};
    e.runFrame(1.0 / 60);
    const ScreenRect stickRect = UiLayout::screenRect(stick, window.screenSize());
    const PixelRect stickBox{stickRect.x, kHeight - stickRect.y - stickRect.h, stickRect.w,
                             stickRect.h};

    auto shoot = [&](const std::string& name) {
        const std::string path = dir.file(name);
        EXPECT_TRUE(window.saveScreenshot(path));
        testing::KeepScreenshot(path);
        return testing::LoadPng(path);
    };
    int checked = 0;
    for (const ArenaContent& arena : content.envLevels) {
        air.lighting = ArenaBuilder::Lighting(arena.atmosphere);
        for (const auto& [name, colour] : arena.palette) {
            SCOPED_TRACE(arena.name + ", paint " + name);
            paint.material.colour = colour;
            canvas.setEnabled(false);
            const std::string shot = "floor-" + arena.caption + "-" + name;
            const RgbaImage bare = shoot(shot + ".png");
            ASSERT_EQ(bare.width, kWidth);
            EXPECT_EQ(firstClippedPixel(bare), "") << "a channel at 255";
            canvas.setEnabled(true);
            const RgbaImage withStick = shoot(shot + "-stick.png");
            ASSERT_EQ(withStick.width, kWidth);
            EXPECT_GT(shareChanged(bare, withStick, stickBox, 20), 0.05)
                << "the joystick barely shows";
            ++checked;
        }
    }
    EXPECT_GE(checked, 36) << "six arenas of six paints or more";
}

// The top banner in a wide and in a tall window: its white words are there, right of the
// snowflake and inside the blue box, with nothing of them past its edges.
TEST_F(WindowLegibility, BannerWordsFitInsideTheBoxRightOfTheIcon) {
    for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{400, 700}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        Engine e;
        WindowService& window = openWindow(e, width, height);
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
        for (int x = 0; x < shot.width; ++x) {
            if (testing::PixelsNear(shot, x, 1, x + 1, 2, kBannerBlue, 3) == 0) continue;
            if (left < 0) left = x;
            right = x;
        }
        ASSERT_GE(left, 0) << "no banner at the top";
        while (bottom + 1 < shot.height && testing::PixelsNear(shot, left + 1, bottom + 1, left + 2,
                                                               bottom + 2, kBannerBlue, 3) > 0)
            ++bottom;
        const int boxHeight = bottom + 1;
        ASSERT_GT(boxHeight, 20);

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

// A screen-wide "gradient_up" panel, dark over the pale clear colour as the arena list shows
// it: down every column the picture darkens smoothly, with no seam where two of its bands meet
// (a line darker than the one below it) and no visible step between bands.
TEST_F(WindowLegibility, TheUpwardFadeDarkensSmoothlyWithoutSeams) {
    Engine e;
    WindowService& window = openWindow(e, kWidth, kHeight);
    auto& canvas = e.CreateObject("menu").addComponent<Canvas>();
    auto& fade = e.CreateObject("fade", &canvas.gameObject()).addComponent<Image>();
    fade.rect = RectLayout::stretch();
    fade.color = {0.05f, 0.1f, 0.3f, 0.9f};
    fade.sprite = "gradient_up";
    e.runFrame(1.0 / 60);

    const std::string path = dir.file("fade.png");
    ASSERT_TRUE(window.saveScreenshot(path));
    const RgbaImage shot = testing::LoadPng(path);
    ASSERT_EQ(shot.height, kHeight);
    int seams = 0, steps = 0;
    for (const int x : {5, kWidth / 2, kWidth - 5}) {
        for (int y = 0; y + 1 < shot.height; ++y) {
            const int here = shot.pixels[(static_cast<std::size_t>(y) * shot.width + x) * 4 + 1];
            const int below =
                shot.pixels[(static_cast<std::size_t>(y + 1) * shot.width + x) * 4 + 1];
            seams += below > here + 1;
            steps += here - below > 4;
        }
    }
    EXPECT_EQ(seams, 0) << "rows darker than the row below them";
    EXPECT_EQ(steps, 0) << "steps between bands";
    const int top = shot.pixels[(5 * static_cast<std::size_t>(shot.width) + 5) * 4 + 1];
    const int bottom =
        shot.pixels[((static_cast<std::size_t>(shot.height) - 5) * shot.width + 5) * 4 + 1];
    EXPECT_GT(top - bottom, 100) << "the fade darkens the bottom";
}

}  // namespace
}  // namespace icetag
