#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "meta/SoundManager.h"
#include "platform/physics/SphereCollider.h"
#include "support/MatchArenaFixture.h"
#include "support/MetaSoundRig.h"
#include "support/TraceEvents.h"

namespace icetag {
namespace {

using testing::kCharacterRadius;
using testing::kFrame;
using testing::MatchArena;

TEST(BowlManagerFlight, BurstsAfterSixTenthsOfASecondThatFarAhead) {
    MatchArena arena;
    IceAttack& player = arena.addCharacter("player", {0, 0, 0}, true);
    arena.addCharacter("in_the_way", {0, 0, 3}, false);  // the ball flies through it
    player.OnClickDash();
    // Kept across the burst: the ball is switched off, not destroyed, so its position and flag
    // stay readable and the same object can be met again after reuse.
    GameObject& ball = *player.iceBallsUsed.at(0);
    const Vec3 release = ball.transform().position();
    const double took = arena.runUntil([&] { return !ball.activeSelf(); }, 2);
    EXPECT_NEAR(took, BowlManager::kFlightSeconds, 1.5 * kFrame);
    const Vec3 travelled = ball.transform().position() - release;
    EXPECT_NEAR(travelled.z, testing::kBallSpeed * 0.6, testing::kBallSpeed * kFrame * 1.01);
    EXPECT_NEAR(travelled.x, 0, 1e-4);
    EXPECT_TRUE(ball.getComponent<BowlManager>()->destroyed);

    // Reactivated from the pool it flies again from its new release point.
    arena.runSeconds(1);
    // No frame runs between these throws and the timing below, so the measured 0.6 s starts at the
    // release.
    player.OnClickDash();
    player.OnClickDash();
    EXPECT_FALSE(ball.getComponent<BowlManager>()->destroyed);
    EXPECT_NEAR(arena.runUntil([&] { return !ball.activeSelf(); }, 2), 0.6, 1.5 * kFrame);
}

TEST(BowlManagerBurst, ReachesTwoUnitsForThePlayersBall) {
    struct Case {
        float gapToCollider;  // from the burst point to the nearest point of the collider
        bool frozen;
    };
    for (const Case c : {Case{1.95f, true}, Case{2.05f, false}, Case{0, true}}) {
        MatchArena arena;
        IceAttack& player = arena.addCharacter("player", {-20, 0, 0}, true);
        IceAttack& ai = arena.addCharacter("ai", {0, 0, 0}, false);
        // The collider's surface lies one radius from its centre, so the burst sits gap plus
        // radius to the left of the AI; 1.95 and 2.05 straddle the limit of 2.
        const Vec3 burst =
            ai.transform().position() - Vec3{c.gapToCollider + kCharacterRadius, 0, 0};
        arena.burstAt(player, burst);
        EXPECT_EQ(ai.isFreezed, c.frozen) << c.gapToCollider;
        EXPECT_EQ(player.myScore, c.frozen ? 1 : 0);
    }
}

TEST(BowlManagerBurst, ReachesThreeAndAHalfToFiveUnitsForAnAisBall) {
    int middleFrozen = 0;
    const int seeds = 16;
    for (uint64_t seed = 1; seed <= seeds; ++seed) {
        MatchArena arena(seed);
        IceAttack& thrower = arena.addCharacter("thrower", {-30, 0, 0}, false);
        IceAttack& near = arena.addCharacter("near", {0, 0, 0}, false);
        IceAttack& middle = arena.addCharacter("middle", {0, 0, 0}, false);
        IceAttack& far = arena.addCharacter("far", {0, 0, 0}, false);
        const Vec3 burst{0, 10, 0};
        // Angles are in radians and about 2 apart, which keeps the three characters from
        // overlapping; all share the burst's height, so the gap is purely horizontal.
        auto place = [&](IceAttack& a, float gap, float angle) {
            const float d = gap + kCharacterRadius;
            a.transform().setPosition(burst + Vec3{d * std::cos(angle), 0, d * std::sin(angle)});
        };
        place(near, 3.45f, 0);
        place(middle, 4.25f, 2);
        place(far, 5.05f, 4);
        arena.burstAt(thrower, burst);
        EXPECT_TRUE(near.isFreezed);
        EXPECT_FALSE(far.isFreezed);
        middleFrozen += middle.isFreezed;
        EXPECT_EQ(thrower.myScore, 1 + int(middle.isFreezed));
    }
    // Strictly between none and all: with a fixed reach, middle at 4.25 would be frozen in every
    // arena or in none.
    EXPECT_GT(middleFrozen, 0);
    EXPECT_LT(middleFrozen, seeds);
}

TEST(BowlManagerBurst, FreezesEachCharacterOnceAndNeverItsThrower) {
    MatchArena arena;
    arena.director->total_ai_freezed_num = 0;
    IceAttack& player = arena.addCharacter("player", {0, 0, 0}, true);
    std::vector<IceAttack*> ais;
    // The outer two stand about 1.8 units from the player, sqrt(1 + 2.25), and the middle one 1.5,
    // so all lie inside the reach of 2.
    for (float x : {1.f, -1.f, 0.f}) ais.push_back(&arena.addCharacter("ai", {x, 0, 1.5f}, false));
    // A second collider on one character: still one freeze and one point.
    GameObject& arm = arena.engine.CreateObject("arm", &ais[0]->gameObject());
    arm.setLayer(testing::kCharacterLayer);
    arm.addComponent<SphereCollider>().setRadius(0.3f);
    // A collider on the character layer without an ice attack is passed over.
    GameObject& crate = arena.engine.CreateObject("crate");
    crate.setLayer(testing::kCharacterLayer);
    crate.transform().setPosition({0, 0.5f, -1});
    crate.addComponent<SphereCollider>();

    BowlManager& bowl = arena.burstAt(player, player.transform().position());
    EXPECT_FALSE(player.isFreezed) << "standing in its own burst";
    // hits holds each collider touched, also those that lead to no freeze: the player, three AIs,
    // the arm and the crate.
    EXPECT_EQ(bowl.hits.size(), 6u);
    for (IceAttack* ai : ais) {
        EXPECT_TRUE(ai->isFreezed);
        EXPECT_TRUE(ai->iceBox->activeSelf());
        EXPECT_FALSE(ai->animator->enabled());
        EXPECT_FALSE(ai->meshAgent->enabled());
    }
    EXPECT_EQ(player.myScore, 3);
    EXPECT_EQ(arena.director->total_ai_freezed_num, 3) << "the HUD count follows the player";
    EXPECT_FALSE(bowl.gameObject().activeSelf());

    // Already frozen: neither frozen again nor scored again.
    arena.burstAt(player, player.transform().position());
    EXPECT_EQ(player.myScore, 3);
}

TEST(BowlManagerBurst, AnAisBallFreezingThePlayerLeavesTheHudCountAlone) {
    MatchArena arena;
    IceAttack& player = arena.addCharacter("player", {0, 0, 0}, true);
    IceAttack& ai = arena.addCharacter("ai", {1, 0, 0}, false);
    // Score and HUD count start equal at 2, so either copying the AI's score (1) or adding to the
    // count (3) would show.
    player.myScore = 2;
    arena.director->total_ai_freezed_num = 2;
    arena.burstAt(ai, player.transform().position());
    EXPECT_TRUE(player.isFreezed);
    EXPECT_FALSE(player.pm->enabled());
    EXPECT_EQ(ai.myScore, 1);
    EXPECT_EQ(arena.director->total_ai_freezed_num, 2);
}

// Of the many balls of a stage the player hears its own, and any that freezes it, with the
// freeze's sound when someone is caught; the others' balls among themselves stay quiet.
TEST(BowlManagerBurst, ThePlayerHearsItsOwnBallsAndThoseThatReachIt) {
    using Sfx = SoundManager::Sfx;
    struct Case {
        const char* name;
        bool playerThrows;
        Vec3 burst;
        std::vector<int> heard;
    };
    const Case kCases[] = {
        {"the player's ball freezing an AI", true, {6, 0, 0}, {Sfx::Burst, Sfx::Freeze}},
        {"the player's ball missing", true, {20, 0, 20}, {Sfx::Burst}},
        {"an AI's ball freezing the player", false, {0, 0, 0}, {Sfx::Burst, Sfx::Freeze}},
        {"an AI's ball freezing another AI", false, {6, 0, 0}, {}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        MatchArena arena;
        arena.engine.trace().keepInMemory(true);
        testing::MetaSoundRig sound = testing::MetaSoundRig::build(arena.engine);
        sound.manager.clips.assign(Sfx::Last + 1, testing::MetaSoundRig::clipOf("sfx", 0.1));
        IceAttack& player = arena.addCharacter("player", {0, 0, 0}, true);
        arena.addCharacter("ai", {6, 0, 0}, false);
        IceAttack& thrower =
            c.playerThrows ? player : arena.addCharacter("thrower", {-6, 0, 0}, false);
        arena.burstAt(thrower, c.burst);
        EXPECT_EQ(testing::Traced<int>(arena.engine.trace().events(), "sfx", "clip"), c.heard);
    }
}

TEST(BowlManagerBurst, LeavesAHitEffectForTwoSeconds) {
    MatchArena arena;
    IceAttack& player = arena.addCharacter("player", {0, 0, 0}, true);
    arena.burstAt(player, {0, 5, 30});
    GameObject* effect = arena.engine.Find("HitEffect");
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->transform().position(), (Vec3{0, 5, 30}));
    // A Ref turns false once its object is destroyed; the raw pointer must not be used after that.
    Ref<GameObject> handle(effect);
    // Stops two frames short of two seconds; the three frames after it cross the mark.
    arena.runSeconds(2 - 2 * kFrame);
    EXPECT_TRUE(handle);
    arena.runFrames(3);
    EXPECT_FALSE(handle);
}

TEST(BowlManagerBurst, ABallWhoseThrowerIsGoneFreezesNobody) {
    MatchArena arena;
    IceAttack& ai = arena.addCharacter("ai", {0, 0, 0}, false);
    IceAttack& thrower = arena.addCharacter("thrower", {10, 0, 0}, false);
    GameObject& ball = arena.engine.Instantiate(MatchArena::ballPrefab(), ai.transform().position(),
                                                Quat::identity());
    ball.getComponent<BowlManager>()->iceAttack = thrower;
    // The ball was given this thrower and bursts right on the AI, so with a live thrower the AI
    // would have been frozen.
    arena.engine.DestroyImmediate(thrower.gameObject());
    ball.getComponent<BowlManager>()->DestroyMe();
    EXPECT_FALSE(ai.isFreezed);
    EXPECT_FALSE(ball.activeSelf());
}

}  // namespace
}  // namespace icetag
