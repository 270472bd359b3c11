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

}  // namespace
}  // namespace icetag
