#include <gtest/gtest.h>

#include "app/BotSight.h"
#include "combat/EnemyTurn.h"
#include "support/PlayingArena.h"

namespace icetag {
namespace {

using testing::PlayingArena;

constexpr int kFrostPlaza = 0;
constexpr int kMoonMaze = 5;
// Level 1 sends out three hiders.
constexpr size_t kFirstLevelHiders = 3;

// The seeker is dressed like a hider and shares its parts, but a player tells it apart: it is
// never among the hiders to chase, and it is seen as the seeker, where it stands.
TEST(BotSight, TellsTheSeekerFromTheHiders) {
    {
        PlayingArena moon(kMoonMaze);
        BotSight sight(moon.engine);
        const EnemyTurn* seeker = EnemyTurn::instance();
        ASSERT_NE(seeker, nullptr);
        const std::optional<BotSight::Character> seen = sight.seeker();
        ASSERT_TRUE(seen);
        EXPECT_EQ(seen->position, seeker->transform().position());
        const std::vector<BotSight::Character> hiders = sight.hiders();
        EXPECT_EQ(hiders.size(), kFirstLevelHiders);
        for (const BotSight::Character& hider : hiders)
            EXPECT_GT(distance(hider.position, seen->position), 0.01f);
    }

    PlayingArena plaza(kFrostPlaza);
    BotSight plain(plaza.engine);
    EXPECT_FALSE(plain.seeker()) << "no seeker out in an arena without one";
    EXPECT_EQ(plain.hiders().size(), kFirstLevelHiders);
}

}  // namespace
}  // namespace icetag
