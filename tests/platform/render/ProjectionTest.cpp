#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/CameraView.h"
#include "platform/render/IndicatorPlacement.h"
#include "platform/render/Mat4.h"

namespace icetag {
namespace {

void expectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Mat4, RotationAgreesWithQuaternionAndTrsInverts) {
    const Quat q = Quat::euler(30, 70, -20);
    const Vec3 v{0.3f, -1.2f, 2.5f};
    expectNear(Mat4::rotation(q).transformDirection(v), q * v);

    const Mat4 m = Mat4::trs({1, 2, 3}, q, {2, 0.5f, 3});
    expectNear(m.inverse().transformPoint(m.transformPoint(v)), v);
    expectNear(m.transformPoint({0, 0, 0}), {1, 2, 3});
}

TEST(CameraView, ObjectsRightOfTheCameraAppearOnTheRightOfTheScreen) {
    // Looking along +Z: +X is the camera's right, like every scene object's.
    const CameraView cam = CameraView::lookingAt({0, 0, 0}, {0, 0, 10});
    const ScreenPoint ahead = cam.worldToScreen({0, 0, 10}, 200, 100);
    EXPECT_TRUE(ahead.inFront);
    EXPECT_NEAR(ahead.pixel.x, 100, 1e-3f);
    EXPECT_NEAR(ahead.pixel.y, 50, 1e-3f);
    EXPECT_NEAR(ahead.depth, 10, 1e-4f);

    EXPECT_GT(cam.worldToScreen({3, 0, 10}, 200, 100).pixel.x, 100);
    EXPECT_LT(cam.worldToScreen({0, 3, 10}, 200, 100).pixel.y, 50) << "up is up on screen";

    const ScreenPoint behindRight = cam.worldToScreen({5, 0, -5}, 200, 100);
    EXPECT_FALSE(behindRight.inFront);
    EXPECT_GT(behindRight.pixel.x, 100) << "a target behind and right still reads as right";
}

// Scenes are framed for a wide screen: wider ones see more at the sides, narrower ones keep
// the sides by seeing more above and below, up to a limit for upright screens.
TEST(CameraView, NarrowScreensKeepTheSidesOfTheWidePicture) {
    const CameraView cam = CameraView::lookingAt({0, 0, 0}, {0, 0, 10}, 60);
    const Vec3 side{10 * std::tan(30 * 3.14159265f / 180) * 16 / 9 * 0.98f, 0, 10};
    struct Case {
        float width, height;
        bool sidesSeen;
        float verticalAtMost;
    };
    for (const Case c : {Case{1920, 1080, true, 60}, Case{2520, 1080, true, 60},
                         Case{1024, 768, true, 76}, Case{720, 1280, false, 90}}) {
        SCOPED_TRACE(c.width / c.height);
        const float fov = cam.verticalFieldOfView(c.width / c.height);
        EXPECT_GE(fov, 60);
        EXPECT_LE(fov, c.verticalAtMost);
        const ScreenPoint p = cam.worldToScreen(side, c.width, c.height);
        EXPECT_EQ(p.pixel.x <= c.width, c.sidesSeen) << p.pixel.x;
    }
}

// With the top strip reserved for the banner, the picture is framed on the area below it: what
// the camera looks at sits in that area's middle, as big as on a screen of the area's size.
TEST(CameraView, AReservedStripMovesThePictureBelowIt) {
    CameraView cam = CameraView::lookingAt({0, 0, 0}, {0, 0, 10});
    const ScreenPoint up = cam.worldToScreen({0, 1, 10}, 1280, 620);
    cam.topReserveDp = 50;  // 100 pixels of a 720-pixel-high screen
    EXPECT_NEAR(cam.reservedPixels(1280, 720), 100, 1e-3f);
    const ScreenPoint ahead = cam.worldToScreen({0, 0, 10}, 1280, 720);
    EXPECT_NEAR(ahead.pixel.x, 640, 1e-2f);
    EXPECT_NEAR(ahead.pixel.y, 100 + 310, 1e-2f);
    EXPECT_NEAR(cam.worldToScreen({0, 1, 10}, 1280, 720).pixel.y - 100, up.pixel.y, 1e-2f);
}

TEST(CameraView, PlaneDepthMatchesProjectedDepth) {
    const CameraView cam = CameraView::lookingAt({0, 1, 0}, {0, 1, 5});
    const Mat4 vp = cam.projection(16.0f / 9) * cam.view();
    const Vec4 clip = vp * Vec4{0, 1, 40, 1};
    EXPECT_NEAR(cam.ndcDepthAt(40), clip.z / clip.w, 1e-4f);
}

TEST(IndicatorPlacement, BoxOnScreenArrowOnTheEdgeTowardsTheTarget) {
    const Vec2 screen{1000, 500};
    const IndicatorPlacement inside = IndicatorPlacement::place({{300, 200}, 10, true}, screen, 20);
    EXPECT_TRUE(inside.onScreen);
    EXPECT_EQ(inside.position, (Vec2{300, 200}));

    const IndicatorPlacement right = IndicatorPlacement::place({{3000, 250}, 10, true}, screen, 20);
    EXPECT_FALSE(right.onScreen);
    EXPECT_NEAR(right.position.x, 980, 1e-3f);
    EXPECT_NEAR(right.position.y, 250, 1e-3f);
    EXPECT_NEAR(right.angleRadians, 0, 1e-4f);

    const IndicatorPlacement upLeft =
        IndicatorPlacement::place({{-500, -1000}, 10, true}, screen, 20);
    EXPECT_FALSE(upLeft.onScreen);
    EXPECT_NEAR(upLeft.position.y, 20, 1e-3f) << "hits the top margin first";
    EXPECT_GT(upLeft.position.x, 20);
    EXPECT_LT(upLeft.position.x, 500);

    // On the screen rectangle but behind the camera: still an arrow.
    EXPECT_FALSE(IndicatorPlacement::place({{600, 250}, -4, false}, screen, 20).onScreen);
}

// A banner strip over the top 100 pixels and a pause button in the top right corner: what
// lies under either is pointed at from the edge of what the player sees, and no arrow lands
// on the button.
TEST(IndicatorPlacement, ArrowsKeepOutOfTheBannerStripAndOffTheControls) {
    const PixelRect area{0, 100, 1000, 400};
    const PixelRect pause{900, 110, 80, 80};
    const PixelRect keepOut[] = {pause};
    struct Case {
        Vec2 target;
        bool onScreen;
    };
    for (const Case c : {Case{{500, 50}, false}, Case{{940, 150}, false}, Case{{2000, 120}, false},
                         Case{{1500, -900}, false}, Case{{500, 300}, true}}) {
        SCOPED_TRACE(testing::Message() << c.target.x << ", " << c.target.y);
        const IndicatorPlacement p =
            IndicatorPlacement::place({c.target, 10, true}, area, 20, keepOut);
        EXPECT_EQ(p.onScreen, c.onScreen);
        if (c.onScreen) continue;
        EXPECT_GE(p.position.y, area.y + 20 - 1e-3f) << "below the strip";
        EXPECT_LE(p.position.x, area.x + area.width - 20 + 1e-3f);
        const bool onPause = p.position.x >= pause.x - 20 && p.position.x <= pause.x + 80 + 20 &&
                             p.position.y >= pause.y - 20 && p.position.y <= pause.y + 80 + 20;
        EXPECT_FALSE(onPause) << p.position.x << ", " << p.position.y;
    }
}

}  // namespace
}  // namespace icetag
