#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "combat/EnemyTurn.h"
#include "match/HudCoinCounter.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/nav/NavigationWorld.h"
#include "platform/render/Decal.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/ObstacleManager.h"
#include "player/PowerUp.h"
#include "rules/EnvironmentSpawnAndWayPoints.h"
#include "support/PlayingArena.h"

namespace icetag {
namespace {

using testing::PlayingArena;

constexpr int kFrostPlaza = 0;
constexpr int kCandyCanyon = 1;
constexpr int kLavaRing = 2;
constexpr int kMoonMaze = 5;
constexpr int kCoinClip = 0;
constexpr int kPortalClip = 6;

// Where the player waits between touches: the arena's own spawn point.
Vec3 playerHome(const PlayingArena& game) {
    return game.director->envLevels[static_cast<size_t>(game.director->spawnLevelIndex)]
        ->playerSpawnPoint->transform()
        .position();
}

Vec3 onGround(Vec3 at) { return {at.x, 0, at.z}; }

// Puts the player (or the first hider) on an object for a moment and takes it away again, so
// that the contact begins and ends.
enum class By { Player, Hider };
void touch(PlayingArena& game, const std::string& name, By by) {
    const Vec3 at = onGround(game.at(name));
    if (by == By::Player) {
        game.putPlayer(at);
        game.runFrames(2);
        game.putPlayer(playerHome(game));
    } else {
        GameObject& hider = game.hiders().front()->gameObject();
        const Vec3 was = hider.transform().position();
        hider.transform().setPosition(at);
        game.runFrames(2);
        hider.transform().setPosition(was);
    }
    game.runFrames(4);
}

int count(const std::vector<int>& clips, int clip) {
    return static_cast<int>(std::count(clips.begin(), clips.end(), clip));
}

struct CoinCase {
    const char* what;
    const char* coin;
    std::vector<By> touches;
    std::vector<int> storedTotals;
    int pickups;  // coin sounds, one a pickup
    bool stays;
};

TEST(ArenaTriggers, CoinsPayThePlayerOnceAndSpecialCoinsWaitForThePlayer) {
    const std::vector<CoinCase> cases = {
        {"an ordinary coin touched twice", "coin_0", {By::Player, By::Player}, {1}, 1, false},
        {"an ordinary coin a hider took first", "coin_1", {By::Hider, By::Player}, {}, 1, false},
        {"a special coin a hider touched", "special_coin_3", {By::Hider}, {}, 1, true},
        {"a special coin a hider touched, then the player",
         "special_coin_3",
         {By::Hider, By::Player},
         {2000},
         2,
         false},
    };
    for (const CoinCase& c : cases) {
        SCOPED_TRACE(c.what);
        PlayingArena game(kFrostPlaza);
        Ref<GameObject> coin = &game.object(c.coin);
        PowerUp& pickup = *coin->getComponent<PowerUp>();
        for (By by : c.touches) touch(game, c.coin, by);
        EXPECT_EQ(game.storedCoins(), c.storedTotals);
        EXPECT_EQ(count(game.sfxClips(), kCoinClip), c.pickups);
        EXPECT_EQ(coin->activeSelf(), c.stays);
        if (c.stays) {
            EXPECT_FALSE(pickup.oncePick);
        }
        EXPECT_NE(game.engine.Find("CoinSparkle"), nullptr) << "the pickup shows its effect";
        game.runSeconds(PowerUp::kEffectSeconds + 2);
        ASSERT_TRUE(coin) << "kept for the next level";
        EXPECT_EQ(coin->activeSelf(), c.stays);
        EXPECT_EQ(game.engine.Find("CoinSparkle"), nullptr) << "the effect is gone after 2 s";
    }
}

// What one level took, the next level played in the same arena has back: coins (a special
// one special again), boosters, and the football on its spot.
TEST(ArenaTriggers, EveryLevelStartsWithItsArenaWhole) {
    for (int arena : {kMoonMaze, kLavaRing}) {
        SCOPED_TRACE("arena " + std::to_string(arena));
        PlayingArena game(arena);
        std::vector<std::string> taken = {"coin_0"};
        if (arena == kMoonMaze) taken.insert(taken.end(), {"booster_0", "special_coin_4"});
        for (const std::string& name : taken) touch(game, name, By::Player);
        for (const std::string& name : taken) EXPECT_FALSE(game.object(name).activeSelf()) << name;
        GameObject* ball = arena == kLavaRing ? &game.object("football_0") : nullptr;
        const Vec3 spot = ball ? ball->transform().position() : Vec3{};
        if (ball) ball->transform().setPosition(spot + Vec3{3, 0, 0});
        const std::vector<int> paid = game.storedCoins();

        game.director->OnClickRestartAfterGame();
        game.runFrames(1);
        game.director->StageSelect(arena);
        game.runFrames(2);
        for (const std::string& name : taken) EXPECT_TRUE(game.object(name).activeSelf()) << name;
        if (ball) {
            EXPECT_LT(distance(ball->transform().position(), spot), 0.5f) << "it lay 3 away";
        }
        touch(game, taken.back(), By::Player);
        ASSERT_EQ(game.storedCoins().size(), paid.size() + 1) << "taken again, paid again";
        EXPECT_EQ(game.storedCoins().back() - paid.back(),
                  arena == kMoonMaze ? PowerUp::kSpecialCoinValue : PowerUp::kCoinValue);
    }
}

// The coin counter over the match shows the stored balance: a coin the player picks up pays
// into it at once and makes it pop; a coin a hider takes leaves it alone.
TEST(ArenaTriggers, APickupPaysIntoTheMatchCoinCounterWhichPops) {
    PlayingArena game(kFrostPlaza);
    HudCoinCounter* counter = game.engine.FindObjectOfType<HudCoinCounter>();
    ASSERT_NE(counter, nullptr);
    ASSERT_TRUE(counter->isActiveAndEnabled()) << "shown over the match";
    const Vec2 restingIcon = counter->icon->rect.size;
    EXPECT_EQ(counter->label->text(), "0");
    struct Touch {
        const char* coin;
        By by;
        const char* shown;
        bool pops;
    };
    for (const Touch& t :
         {Touch{"coin_0", By::Player, "1", true}, Touch{"coin_1", By::Hider, "1", false},
          Touch{"special_coin_3", By::Player, "2001", true}}) {
        SCOPED_TRACE(t.coin);
        const Vec3 at = onGround(game.at(t.coin));
        if (t.by == By::Player) {
            game.putPlayer(at);
        } else {
            game.hiders().front()->transform().setPosition(at);
        }
        game.runFrames(3);
        EXPECT_EQ(counter->label->text(), t.shown);
        EXPECT_EQ(counter->popping(), t.pops);
        if (t.pops) {
            EXPECT_GT(counter->icon->rect.size.x, restingIcon.x) << "swells";
        }
        game.putPlayer(playerHome(game));
        game.runSeconds(HudCoinCounter::kPopSeconds + 0.1);
        EXPECT_FALSE(counter->popping());
        EXPECT_EQ(counter->icon->rect.size, restingIcon) << "back to its size";
    }
}

// Contacts at given times, and the player's running speed at given times after the first.
struct SpeedCase {
    const char* what;
    struct Contact {
        double at;
        const char* object;
        bool stay;  // the player stays on it
    };
    std::vector<Contact> contacts;
    std::vector<std::pair<double, float>> speeds;
};

TEST(ArenaTriggers, MudAndBoostersSetThePlayersSpeedAndTheLastResetDecides) {
    const std::vector<SpeedCase> cases = {
        {"mud left at once", {{0, "mud_0", false}}, {{0.1, 2}, {1.9, 2}, {2.1, 3.2f}}},
        {"standing in mud", {{0, "mud_0", true}}, {{1.9, 2}, {2.1, 3.2f}, {3.5, 3.2f}}},
        {"a booster, used once",
         {{0, "booster_0", false}, {6.5, "booster_0", false}},
         {{0.1, 4.5f}, {5.9, 4.5f}, {6.1, 3.2f}, {7, 3.2f}}},
        {"mud then a booster",
         {{0, "mud_0", false}, {0.5, "booster_0", false}},
         {{0.3, 2}, {0.7, 4.5f}, {2.1, 3.2f}, {6.7, 3.2f}}},
    };
    for (const SpeedCase& c : cases) {
        SCOPED_TRACE(c.what);
        PlayingArena game(kFrostPlaza);
        const double start = game.engine.time().time();
        size_t next = 0;
        for (const auto& [when, speed] : c.speeds) {
            while (next < c.contacts.size() && c.contacts[next].at <= when) {
                const auto& contact = c.contacts[next++];
                game.runSeconds(start + contact.at - game.engine.time().time());
                game.putPlayer(onGround(game.at(contact.object)));
                game.runFrames(2);
                if (!contact.stay) game.putPlayer(playerHome(game));
            }
            game.runSeconds(start + when - game.engine.time().time());
            EXPECT_FLOAT_EQ(game.playerSpeed(), speed) << "at " << when << " s";
        }
        if (c.contacts.back().object == std::string("booster_0")) {
            EXPECT_FALSE(game.object("booster_0").activeSelf()) << "gone for the rest of the scene";
        }
    }
}

TEST(ArenaTriggers, APlayerRunningOutOfMudLeavesMudPrintsForTwoSeconds) {
    PlayingArena game(kFrostPlaza);
    game.putPlayer(onGround(game.at("mud_0")));
    game.engine.input().setStickOverride({1, 0});
    game.runSeconds(1.5);
    auto mudPrints = [&] {
        int n = 0;
        for (Decal* d : game.engine.FindObjectsOfType<Decal>())
            n += d->gameObject().name() == "MudFootPrint";
        return n;
    };
    EXPECT_GT(mudPrints(), 2);
    // Each print is a boot-sized mark on the ground, not a speck.
    for (Decal* d : game.engine.FindObjectsOfType<Decal>()) {
        if (d->gameObject().name() != "MudFootPrint") continue;
        const Vec3 scale = d->transform().localScale();
        EXPECT_GT(d->size.x * scale.x, 0.18f);
        EXPECT_GT(d->size.y * scale.z, 0.3f);
    }
    game.runSeconds(1);
    const int late = mudPrints();
    game.runSeconds(2.5);
    EXPECT_LT(mudPrints(), late) << "prints stop once the mud's effect is over";
    EXPECT_FALSE(game.player().foot_steps);
}

// Each portal end sends the player out beside the other end; a second entry within 0.1 s of a
// move, into the far end's volume, does not move the player again.
TEST(ArenaTriggers, PortalsMoveThePlayerOnceAndTheGuardLastsATenthOfASecond) {
    for (int arena : {kCandyCanyon, kMoonMaze}) {
        SCOPED_TRACE("arena " + std::to_string(arena));
        PlayingArena game(arena);
        // Each end's exit is where the player comes out of that end.
        const Vec3 besideB = game.at("portal_0_b_exit");
        const Vec3 besideA = game.at("portal_0_a_exit");
        game.putPlayer(game.at("portal_0_a"));
        game.runFrames(2);
        EXPECT_LT(distance(game.player().transform().position(), besideB), 0.01f);
        EXPECT_EQ(count(game.sfxClips(), kPortalClip), 1);

        game.putPlayer(game.at("portal_0_b"));
        game.runFrames(2);
        EXPECT_LT(distance(game.player().transform().position(), game.at("portal_0_b")), 0.01f)
            << "entered again within 0.1 s: not moved";

        game.putPlayer(playerHome(game));
        game.runSeconds(0.2);
        game.putPlayer(game.at("portal_0_b"));
        game.runFrames(2);
        EXPECT_LT(distance(game.player().transform().position(), besideA), 0.01f);
        EXPECT_EQ(count(game.sfxClips(), kPortalClip), 2);
    }
}

// What the lava ring's goal does with its coin: a ball scoring takes it unpaid; once the coin
// is taken (by the player or a ball), a ball scoring does nothing at all.
TEST(ArenaTriggers, AGoalFiresItsCoinOnlyWhileTheCoinIsThere) {
    struct GoalCase {
        const char* what;
        bool playerTakesCoinFirst;
        int goals;
        std::vector<int> storedTotals;
        int pickups;
    };
    const std::vector<GoalCase> cases = {
        {"one goal", false, 1, {}, 1},
        {"two goals", false, 2, {}, 1},
        {"a goal after the player took the coin", true, 1, {1}, 1},
    };
    for (const GoalCase& c : cases) {
        SCOPED_TRACE(c.what);
        PlayingArena game(kLavaRing);
        GameObject& goal = game.object("football_goal_0");
        GameObject& ball = game.object("football_0");
        Ref<GameObject> coin = &game.object("goal_coin_0");
        if (c.playerTakesCoinFirst) {
            game.putPlayer(coin->transform().position() - Vec3{0, 1, 0});
            game.runFrames(2);
            game.putPlayer(playerHome(game));
        }
        for (int g = 0; g < c.goals; ++g) {
            const Vec3 away = ball.transform().position();
            ball.transform().setPosition(goal.transform().TransformPoint({0, 1, 0.2f}));
            game.runFrames(3);
            ball.transform().setPosition(away);
            game.runFrames(4);
            if (g == 0 && !c.playerTakesCoinFirst) {
                EXPECT_FALSE(coin->activeSelf()) << "a scoring ball takes the coin";
            }
        }
        EXPECT_EQ(game.storedCoins(), c.storedTotals);
        EXPECT_EQ(count(game.sfxClips(), kCoinClip), c.pickups);
        game.runSeconds(PowerUp::kEffectSeconds + 2);
        EXPECT_FALSE(coin->activeSelf());
        ball.transform().setPosition(goal.transform().TransformPoint({0, 1, 0.2f}));
        game.runFrames(3);
        EXPECT_EQ(count(game.sfxClips(), kCoinClip), c.pickups) << "the coin is gone";
    }
}

// The blinking gates of the lava ring (across the bridge's end) and the moon maze keep their
// scene state (shut) for 8 s after they are shown, then open and shut every 8 s: the AI's way
// through opens and closes with them, and the gate's field shows only while it is shut.
TEST(ArenaTriggers, BlinkingGatesShutAndOpenTheWayEveryEightSecondsAndShowIt) {
    for (int arena : {kLavaRing, kMoonMaze}) {
        SCOPED_TRACE("arena " + std::to_string(arena));
        PlayingArena game(arena);
        // The seeker's slow motion would stretch the gates' clock.
        if (EnemyTurn* seeker = EnemyTurn::instance()) seeker->throw_every_seconds = 1e6f;
        GameObject& gate = game.object("blinking_obstacle_0");
        ASSERT_NE(gate.getComponent<ObstacleManager>(), nullptr);
        const NavMeshObstacle& obstacle = *gate.getComponent<NavMeshObstacle>();
        GameObject& field = *gate.findChild("field");
        // A way straight through the gate, from one side to the other.
        const Vec3 at = onGround(gate.transform().position());
        const Vec3 across = gate.transform().forward() * 2.0f;
        auto wayThrough = [&] {
            return game.engine.service<NavigationWorld>().CalculatePath(at - across, at + across);
        };
        // Shown again, it starts its blinking anew.
        gate.SetActive(false);
        game.runFrames(1);
        gate.SetActive(true);
        const double start = game.engine.time().time();
        for (const auto& [when, shut] : std::vector<std::pair<double, bool>>{{0.5, true},
                                                                             {7.5, true},
                                                                             {8.5, false},
                                                                             {15.5, false},
                                                                             {16.5, true},
                                                                             {24.5, false}}) {
            game.runSeconds(start + when - game.engine.time().time());
            SCOPED_TRACE("at " + std::to_string(when) + " s");
            EXPECT_EQ(obstacle.isActiveAndEnabled(), shut);
            EXPECT_EQ(field.activeInHierarchy(), shut);
            const NavPath way = wayThrough();
            ASSERT_FALSE(way.corners.empty());
            if (shut) {
                EXPECT_GT(way.length(), 4.5f) << "round the gate";
            } else {
                EXPECT_LT(way.length(), 4.2f) << "straight through";
            }
        }
    }
}

}  // namespace
}  // namespace icetag
