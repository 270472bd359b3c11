#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "layouts/UiKit.h"
#include "match/GameController.h"
#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiLayout.h"
#include "platform/window/HouseAdOverlay.h"
#include "platform/window/WindowService.h"
#include "support/Steering.h"
#include "support/SteppedGame.h"
#include "support/TutorialPlayed.h"
#include "support/WindowDisplayTest.h"
#include "support/WindowPng.h"

namespace icetag {
namespace {

using testing::SteppedGame;
using WindowMenuLook = testing::WindowDisplayTest<>;

struct Rgb {
    double r = 0, g = 0, b = 0;
};

Rgb at(const RgbaImage& image, int x, int y) {
    const std::uint8_t* p = &image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 4];
    return {p[0] / 255.0, p[1] / 255.0, p[2] / 255.0};
}

// Relative luminance of an sRGB colour, as contrast ratios are defined on it.
double luminance(const Rgb& c) {
    auto linear = [](double v) {
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

double contrast(const Rgb& a, const Rgb& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool changed(const RgbaImage& a, const RgbaImage& b, int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * a.width + x) * 4;
    for (int c = 0; c < 3; ++c)
        if (std::abs(a.pixels[i + c] - b.pixels[i + c]) > 8) return true;
    return false;
}

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

// The game as the binary runs it, stepped at a fixed rate so every run draws the same frames.
class MenuLookRun {
  public:
    explicit MenuLookRun(const testing::TempDir& dir, const char* script)
        : dir_(dir), game_(options(dir), script) {}

    static AppOptions options(const testing::TempDir& dir) {
        AppOptions o;
        o.seed = 5;
        o.dataDir = testing::ClassicTutorialPlayed(dir.file("data"));
        o.offline = true;  // no interstitial over the screens
        return o;
    }

    SteppedGame& game() { return game_; }
    Engine& engine() { return game_.engine(); }

    RgbaImage shoot(const std::string& name) {
        const std::string path = dir_.file(name);
        EXPECT_TRUE(game_.window()->saveScreenshot(path));
        testing::KeepScreenshot(path);
        return testing::LoadPng(path);
    }
    void showCanvases(bool shown) {
        for (Canvas* canvas : engine().FindObjectsOfType<Canvas>()) canvas->setEnabled(shown);
    }
    // A character as the window draws it: the pixels that change when it is hidden. The home
    // menus show a display character, the results screen the playing one.
    std::vector<std::pair<int, int>> characterPixels(const RgbaImage& with, const char* character,
                                                     const char* shot) {
        GameObject* shown = engine().Find(character);
        EXPECT_NE(shown, nullptr) << character;
        if (!shown) return {};
        shown->SetActive(false);
        const RgbaImage without = shoot(shot);
        shown->SetActive(true);
        std::vector<std::pair<int, int>> out;
        for (int y = 0; y < with.height; ++y)
            for (int x = 0; x < with.width; ++x)
                if (changed(with, without, x, y)) out.emplace_back(x, y);
        return out;
    }

  private:
    const testing::TempDir& dir_;
    SteppedGame game_;
};

// A row of square images of the given sprites across the middle of the screen, each centred in
// its share of the width and, in a 16:9 window, a quarter of its height high.
void MakeSheet(Engine& engine, Canvas& canvas, const std::vector<std::string>& sprites,
               Color colour) {
    auto& ground = engine.CreateObject("ground", &canvas.gameObject()).addComponent<Image>();
    ground.rect = RectLayout::stretch();
    ground.color = {0.1f, 0.16f, 0.32f, 1};
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        auto& icon = engine.CreateObject("icon", &canvas.gameObject()).addComponent<Image>();
        const float x = (static_cast<float>(i) + 0.5f) / static_cast<float>(sprites.size());
        icon.rect = RectLayout{{x, 0.5f}, {x, 0.5f}, {0.5f, 0.5f}, {0, 0}, {270, 270}};
        icon.sprite = sprites[i];
        icon.color = colour;
    }
}

Rgb meanOf(const RgbaImage& image, const std::vector<std::pair<int, int>>& pixels) {
    Rgb sum;
    for (const auto& [x, y] : pixels) {
        const Rgb c = at(image, x, y);
        sum.r += c.r, sum.g += c.g, sum.b += c.b;
    }
    const double n = std::max<std::size_t>(1, pixels.size());
    return {sum.r / n, sum.g / n, sum.b / n};
}

// The home screen as a player sees it, and the menu world behind it on its own.
TEST_F(WindowMenuLook, TheHomeScreenReadsClearlyOverUnclippedSnow) {
    MenuLookRun run(dir, "wait 5\n");
    ASSERT_EQ(run.game().prepared(), 0);
    if (!run.game().window()) GTEST_SKIP() << "no window could be opened";
    run.game().runUntil([&] { return run.game().scriptDone(); }, 10);
    ASSERT_TRUE(run.game().shown("home"));

    // The words under the title stand out from whatever lies behind them: the pixels they
    // change, against the same pixels without them.
    const RgbaImage home = run.shoot("look-home.png");
    GameObject* subtitle = run.engine().Find("subtitle_text");
    ASSERT_NE(subtitle, nullptr);
    subtitle->SetActive(false);
    const RgbaImage bare = run.shoot("look-home-without-subtitle.png");
    subtitle->SetActive(true);
    std::vector<double> ratios;
    for (int y = 0; y < home.height; ++y)
        for (int x = 0; x < home.width; ++x)
            if (changed(home, bare, x, y))
                ratios.push_back(contrast(at(home, x, y), at(bare, x, y)));
    ASSERT_GT(ratios.size(), 2000u) << "the subtitle is drawn";
    EXPECT_GE(median(ratios), 3.0) << "the subtitle hardly stands out";

    // The world alone: nothing lit clips to full brightness (the sky is the clear colour, not
    // a lit face, and the banner is no part of the world), and the snow in front of the
    // character and under the mode buttons has no thin dark seam: no pixel whose brightest
    // channel is far below the snow's (the blue podium is bright in blue; the snow heaps off to
    // the left have shaded sides of their own).
    run.showCanvases(false);
    run.engine().Find("menu_player")->SetActive(false);
    const RgbaImage world = run.shoot("look-home-world.png");
    ASSERT_EQ(world.width, home.width);
    const Rgb sky = at(world, 2, 2);  // left of the banner
    const PixelRect banner = HouseAdOverlay::bannerBox(
        AdSize::Banner(), AdPosition::Top,
        {static_cast<float>(world.width), static_cast<float>(world.height)});
    int clipped = 0;
    std::string firstClipped;
    for (int y = 0; y < world.height; ++y) {
        for (int x = 0; x < world.width; ++x) {
            const Rgb c = at(world, x, y);
            if (banner.contains({x + 0.5f, y + 0.5f})) continue;
            if (std::abs(c.r - sky.r) + std::abs(c.g - sky.g) + std::abs(c.b - sky.b) < 0.02)
                continue;
            if (std::max({c.r, c.g, c.b}) < 1) continue;
            if (clipped++ == 0) firstClipped = std::to_string(x) + "," + std::to_string(y);
        }
    }
    EXPECT_EQ(clipped, 0) << "lit pixels at full brightness, the first at " << firstClipped;

    auto brightest = [&](int x, int y) {
        const Rgb c = at(world, x, y);
        return std::max({c.r, c.g, c.b});
    };
    // The lower four tenths of the picture, framed below the banner's strip.
    const int strip = static_cast<int>(banner.height);
    const int top = strip + (world.height - strip) * 6 / 10, left = world.width / 4,
              right = world.width * 85 / 100;
    std::vector<double> band;
    for (int y = top; y < world.height; ++y)
        for (int x = left; x < right; ++x) band.push_back(brightest(x, y));
    const double snow = median(band);
    int seam = 0;
    std::string firstSeam;
    for (int y = top; y < world.height; ++y) {
        for (int x = left; x < right; ++x) {
            if (brightest(x, y) >= snow * 0.7) continue;
            if (seam++ == 0) firstSeam = std::to_string(x) + "," + std::to_string(y);
        }
    }
    EXPECT_EQ(seam, 0) << "dark pixels on the snow, the first at " << firstSeam;
}

// The winner on the results screen of a first classic victory: lit like the character on the
// home screen, and standing clear of the results panels.
TEST_F(WindowMenuLook, TheWinnerLooksAsAtHomeAndStandsClearOfThePanels) {
    MenuLookRun run(dir, testing::kToFirstClassicArena);
    ASSERT_EQ(run.game().prepared(), 0);
    if (!run.game().window()) GTEST_SKIP() << "no window could be opened";
    Engine& engine = run.engine();

    Rgb atHome;
    std::size_t homePixels = 0;
    bool homeSeen = false;
    run.game().runUntil(
        [&] {
            if (!homeSeen && run.game().shown("home") && engine.time().unscaledTime() > 4.9) {
                homeSeen = true;
                const RgbaImage home = run.shoot("look-home-player.png");
                const auto character =
                    run.characterPixels(home, "menu_player", "look-home-no-player.png");
                homePixels = character.size();
                atHome = meanOf(home, character);
            }
            GameController* director = GameController::instance();
            if (director && director->game_started && director->total_ai_freezed_num == 0)
                director->total_ai_freezed_num =
                    director->levels[static_cast<size_t>(director->current_level - 1)].no_of_AI;
            return run.game().shown("levelCompleteBtns");
        },
        40);
    ASSERT_TRUE(homeSeen);
    ASSERT_GT(homePixels, 3000u) << "the character is in view at home";
    ASSERT_TRUE(run.game().shown("levelCompleteBtns")) << "the level was not won";
    ASSERT_TRUE(run.game().shown("unlockedItemUI"));

    const RgbaImage results = run.shoot("look-results.png");
    const auto winner = run.characterPixels(results, "Player", "look-results-no-player.png");
    ASSERT_GT(winner.size(), 3000u) << "the winner is in view";
    const Rgb there = meanOf(results, winner);
    EXPECT_GT(luminance(there), luminance(atHome) * 0.8)
        << "home " << atHome.r << " " << atHome.g << " " << atHome.b << ", results " << there.r
        << " " << there.g << " " << there.b;

    const Vec2 screen = run.game().window()->screenSize();
    for (const char* name : {"levelCompleteUI", "unlockedItemUI"}) {
        SCOPED_TRACE(name);
        const auto* panel = engine.Find(name)->getComponent<Image>();
        ASSERT_NE(panel, nullptr);
        const ScreenRect r = UiLayout::screenRect(*panel, screen);
        int covered = 0;
        for (const auto& [x, y] : winner) {
            const float fromBottom = screen.y - static_cast<float>(y) - 0.5f;
            covered += r.contains({static_cast<float>(x) + 0.5f, fromBottom});
        }
        EXPECT_EQ(covered, 0) << "pixels of the winner under the panel";
    }
}

// The gold of an icon over the dark test background.
bool gold(const RgbaImage& image, int x, int y) {
    const Rgb c = at(image, x, y);
    return c.r > 0.5 && c.g > 0.35 && c.b < 0.5;
}

// The pictures of everything a victory can unlock, in the colour the new-item panel draws them
// and side by side on a dark ground: each is a drawn picture (not the plain panel an unknown
// name falls back to), no two kinds look alike, and the glove is a mitten: across the upper
// part of the picture it is a broad hand, with no lone finger standing up from it.
TEST_F(WindowMenuLook, EveryUnlockIconIsItsOwnPictureAndTheGloveIsAMitten) {
    MenuLookRun run(dir, "frames 1\n");
    ASSERT_EQ(run.game().prepared(), 0);
    if (!run.game().window()) GTEST_SKIP() << "no window could be opened";
    Engine& engine = run.engine();
    run.game().runUntil([&] { return engine.currentScene() == 1; }, 10);
    ASSERT_EQ(engine.currentScene(), 1);

    // Each kind once, in ladder order: the first is the first victory's, a glove.
    std::vector<std::string> kinds;
    Color colour;
    for (const Image* icon : engine.FindObjectsOfType<Image>(true)) {
        if (icon->gameObject().name() != "item_icon") continue;
        if (std::find(kinds.begin(), kinds.end(), icon->sprite) == kinds.end())
            kinds.push_back(icon->sprite);
        colour = icon->color;
    }
    ASSERT_GE(kinds.size(), 6u) << "five categories and the trophy";
    run.showCanvases(false);
    auto& canvas = engine.CreateObject("icon_sheet").addComponent<Canvas>();
    canvas.sortingOrder = 100;
    canvas.keepsTopInsetClear = false;  // the sheet is laid out on the whole window
    MakeSheet(engine, canvas, kinds, colour);

    const RgbaImage sheet = run.shoot("look-unlock-icons.png");
    const int side = sheet.height / 4;
    std::vector<std::vector<bool>> pictures;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        SCOPED_TRACE(kinds[i]);
        const int x0 = static_cast<int>((static_cast<double>(i) + 0.5) * sheet.width /
                                        static_cast<double>(kinds.size())) -
                       side / 2;
        const int y0 = (sheet.height - side) / 2;
        std::vector<bool> picture;
        int left = side, right = -1, top = side, bottom = -1;
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                const bool on = gold(sheet, x0 + x, y0 + y);
                picture.push_back(on);
                if (!on) continue;
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
        }
        const double share =
            static_cast<double>(std::count(picture.begin(), picture.end(), true)) / (side * side);
        EXPECT_GT(share, 0.12) << "hardly anything drawn";
        EXPECT_LT(share, 0.7) << "a filled block, not a picture";
        for (std::size_t j = 0; j < pictures.size(); ++j) {
            int differ = 0;
            for (std::size_t k = 0; k < picture.size(); ++k) differ += picture[k] != pictures[j][k];
            EXPECT_GT(differ, side * side / 10) << "looks like " << kinds[j];
        }
        pictures.push_back(picture);
        if (i != 0 || right < left) continue;
        const int width = right - left + 1, height = bottom - top + 1;
        int narrowRows = 0;
        for (int y = top + height / 10; y < top + height * 4 / 10; ++y) {
            int widest = 0, run = 0;
            for (int x = left; x <= right; ++x) {
                run = picture[static_cast<std::size_t>(y * side + x)] ? run + 1 : 0;
                widest = std::max(widest, run);
            }
            narrowRows += widest < width * 45 / 100;
        }
        EXPECT_EQ(narrowRows, 0) << "rows of the upper part that are a narrow upright stick";
    }
}

}  // namespace
}  // namespace icetag
