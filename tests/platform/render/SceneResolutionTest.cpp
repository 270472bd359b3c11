#include <gtest/gtest.h>

#include "platform/render/SceneResolution.h"

namespace icetag {
namespace {

TEST(SceneResolution, ShadesTheViewAtTheCappedDensityAndNeverBelowAPixel) {
    struct Case {
        PixelSize screen;
        float density, cap;
        PixelSize expected;
    };
    const Case cases[] = {
        // Chromium's phone emulation, 915 x 412 at 2.6: about 0.86 Mpx instead of 2.6.
        {{2379, 1071}, 2.6f, 1.5f, {1373, 618}},
        {{2401, 1081}, 2.6f, 1.5f, {1385, 624}},
        // At or below the cap, and with no cap, the full size.
        {{1280, 720}, 1.0f, 1.5f, {1280, 720}},
        {{1500, 600}, 1.5f, 1.5f, {1500, 600}},
        {{2401, 1081}, 2.6f, 0.0f, {2401, 1081}},
        // A density the platform could not tell is no reason to shrink.
        {{800, 600}, 0.0f, 1.5f, {800, 600}},
        {{1, 3}, 8.0f, 1.0f, {1, 1}},
    };
    for (const Case& c : cases) {
        const PixelSize got = SceneResolution::of(c.screen, c.density, c.cap);
        EXPECT_EQ(got.width, c.expected.width) << c.screen.width << " at " << c.density;
        EXPECT_EQ(got.height, c.expected.height) << c.screen.height << " at " << c.density;
    }
}

}  // namespace
}  // namespace icetag
