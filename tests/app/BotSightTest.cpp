#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/BotSight.h"
#include "combat/EnemyTurn.h"
#include "support/PlayingArena.h"

namespace icetag {
namespace {

using testing::PlayingArena;

constexpr int kFrostPlaza = 0;
constexpr int kLavaRing = 2;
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

// The floor distance from `p` to the nearest point of a route.
float Clearance(const Vec3& p, const std::vector<Vec3>& route) {
    float nearest = std::numeric_limits<float>::max();
    for (size_t i = 1; i < route.size(); ++i) {
        const Vec3& a = route[i - 1];
        const Vec3& b = route[i];
        for (int k = 0; k <= 50; ++k) {
            const Vec3 q = a + (b - a) * (static_cast<float>(k) / 50);
            nearest = std::min(nearest, Vec2{q.x - p.x, q.z - p.z}.length());
        }
    }
    return nearest;
}

// Lava Ring's only short way across the pit is the bridge under the turning arm, which knocks
// a runner into the lava: a player runs round the ring instead, unless the bridge is where
// they are going.
TEST(BotSight, RunsRoundATurningArmRatherThanThroughIt) {
    PlayingArena lava(kLavaRing);
    BotSight sight(lava.engine);
    const std::vector<BotSight::Sweeper> sweepers = sight.sweepers();
    ASSERT_EQ(sweepers.size(), 1u);
    const BotSight::Sweeper& arm = sweepers.front();
    EXPECT_NEAR(arm.reach, 4.5f, 1e-3f);

    const Vec3 south = arm.centre + Vec3{0, 0, -12};
    const Vec3 north = arm.centre + Vec3{0, 0, 12};
    const std::vector<Vec3> round = sight.routeTowards(south, north);
    ASSERT_GE(round.size(), 3u);
    EXPECT_GT(Clearance(arm.centre, round), arm.reach) << "kept out of the sweep";
    EXPECT_LT((Vec2{round.back().x - north.x, round.back().z - north.z}.length()), 1.f)
        << "and still gets there";
    const Vec3 turn = sight.nextTurnTowards(south, north);
    EXPECT_GT(std::abs(turn.x - arm.centre.x), 2.f) << "sets off round the ring, not ahead";

    const Vec3 onBridge = arm.centre + Vec3{0, 0, 2.5f};
    EXPECT_LT(Clearance(arm.centre, sight.routeTowards(south, onBridge)), arm.reach)
        << "into the sweep when that is where the chase goes";
}

}  // namespace
}  // namespace icetag
