#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/CameraView.h"
#include "platform/render/Mat4.h"
#include "platform/render/ViewFrustum.h"

namespace icetag {
namespace {

// What the renderer leaves out must be what the picture cannot show: spheres in view, or
// reaching into it across an edge, stay; those wholly beside, behind or beyond it go.
TEST(ViewFrustum, KeepsWhatReachesThePictureAndDropsWhatCannot) {
    CameraView cam = CameraView::lookingAt({0, 0, 0}, {0, 0, 10}, 60);
    cam.farPlane = 100;
    const float w = 1280, h = 720;
    const ViewFrustum frustum(cam.projection(w, h) * cam.view());
    // Half the picture's width at 10 m, along +X.
    const float edge = 10 * std::tan(cam.verticalFieldOfView(w / h) * 3.14159265f / 360) * w / h;
    struct Case {
        const char* what;
        Vec3 centre;
        float radius;
        bool kept;
    };
    for (const Case c :
         {Case{"ahead", {0, 0, 10}, 0.5f, true},
          Case{"across the right edge", {edge + 0.4f, 0, 10}, 0.5f, true},
          Case{"beside the right edge", {edge + 1.5f, 0, 10}, 0.5f, false},
          Case{"beside the left edge", {-edge - 1.5f, 0, 10}, 0.5f, false},
          Case{"behind", {0, 0, -3}, 1, false}, Case{"around the eye", {0, 0, -0.5f}, 1, true},
          Case{"beyond the far plane", {0, 0, 103}, 1, false},
          Case{"far above", {0, 40, 10}, 2, false}}) {
        EXPECT_EQ(frustum.mayShow(c.centre, c.radius), c.kept) << c.what;
    }
    EXPECT_TRUE(ViewFrustum().mayShow({0, 0, -1e6f}, 0)) << "no camera: nothing is left out";
}

// Matrices of a scaled parent and a turned child shear; the radius must still hold every
// corner of the unit cube.
TEST(ViewFrustum, BoundingRadiusHoldsEveryCornerOfShearedPieces) {
    const Mat4 parent = Mat4::trs({1, 2, 3}, Quat::euler(0, 30, 0), {4, 0.5f, 1});
    for (const Mat4& m : {Mat4::trs({0, 0, 0}, Quat::identity(), {1, 1, 1}),
                          Mat4::trs({5, 0, 0}, Quat::euler(10, 20, 30), {0.2f, 3, 1}),
                          parent * Mat4::trs({0, 1, 0}, Quat::euler(45, 0, 45), {1, 2, 0.3f})}) {
        const float radius = unitCubeBoundingRadius(m);
        for (int corner = 0; corner < 8; ++corner) {
            const Vec3 local{corner & 1 ? 0.5f : -0.5f, corner & 2 ? 0.5f : -0.5f,
                             corner & 4 ? 0.5f : -0.5f};
            EXPECT_LE((m.transformPoint(local) - m.translationPart()).length(), radius + 1e-4f);
        }
    }
}

}  // namespace
}  // namespace icetag
