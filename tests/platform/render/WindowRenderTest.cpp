/*
 * Opens a real window on a small lit scene and judges the renderer by its screenshots: colour
 * counts, single pixels and differences between two shots. The fixture builds the engine, window,
 * camera, meshes and a canvas with one label; a test then changes something, runs frames where it
 * needs them, and reads a saved picture back. Several tests shoot again without running a frame,
 * so they rely on a screenshot showing the present state of the scene, not the last frame drawn.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/OffscreenIndicatorTarget.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Screenshot.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/window/WindowService.h"
#include "support/WindowDisplayTest.h"
#include "support/WindowPng.h"

namespace icetag {
namespace {

using testing::DifferingPixels;
using testing::LoadPng;

// The object belongs to the engine and stays usable after the call: the fixture keeps the address
// of one for a whole test.
GameObject& mesh(Engine& e, const char* name, MeshKind kind, Vec3 position, Vec3 scale,
                 Color colour) {
    GameObject& o = e.CreateObject(name);
    o.transform().setPosition(position);
    o.transform().setLocalScale(scale);
    o.addComponent<MeshRenderer>(kind, colour);
    return o;
}

// Display numbers apart from the game's window tests, which may run at the same time.
class WindowRenderTest : public testing::WindowDisplayTest<70> {
  protected:
    void SetUp() override {
        WindowDisplayTest::SetUp();
        // A skip in the base SetUp() only leaves that function, so it has to be asked for here;
        // otherwise the window would be opened for a test already skipped.
        if (IsSkipped()) return;
        WindowConfig config;
        config.width = 640;
        config.height = 360;
        config.vsync = false;
        // The engine takes ownership of the service; the fixture keeps a plain pointer that is
        // good for as long as the engine lives.
        window = &e.provide(std::make_unique<WindowService>(e, config));

        GameObject& camera = e.CreateObject("main_cam");
        camera.addComponent<Camera>();
        camera.transform().setPosition({0, 7, -11});
        camera.transform().LookAt({0, 1, 0});
        mesh(e, "ground", MeshKind::Cube, {0, -0.5f, 0}, {30, 1, 30}, {0.45f, 0.8f, 0.4f, 1});
        mesh(e, "ramp", MeshKind::Ramp, {-4, 1, 2}, {3, 2, 4}, {1, 0.6f, 0.2f, 1});
        mesh(e, "pillar", MeshKind::Cylinder, {4, 1.5f, 2}, {2, 3, 2}, {0.9f, 0.3f, 0.5f, 1});
        hider = &mesh(e, "hider", MeshKind::RoundedBody, {0, 0.9f, 0}, {1.2f, 1.8f, 1.1f},
                      {0.3f, 0.6f, 1, 1});
        hider->getComponent<MeshRenderer>()->castsBlobShadow = true;
        // The ice is larger than the body on every axis and encloses it, and its alpha of 0.45
        // lets the body show through, so opaque and translucent drawing meet in the same pixels.
        auto& ice =
            mesh(e, "ice", MeshKind::Cube, {0, 1, 0}, {1.6f, 2.2f, 1.6f}, {0.6f, 0.9f, 1, 0.45f})
                .getComponent<MeshRenderer>()
                ->material;
        ice.gloss = 0.9f;

        canvasObject = &e.CreateObject("canvas");
        canvasObject->addComponent<Canvas>();
        GameObject& label = e.CreateObject("count_down_text", canvasObject);
        auto& text = label.addComponent<Text>();
        // Hung from the middle of the top edge, which is why the label test compares only the top
        // third of the picture.
        text.rect = RectLayout::anchored({0.5f, 1}, {0, -60}, {1200, 160});
        text.fontSize = 110;
        text.bold = true;
        text.color = {1, 0.9f, 0.2f, 1};
        text.setText("GO");
    }

    // Goes through the PNG file, so tests see what was really written. A failed save is reported
    // but does not end the test.
    RgbaImage shoot(const char* name) {
        const std::string path = dir.file(name);
        EXPECT_TRUE(window->saveScreenshot(path));
        return LoadPng(path);
    }

    Engine e;
    WindowService* window = nullptr;
    GameObject* canvasObject = nullptr;
    GameObject* hider = nullptr;
};

TEST_F(WindowRenderTest, ScreenshotHasTheWindowSizeAndShowsSceneAndText) {
    for (int i = 0; i < 3; ++i) e.runFrame(1.0 / 60);
    EXPECT_EQ(window->framesDrawn(), 3);
    const RgbaImage withText = shoot("scene.png");
    const Vec2 size = window->screenSize();
    ASSERT_EQ(withText.width, static_cast<int>(size.x));
    ASSERT_EQ(withText.height, static_cast<int>(size.y));
    EXPECT_GE(withText.distinctColours(), 24) << "lit meshes, translucent ice, sky and text";

    // Sky at the top corner, the ground below the middle: both differ from a blank frame.
    const std::uint32_t sky = withText.pixel(2, 2),
                        ground = withText.pixel(withText.width / 2, withText.height - 4);
    EXPECT_NE(sky, ground);

    // Only the canvas is switched off and no frame runs in between, so the label is what can
    // differ between the two shots.
    canvasObject->getComponent<Canvas>()->setEnabled(false);
    const RgbaImage without = shoot("scene_no_ui.png");
    ASSERT_EQ(without.pixels.size(), withText.pixels.size());
    int changed = 0;
    for (int y = 0; y < withText.height / 3; ++y) {
        for (int x = 0; x < withText.width; ++x)
            changed += withText.pixel(x, y) != without.pixel(x, y);
    }
    EXPECT_GT(changed, 400) << "the label draws at the top of the screen";
}

TEST_F(WindowRenderTest, ThreeShattersAndConfettiStayWithinTheDrawCallBudget) {
    for (int s = 0; s < 3; ++s) {
        for (int i = 0; i < 512; ++i) {
            // Each shatter is a block of 8 by 8 by 8 cubes, 3 units from the next. The index
            // splits into column i % 8, row i / 8 % 8 and layer i / 64: i = 77 gives column 5, row
            // 1, layer 1, so in the first block the piece sits at (-2, 2.2, 0.2).
            const Vec3 p{-3.0f + 3 * static_cast<float>(s) + static_cast<float>(i % 8) * 0.2f,
                         2 + static_cast<float>(i / 8 % 8) * 0.2f,
                         static_cast<float>(i / 64) * 0.2f};
            GameObject& piece =
                mesh(e, "ice_piece", MeshKind::Cube, p, Vec3::one() * 0.18f, {0.7f, 0.92f, 1, 1});
            piece.transform().setRotation(
                Quat::euler(static_cast<float>(i) * 13, static_cast<float>(i) * 7, 0));
        }
    }
    {
        // Mesh, burst size and colours are set inside the scope, which closes before the frame
        // runs. The burst must be out within that single frame to reach the instance count below.
        Engine::BuildScope scope(e);
        auto& confetti = e.CreateObject("confetii").addComponent<ParticleSystem>();
        confetti.particleMesh = MeshKind::Quad;
        confetti.burstCount = 400;
        confetti.colours = {{1, 0.3f, 0.3f, 1}, {0.3f, 0.6f, 1, 1}, {1, 0.9f, 0.2f, 1}};
    }
    e.runFrame(1.0 / 60);
    const DrawStats& stats = window->lastFrameStats();
    // 1536 pieces and 400 particles make at least 1936 instances, so 150 calls can suffice only if
    // many instances share one call. Checking the peak as well holds earlier frames to the same
    // budget.
    EXPECT_GE(stats.instances, 3 * 512 + 400);
    EXPECT_LE(stats.drawCalls, 150);
    EXPECT_LE(window->peakDrawCalls(), 150);
    EXPECT_GE(shoot("shatter.png").distinctColours(), 24);
}

TEST_F(WindowRenderTest, ResizedAndFullScreenWindowsStillMatchTheirScreenshots) {
    e.runFrame(1.0 / 60);
    SDL_SetWindowSize(window->window().handle(), 800, 450);
    // A loaded X server can take more than a few frames to carry the new size out.
    const auto settle = [&](auto done) {
        // Runs 5 frames in any case, then goes on until done() holds, but stops at 240. It gives
        // up without failing; the size checks afterwards compare with what the window then
        // reports, so they also hold on a display that grants another size.
        for (int i = 0; i < 5 || (i < 240 && !done()); ++i) e.runFrame(1.0 / 60);
    };
    settle([&] { return window->screenSize() == Vec2{800, 450}; });
    RgbaImage image = shoot("resized.png");
    EXPECT_EQ(image.width, static_cast<int>(window->screenSize().x));
    EXPECT_EQ(image.height, static_cast<int>(window->screenSize().y));
    EXPECT_EQ(e.input().screenSize(), window->screenSize()) << "input positions use the new size";

    window->window().toggleFullScreen();
    settle([&] { return window->screenSize() != Vec2{800, 450}; });
    image = shoot("fullscreen.png");
    EXPECT_EQ(image.width, static_cast<int>(window->screenSize().x));
    EXPECT_GE(image.distinctColours(), 16);
}

TEST_F(WindowRenderTest, CameraModeCanvasLiesBehindNearGeometryOverlayCoversIt) {
    GameObject& backdrop = e.CreateObject("bg", canvasObject);
    auto& image = backdrop.addComponent<Image>();
    image.rect = RectLayout::stretch();
    image.color = {1, 0, 1, 1};
    auto* canvas = canvasObject->getComponent<Canvas>();
    canvas->renderMode = Canvas::RenderMode::Camera;
    e.runFrame(1.0 / 60);
    RgbaImage shot = shoot("camera_mode.png");
    // Red sits in the highest byte and alpha in the lowest, so the image colour {1, 0, 1, 1} reads
    // as FF 00 FF FF.
    const std::uint32_t magenta = 0xFF00FFFF;
    EXPECT_EQ(shot.pixel(2, 2), magenta) << "empty sky lies beyond the canvas plane";
    EXPECT_NE(shot.pixel(shot.width / 2, shot.height - 4), magenta)
        << "the near ground is in front";

    // No frame runs after the switch. The same ground pixel that hid the backdrop before must now
    // be covered by it.
    canvas->renderMode = Canvas::RenderMode::ScreenOverlay;
    shot = shoot("overlay_mode.png");
    EXPECT_EQ(shot.pixel(shot.width / 2, shot.height - 4), magenta);
}

TEST_F(WindowRenderTest, IndicatorShowsABoxOnScreenAndAnArrowOffScreenEachOnItsSwitch) {
    // A child of the hider, so moving the hider behind the camera further down takes the indicator
    // along.
    GameObject& marker = e.CreateObject("indicator", hider);
    auto& target = marker.addComponent<OffscreenIndicatorTarget>();
    target.colour = {1, 0, 0, 1};
    // Counts nearly pure red pixels, four bytes to a pixel. The zero counts below show that the
    // scene itself has none, so red can be put down to the indicator.
    auto redPixels = [](const RgbaImage& img) {
        int n = 0;
        for (std::size_t i = 0; i < img.pixels.size(); i += 4) {
            n += img.pixels[i] > 240 && img.pixels[i + 1] < 30 && img.pixels[i + 2] < 30;
        }
        return n;
    };
    e.runFrame(1.0 / 60);
    EXPECT_GT(redPixels(shoot("box.png")), 100);
    target.showBox = false;
    EXPECT_EQ(redPixels(shoot("no_box.png")), 0);

    hider->transform().setPosition({0, 0.9f, -20});  // behind the camera
    // The box is still switched off from the step before, so this red can come only from the
    // arrow.
    EXPECT_GT(redPixels(shoot("arrow.png")), 50);
    const RgbaImage arrow = shoot("arrow_again.png");
    target.showArrow = false;
    EXPECT_GT(DifferingPixels(arrow, shoot("no_arrow.png")), 50);
    EXPECT_EQ(redPixels(shoot("no_arrow_again.png")), 0);
}

}  // namespace
}  // namespace icetag
