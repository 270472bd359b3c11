#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/window/WindowService.h"
#include "support/BallOnFloor.h"
#include "support/WindowDisplayTest.h"
#include "support/WindowPng.h"

namespace icetag {
namespace {

using WindowSceneScale = testing::WindowDisplayTest<77>;

constexpr std::uint32_t kMagenta = 0xFF00FFFF;

struct Shot {
    RgbaImage image;
    PixelSize scene;
    int samples = 0;
};

// A ball on a floor behind an opaque panel over the left half, in a 320 x 180 window that
// takes its screen for one of density 2, drawn with the 3D view capped at `cap`.
Shot panelShot(const std::string& path, int samples, float cap) {
    Engine e;
    WindowConfig config;
    config.width = 320;
    config.height = 180;
    config.vsync = false;
    config.msaaSamples = samples;
    config.multisampleInSoftware = true;
    config.density = 2;
    config.sceneDensityCap = cap;
    WindowService& window = e.provide(std::make_unique<WindowService>(e, config));
    testing::BuildBallOnFloor(e, 1.5f);
    GameObject& canvas = e.CreateObject("canvas");
    canvas.addComponent<Canvas>();
    auto& panel = e.CreateObject("panel", &canvas).addComponent<Image>();
    panel.rect = {{0, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};
    panel.color = {1, 0, 1, 1};
    for (int i = 0; i < 2; ++i) e.runFrame(1.0 / 60);
    Shot shot;
    shot.scene = window.window().sceneSize();
    shot.samples = window.window().samples();
    EXPECT_TRUE(window.saveScreenshot(path));
    shot.image = testing::LoadPng(path);
    return shot;
}

// The 3D view is drawn at half the size and stretched onto the window, and the panel over
// it keeps the window's full density: its edge column is pure, not blended with the scene.
TEST_F(WindowSceneScale, TheViewIsDrawnSmallAndStretchedUnderASharpPanel) {
    for (const int samples : {0, 4}) {
        SCOPED_TRACE(samples);
        const std::string name = "samples" + std::to_string(samples);
        const Shot full = panelShot(dir.file(name + "-full.png"), samples, 0);
        const Shot small = panelShot(dir.file(name + "-small.png"), samples, 1);
        if (samples > 0 && small.samples == 0) GTEST_SKIP() << "no multisampled buffers here";
        EXPECT_EQ(full.scene, (PixelSize{320, 180}));
        EXPECT_EQ(small.scene, (PixelSize{160, 90}));
        ASSERT_EQ(small.image.width, 320);
        ASSERT_EQ(small.image.height, 180);
        for (int y = 0; y < 180; ++y) {
            ASSERT_EQ(small.image.pixel(159, y), kMagenta) << "the panel's edge at row " << y;
            ASSERT_NE(small.image.pixel(161, y), kMagenta) << "the scene beside it, row " << y;
        }
        // The scene half: the same picture, softened by the stretch, not another one.
        int differing = 0;
        for (int y = 0; y < 180; ++y)
            for (int x = 160; x < 320; ++x)
                differing += full.image.pixel(x, y) != small.image.pixel(x, y);
        EXPECT_GT(differing, 20) << "the view was drawn at full size";
        EXPECT_EQ(small.image.pixel(240, 90) >> 8 & 0xFF, full.image.pixel(240, 90) >> 8 & 0xFF)
            << "the ball's middle keeps its colour";
    }
}

}  // namespace
}  // namespace icetag
