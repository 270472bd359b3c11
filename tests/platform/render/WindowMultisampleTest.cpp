#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/window/WindowService.h"
#include "support/BallOnFloor.h"
#include "support/WindowDisplayTest.h"
#include "support/WindowPng.h"

namespace icetag {
namespace {

using WindowMultisample = testing::WindowDisplayTest<76>;

// A sphere on a floor, drawn by a window with the given multisampling, as a screenshot.
RgbaImage sphereShot(const std::string& path, int samples, int& samplesInUse) {
    Engine e;
    WindowConfig config;
    config.width = 320;
    config.height = 180;
    config.vsync = false;
    config.msaaSamples = samples;
    config.multisampleInSoftware = true;
    WindowService& window = e.provide(std::make_unique<WindowService>(e, config));
    testing::BuildBallOnFloor(e);
    for (int i = 0; i < 2; ++i) e.runFrame(1.0 / 60);
    samplesInUse = window.window().samples();
    EXPECT_TRUE(window.saveScreenshot(path));
    return testing::LoadPng(path);
}

// The multisampled frame is drawn offscreen and resolved onto the window before it is read
// or shown: the same picture as without, apart from softened edges.
TEST_F(WindowMultisample, AResolvedFrameIsThePlainPictureWithSmoothedEdges) {
    // Starting at -1 keeps a count that was never written from passing as 0, which means no
    // multisampling.
    int plainSamples = -1, smoothSamples = -1;
    const RgbaImage plain = sphereShot(dir.file("plain.png"), 0, plainSamples);
    const RgbaImage smooth = sphereShot(dir.file("smooth.png"), 4, smoothSamples);
    EXPECT_EQ(plainSamples, 0);
    if (smoothSamples == 0) GTEST_SKIP() << "this GL offers no multisampled buffers";
    EXPECT_EQ(smoothSamples, 4);
    ASSERT_EQ(smooth.width, plain.width);
    ASSERT_EQ(smooth.height, plain.height);
    const int differing = testing::DifferingPixels(plain, smooth);
    EXPECT_GT(differing, 50) << "edges are smoothed";
    // At 320 by 180 the limit is 57600 / 20 = 2880 pixels: room for the outlines, but not for a
    // shifted or recoloured picture.
    EXPECT_LT(differing, plain.width * plain.height / 20) << "and nothing else changes";
}

}  // namespace
}  // namespace icetag
