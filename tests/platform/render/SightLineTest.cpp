#include <gtest/gtest.h>

#include "platform/render/SightLine.h"

namespace icetag {
namespace {

// A wall 4 wide, 3 high and 0.5 thick standing across z = 5, turned or not; the camera at the
// origin looks at points beyond it, beside it and over it.
TEST(SightLine, AWallBlocksOnlyTheLinesThatCrossIt) {
    const Mat4 wall = Mat4::trs({0, 1.5f, 5}, Quat::identity(), {4, 3, 0.5f});
    const Mat4 turned = Mat4::trs({0, 1.5f, 5}, Quat::euler(0, 90, 0), {4, 3, 0.5f});
    struct Case {
        const Mat4* model;
        Vec3 target;
        bool blocks;
    };
    for (const Case c : {Case{&wall, {0, 1, 10}, true}, Case{&wall, {5, 1, 10}, false},
                         Case{&wall, {0, 8, 10}, false}, Case{&wall, {0, 1, 4}, false},
                         Case{&turned, {0, 1, 10}, true}, Case{&turned, {1.5f, 1, 10}, false}}) {
        SCOPED_TRACE(testing::Message() << c.target.x << ", " << c.target.y << ", " << c.target.z);
        EXPECT_EQ(BlocksSight(*c.model, MeshKind::Cube, {0, 1, 0}, c.target), c.blocks);
    }
    // A box around the camera or around the target is not in between.
    const Mat4 room = Mat4::trs({0, 0, 0}, Quat::identity(), {30, 30, 30});
    EXPECT_FALSE(BlocksSight(room, MeshKind::Cube, {0, 1, 0}, {0, 1, 10}));
}

}  // namespace
}  // namespace icetag
