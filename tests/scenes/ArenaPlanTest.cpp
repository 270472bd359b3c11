#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>

#include "content/ArenaPlan.h"
#include "content/ContentLoader.h"
#include "scenes/SceneCatalog.h"

namespace icetag {
namespace {

// Every arena's picture on its card: the arena's own pieces, each inside the picture, and no
// two arenas alike.
TEST(ArenaPlan, EachArenaIsDrawnFromItsOwnPiecesInsideThePicture) {
    const GameContent content = LoadGameContent(DefaultAssetsDir());
    std::set<std::vector<float>> seen;
    for (const ArenaContent& arena : content.envLevels) {
        SCOPED_TRACE(arena.caption);
        for (const float aspect : {1.0f, 1.6f}) {
            const auto shapes = ArenaPlan(arena, aspect);
            ASSERT_EQ(shapes.size(), arena.solids.size() + arena.decor.size());
            for (const PlanPicture::Shape& s : shapes) {
                const float a = s.angleDegrees * std::numbers::pi_v<float> / 180;
                // The turned box's reach, in the picture's units of each axis.
                const float wide =
                    s.size.x * std::fabs(std::cos(a)) + s.size.y / aspect * std::fabs(std::sin(a));
                const float tall =
                    s.size.x * aspect * std::fabs(std::sin(a)) + s.size.y * std::fabs(std::cos(a));
                EXPECT_GE(s.centre.x - wide / 2, -1e-3f);
                EXPECT_LE(s.centre.x + wide / 2, 1 + 1e-3f);
                EXPECT_GE(s.centre.y - tall / 2, -1e-3f);
                EXPECT_LE(s.centre.y + tall / 2, 1 + 1e-3f);
            }
        }
        std::vector<float> signature;
        for (const PlanPicture::Shape& s : ArenaPlan(arena, 1))
            signature.insert(signature.end(), {s.centre.x, s.centre.y, s.size.x, s.colour.r});
        EXPECT_TRUE(seen.insert(signature).second) << "looks like another arena";
    }
}

}  // namespace
}  // namespace icetag
