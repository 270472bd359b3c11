#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "support/IcePieces.h"
#include "support/MatchArenaFixture.h"

namespace icetag {
namespace {

using testing::kFrame;
using testing::MatchArena;
using State = GameController::GameState;

// Counts the throws of one character by watching its pool: a new ball or a ball switched back
// on is a throw. Records the scaled time of each.
class ThrowWatch {
  public:
    // Keeps a reference only, so the character must outlive the watch.
    explicit ThrowWatch(IceAttack& attack) : attack_(attack) {}
    // Call it after every frame. A ball stays on for about 0.6 s, and a coarser sampling could
    // miss it going off and on again, which would lose a throw.
    void sample(double now) {
        for (const Ref<GameObject>& ball : attack_.iceBallsUsed) {
            // A ball seen for the first time is entered as off, so one that is already flying
            // counts as a throw at once. For a known ball try_emplace changes nothing and returns
            // the state from the last sample.
            auto [it, isNew] = wasActive_.try_emplace(ball.get(), false);
            const bool active = ball->activeSelf();
            if ((isNew || !it->second) && active) times.push_back(now);
            it->second = active;
        }
    }
    std::vector<double> times;

  private:
    IceAttack& attack_;
    std::map<GameObject*, bool> wasActive_;
};

// Counts the contacts that begin with pickups.
class PickUpContacts : public Component {
  public:
    void OnCollisionEnter(const Collision& c) override {
        // The comparison adds 1 for a pickup and 0 for other things, such as the floor.
        count += c.collider->CompareTag("PickUp");
    }
    int count = 0;
};

// Returns the index of the one ball that is switched on, -1 when there is none and -2 when there
// are two or more. A test that expects an index therefore also fails on a second ball in flight.
// The entries must not be empty.
int activeBall(const IceAttack& attack) {
    int found = -1;
    for (size_t i = 0; i < attack.iceBallsUsed.size(); ++i)
        if (attack.iceBallsUsed[i]->activeSelf()) found = found == -1 ? int(i) : -2;
    return found;
}

TEST(IceAttackRegistration, JoinsTheRosterEveryTimeItIsEnabled) {
    MatchArena arena;
    IceAttack& player = arena.addCharacter("player", {0, 0, 0}, true);
    IceAttack& ai = arena.addCharacter("ai", {3, 0, 0}, false);
    auto& roster = arena.director->iceAttacks;
    ASSERT_EQ(roster.size(), 2u);
    EXPECT_EQ(roster[0].get(), &player);
    EXPECT_EQ(roster[1].get(), &ai);
    EXPECT_EQ(player.gameController.get(), arena.director);
    EXPECT_FALSE(player.em);
    EXPECT_EQ(ai.em.get(), ai.GetComponent<EnemyManager>());

    // Switching the component off does not take it out of the roster, and switching it on appends
    // it again. The AI then stands in it twice, at 1 and 2, so code that walks the roster can meet
    // the same character more than once.
    ai.setEnabled(false);
    ai.setEnabled(true);
    ASSERT_EQ(roster.size(), 3u);
    EXPECT_EQ(roster[2].get(), &ai);
}

TEST(IceAttackThrow, PoolsFillThenReuseTheirBallsInTurn) {
    struct Case {
        bool isPlayer;
        size_t poolSize;
    };
    for (const Case c : {Case{true, 2}, Case{false, 4}}) {
        SCOPED_TRACE(c.isPlayer ? "player" : "ai");
        MatchArena arena;
        // The stock of 10 covers both cases: the player throws 2 * 2 + 1 = 5 times and the AI 2 *
        // 4 + 1 = 9 times.
        IceAttack& attack = arena.addCharacter("thrower", {0, 0, 0}, c.isPlayer, 10);
        std::vector<GameObject*> balls;
        for (size_t throwNo = 0; throwNo < 2 * c.poolSize + 1; ++throwNo) {
            // The throws come only 1 s apart although the player's button stays hidden for 1.5 s.
            // The cooldown lives in the button, and a direct call is not held back by it.
            attack.OnClickDash();
            // The pool first grows by one ball a throw, then starts again at its front. With a
            // pool of 2 the five throws use balls 0, 1, 0, 1, 0.
            const size_t expected =
                throwNo < c.poolSize ? throwNo : (throwNo - c.poolSize) % c.poolSize;
            ASSERT_EQ(attack.iceBallsUsed.size(), std::min(throwNo + 1, c.poolSize));
            EXPECT_EQ(activeBall(attack), int(expected)) << "throw " << throwNo + 1;
            balls.push_back(attack.iceBallsUsed[expected].get());
            arena.runSeconds(1);  // the ball bursts after 0.6 s
            EXPECT_EQ(activeBall(attack), -1);
        }
        EXPECT_EQ(balls[c.poolSize], balls[0]) << "the first reuse takes the first ball";
        for (const Ref<GameObject>& ball : attack.iceBallsUsed)
            EXPECT_EQ(ball->getComponent<BowlManager>()->iceAttack.get(), &attack);
        EXPECT_EQ(attack.iceBallsLeft, 10 - int(2 * c.poolSize + 1)) << "every throw spends a ball";
    }
}

TEST(IceAttackThrow, APooledBallThatIsGoneIsReplacedInItsPlace) {
    MatchArena arena;
    IceAttack& player = arena.addCharacter("player", {0, 0, 0}, true, 5);
    player.OnClickDash();
    arena.runSeconds(1);
    player.OnClickDash();
    arena.runSeconds(1);
    // Held so that the later comparison proves the neighbouring ball is the same object and was
    // not replaced too.
    Ref<GameObject> second = player.iceBallsUsed[1];
    // Destroyed at once rather than at the end of the frame, so the pool already holds an empty
    // reference when the next throw reaches slot 0.
    arena.engine.DestroyImmediate(*player.iceBallsUsed[0]);
    player.OnClickDash();
    ASSERT_EQ(player.iceBallsUsed.size(), 2u);
    ASSERT_TRUE(player.iceBallsUsed[0]);
    EXPECT_TRUE(player.iceBallsUsed[0]->activeSelf());
    EXPECT_EQ(player.iceBallsUsed[0]->getComponent<BowlManager>()->iceAttack.get(), &player);
    EXPECT_EQ(player.iceBallsUsed[1], second);
    // The third throw used slot 0, so the next one is due to take slot 1. Replacing a ball moves
    // the turn on just as reusing one does.
    EXPECT_EQ(player.index, 1);
}

TEST(IceAttackThrow, PlayerThrowSpendsABallAndCoolsDown) {
    MatchArena arena;
    IceAttack& player = arena.addCharacter("player", {0, 0, 0}, true, 2);
    player.OnClickDash();
    EXPECT_EQ(player.iceBallsLeft, 1);
    EXPECT_EQ(player.totalBallsLeftText->text(), "1");
    EXPECT_FALSE(player.iceAttackBtn->activeSelf());
    EXPECT_EQ(arena.analyticsNames(), std::vector<std::string>{"ice_attack"});

    // Stops one frame before the 1.5 s are over; the two frames after the check carry the clock
    // past them.
    arena.runSeconds(1.5 - kFrame);
    EXPECT_FALSE(player.iceAttackBtn->activeSelf());
    arena.runFrames(2);
    EXPECT_TRUE(player.iceAttackBtn->activeSelf());

    player.OnClickDash();
    player.OnClickDash();  // the stock is empty now
    EXPECT_EQ(player.iceBallsLeft, 0);
    // One event from the first throw and one from the second: the refused click reports nothing.
    EXPECT_EQ(arena.analyticsNames().size(), 2u);

    // This character has five balls in stock, so only the completed stage can be the reason for
    // the refusal.
    IceAttack& ended = arena.addCharacter("ended", {5, 0, 0}, true, 5);
    ended.stageCompleted = true;
    ended.OnClickDash();
    EXPECT_EQ(ended.iceBallsLeft, 5);
    EXPECT_TRUE(ended.iceBallsUsed.empty());
}

TEST(IceAttackThrow, PlayerAimsAtTheTargetOnlyWithinSixUnits) {
    struct Case {
        Vec3 offset;
        Vec3 expectedForward;
    };
    // The limit is exclusive: 5.9 units aim at the target, 6 do not. In the third case the
    // distance is 5, and {3, 4, 0} / 5 gives {0.6, 0.8, 0}.
    const Case cases[] = {
        {{5.9f, 0, 0}, {1, 0, 0}},
        {{6, 0, 0}, {0, 0, 1}},        // at 6 units the ball takes the player's own facing
        {{3, 4, 0}, {0.6f, 0.8f, 0}},  // the height difference is part of the aim
        {{0, 0, -5}, {0, 0, -1}},
    };
    for (const Case& c : cases) {
        MatchArena arena;
        IceAttack& player = arena.addCharacter("player", {0, 0, 0}, true);
        IceAttack& target = arena.addCharacter("target", c.offset, false);
        // Placed again relative to where the player really stands, so that the distance between
        // the two is exactly the length of the offset.
        target.transform().setPosition(player.transform().position() + c.offset);
        player.targetAI = target;
        player.OnClickDash();
        const Transform& ball = player.iceBallsUsed.at(0)->transform();
        const Vec3 forward = ball.forward();
        EXPECT_NEAR(forward.x, c.expectedForward.x, 1e-4) << c.offset.x;
        EXPECT_NEAR(forward.y, c.expectedForward.y, 1e-4) << c.offset.x;
        EXPECT_NEAR(forward.z, c.expectedForward.z, 1e-4) << c.offset.x;
        // The ball starts one unit above the player's position, yet its direction is the one
        // between the two characters' positions. Aiming from the release point would tilt it
        // lower.
        const Vec3 release = player.transform().position() + Vec3::up();
        EXPECT_LT(distance(ball.position(), release), 1e-4);
    }
}

TEST(IceAttackThrow, AnAiThrowsEveryTwoToNineSecondsUntilItsStockRunsOut) {
    // The argument seeds the random draws, which makes the waits the same on every run.
    MatchArena arena(7);
    arena.startPlay(State::KnockOut);
    IceAttack& armed = arena.addCharacter("armed", {0, 0, 0}, false, 40);
    IceAttack& few = arena.addCharacter("few", {20, 0, 0}, false, 2);
    IceAttack& empty = arena.addCharacter("empty", {40, 0, 0}, false, 0);
    ThrowWatch armedThrows(armed), fewThrows(few), emptyThrows(empty);
    // 5400 frames are 90 s at 60 frames a second. Even with the longest wait of 9 s that leaves
    // room for about ten throws, while the usual mix of waits gives more.
    for (int f = 0; f < 90 * 60; ++f) {
        arena.runFrames(1);
        armedThrows.sample(arena.engine.time().time());
        fewThrows.sample(arena.engine.time().time());
        emptyThrows.sample(arena.engine.time().time());
    }
    ASSERT_GE(armedThrows.times.size(), 10u);
    EXPECT_EQ(armed.iceBallsLeft, 40 - static_cast<int>(armedThrows.times.size()));
    EXPECT_EQ(fewThrows.times.size(), 2u) << "two balls, two throws";
    EXPECT_EQ(few.iceBallsLeft, 0);
    EXPECT_TRUE(emptyThrows.times.empty());
    double shortest = 1e9, longest = 0;
    // Starts at the second throw, because a gap needs two. The wait before the first one is not
    // measured.
    for (size_t i = 1; i < armedThrows.times.size(); ++i) {
        const double gap = armedThrows.times[i] - armedThrows.times[i - 1];
        shortest = std::min(shortest, gap);
        longest = std::max(longest, gap);
    }
    // Both bounds allow two frames, since a throw is noticed only at the sample after it and each
    // end of a gap can be late.
    EXPECT_GE(shortest, 2 - 2 * kFrame);
    EXPECT_LE(longest, 9 + 2 * kFrame);
    EXPECT_GT(longest - shortest, 1) << "the waits are drawn, not fixed";
}

TEST(IceAttackThaw, PlayerThawsFiveSecondsAfterTheFreezeWithItsIceShattering) {
    MatchArena arena;
    arena.startPlay(State::KnockOut);
    IceAttack& player = arena.addCharacter("player", {0, 0, 0}, true);
    // With a stock of 0 the AI cannot throw during play, so the burst below is the only thing that
    // freezes the player.
    IceAttack& ai = arena.addCharacter("ai", {10, 0, 0}, false, 0);
    // The first argument is the character whose ball bursts, the second the place where it does.
    // The one standing there is frozen, not the thrower.
    arena.burstAt(ai, player.transform().position());
    ASSERT_TRUE(player.isFreezed);
    EXPECT_TRUE(player.iceBox->activeSelf());
    EXPECT_FALSE(player.pm->enabled());
    EXPECT_FALSE(player.animator->enabled());

    // runUntil returns the simulated seconds it took. The limit of 10 ends the run if the thaw
    // does not come, and the check on the time then fails.
    const double took = arena.runUntil([&] { return !player.isFreezed; }, 10);
    EXPECT_NEAR(took, 5, 2 * kFrame);
    EXPECT_TRUE(player.pm->enabled());
    EXPECT_TRUE(player.animator->enabled());
    EXPECT_FALSE(player.UnFreezed);
    EXPECT_FALSE(player.iceBox->activeSelf());
    // The pieces show that the box shattered and was not merely hidden. They have to be counted
    // right after the thaw, because they are cleared 2 s later.
    EXPECT_EQ(testing::icePieceCount(arena.engine), 8u);
}

TEST(IceAttackThaw, AnAiThawsFourToSevenAndAHalfSecondsAfterTheFreeze) {
    std::set<int> distinctTenths;
    // A seed fixes one wait, so twelve arenas with different seeds are needed to see the range.
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        MatchArena arena(seed);
        arena.startPlay(State::KnockOut);
        IceAttack& player = arena.addCharacter("player", {0, 0, 0}, true);
        IceAttack& ai = arena.addCharacter("ai", {10, 0, 0}, false, 0);
        arena.burstAt(player, ai.transform().position());
        ASSERT_TRUE(ai.isFreezed);
        EXPECT_FALSE(ai.meshAgent->enabled());
        const double took = arena.runUntil([&] { return !ai.isFreezed; }, 10);
        EXPECT_GE(took, 4 - kFrame);
        EXPECT_LE(took, 7.5 + 2 * kFrame);
        EXPECT_TRUE(ai.meshAgent->enabled());
        // Sorts the waits into tenths of a second, so 5.43 s becomes 54. More than three different
        // values among twelve runs rule out a fixed wait.
        distinctTenths.insert(int(took * 10));
    }
    EXPECT_GT(distinctTenths.size(), 3u);
}

TEST(IceAttackThaw, AFreezeCaughtByTheStageEndIsNeverThawedHere) {
    MatchArena arena;
    arena.startPlay(State::KnockOut);
    IceAttack& player = arena.addCharacter("player", {0, 0, 0}, true);
    IceAttack& ai = arena.addCharacter("ai", {10, 0, 0}, false, 0);
    arena.burstAt(ai, player.transform().position());
    arena.runFrames(1);  // the thaw is scheduled now
    // UnFreezed is true while a thaw is pending. The stage therefore ends with a thaw already
    // scheduled, and that one must be stopped as well as new ones.
    ASSERT_TRUE(player.UnFreezed);
    player.stageCompleted = true;
    // Twice the player's 5 s, so a thaw that was merely late would show.
    arena.runSeconds(10);
    EXPECT_TRUE(player.isFreezed);
    EXPECT_TRUE(player.UnFreezed);
    EXPECT_EQ(testing::icePieceCount(arena.engine), 0u);
}

TEST(IceAttackThaw, NoThawIsScheduledOutsidePlay) {
    MatchArena arena;
    IceAttack& player = arena.addCharacter("player", {0, 0, 0}, true);
    IceAttack& ai = arena.addCharacter("ai", {10, 0, 0}, false, 0);
    arena.burstAt(ai, player.transform().position());
    // Longer than the 5 s a player's thaw takes, and still nothing has been scheduled.
    arena.runSeconds(6);
    EXPECT_TRUE(player.isFreezed);
    EXPECT_FALSE(player.UnFreezed);
    arena.startPlay(State::KnockOut);
    // The 5 s count from the start of play. The 6 s already spent frozen are not credited.
    EXPECT_NEAR(arena.runUntil([&] { return !player.isFreezed; }, 10), 5, 2 * kFrame);
}

TEST(IceAttackScore, QualifiesOnceAtTheCurrentStagesQuota) {
    struct Case {
        bool isPlayer;
        int stageNo;
        int qualifiesOnScore;
    };
    // The player's quotas match the first number of the stage's entry and the AI's the second. In
    // stage 1 the AI needs only 0.5, which its first point already passes, so it qualifies at a
    // score of 1.
    for (const Case c :
         {Case{true, 0, 3}, Case{false, 0, 2}, Case{true, 1, 4}, Case{false, 1, 1}}) {
        SCOPED_TRACE(::testing::Message()
                     << (c.isPlayer ? "player" : "ai") << " stage " << c.stageNo);
        MatchArena arena;
        arena.director->stage = {{3, 2, 2}, {4, 0.5f, 2}, {3, 2, 2}};
        arena.director->stageNo = c.stageNo;
        IceAttack& attack = arena.addCharacter("scorer", {0, 0, 0}, c.isPlayer);
        // Goes on past the highest quota of 4, so that the director's total would rise above 1 if
        // a character were counted again with each further point.
        for (int score = 1; score <= 6; ++score) {
            attack.AddScore();
            EXPECT_EQ(attack.myScore, score);
            EXPECT_EQ(attack.isQualified, score >= c.qualifiesOnScore);
            EXPECT_EQ(arena.director->totalPlayersQualified, score >= c.qualifiesOnScore ? 1 : 0);
        }
    }
}

// The arena's pickup points and a pickup template, as the director holds them in a stage.
struct PickUpStage {
    explicit PickUpStage(MatchArena& arena) {
        Engine& e = arena.engine;
        GameObject& arenaRoot = e.CreateObject("arena0");
        arena.director->envLevels = {arenaRoot.addComponent<EnvironmentSpawnAndWayPoints>()};
        // Both points share z = 20 and lie far from where the tests place their characters, so a
        // new pickup is not collected by accident and can be recognised by its z.
        for (float x : {20.f, 30.f}) {
            GameObject& point = e.CreateObject("ice_point", &arenaRoot);
            point.transform().setPosition({x, 0.5f, 20});
            arena.director->iceCubeSpawnPoints.emplace_back(point);
        }
        // The template is a function that builds a fresh tagged cube in the engine it is given.
        // The engine owns the cube, and the tag is what makes it count as a pickup.
        arena.director->iceCubeCollectable = [](Engine& en) -> GameObject& {
            GameObject& cube = en.CreateObject("IcePickUp");
            cube.setTag("PickUp");
            cube.addComponent<BoxCollider>();
            return cube;
        };
        // This is the pickup the tests collect first. A test has to move it into place before it
        // runs a frame.
        pickUp = &e.CreateObject("pickup");
        pickUp->setTag("PickUp");
        pickUp->addComponent<BoxCollider>();
        arena0 = &arenaRoot;
    }
    // Plain pointers to objects that the engine owns, valid only while the arena exists.
    GameObject* pickUp = nullptr;
    GameObject* arena0 = nullptr;
};

TEST(IceAttackPickUp, GivesThreeBallsOnceInFourSecondsAndReplacesThePickups) {
    MatchArena arena;
    arena.startPlay(State::KnockOut);
    PickUpStage stage(arena);
    IceAttack& player = arena.addCharacter("player", {0, 0, 0}, true, 1);
    auto& contacts = player.gameObject().addComponent<PickUpContacts>();
    IceAttack& ai = arena.addCharacter("ai", {-10, 0, 0}, false, 0);
    ai.icePickUp = *stage.pickUp;
    // Resting against the side of the pickup: the contact begins on the first step.
    const Vec3 home = player.transform().position();
    stage.pickUp->transform().setPosition(home + Vec3{0.99f, 0, 0});
    arena.runFrames(1);
    EXPECT_EQ(player.iceBallsLeft, 4);
    EXPECT_TRUE(player.playerPick);
    EXPECT_EQ(player.totalBallsLeftText->text(), "4");

    // Stepping away and back raises new contacts, which are ignored while the pickup is handled.
    auto bump = [&] {
        player.transform().setPosition(home + Vec3{-3, 0, 0});
        arena.runFrames(3);
        player.transform().setPosition(home);
        arena.runFrames(3);
    };
    bump();
    // The contact did happen a second time, so the unchanged stock below means it was ignored, not
    // missed.
    EXPECT_EQ(contacts.count, 2);
    EXPECT_EQ(player.iceBallsLeft, 4);

    arena.runUntil([&] { return bool(arena.director->newIcePickUp); }, 2);
    // The pickup was taken on the first frame, so the engine's clock also tells the time since
    // then. It includes the frames spent in bump, which the return value of runUntil would leave
    // out.
    EXPECT_NEAR(arena.engine.time().time(), 1, 2 * kFrame);
    EXPECT_FALSE(arena.director->newIcePickUp2);
    // Another contact between the two replacements, at about 1 s, which must not give balls
    // either. It is the third one counted below.
    bump();
    arena.runUntil([&] { return bool(arena.director->newIcePickUp2); }, 3);
    EXPECT_NEAR(arena.engine.time().time(), 3, 2 * kFrame);
    for (GameObject* placed :
         {arena.director->newIcePickUp.get(), arena.director->newIcePickUp2.get()}) {
        EXPECT_EQ(placed->parent(), stage.arena0);
        // Only z is compared, because it is the same for both spawn points and either may be used.
        EXPECT_FLOAT_EQ(placed->transform().position().z, 20);
    }
    EXPECT_TRUE(ai.icePickUp);

    arena.runUntil([&] { return !player.playerPick; }, 2);
    EXPECT_NEAR(arena.engine.time().time(), 4, 2 * kFrame);
    EXPECT_EQ(player.iceBallsLeft, 4);
    EXPECT_FALSE(ai.icePickUp) << "every target is cleared";
    EXPECT_TRUE(player.IsInvoking("FollowNewCube"));

    EXPECT_EQ(contacts.count, 3);
    bump();  // the pickup is still there: after the 4 s it gives balls again
    EXPECT_EQ(contacts.count, 4);
    // 4 + 3 = 7: the lock is gone after the 4 s, and the same pickup pays out in full again.
    EXPECT_EQ(player.iceBallsLeft, 7);
}

TEST(IceAttackPickUp, TwoCollectionsTogetherLeaveEveryNewPickupInTheArena) {
    MatchArena arena;
    arena.startPlay(State::KnockOut);
    PickUpStage stage(arena);
    IceAttack& player = arena.addCharacter("player", {0, 0, 0}, true, 0);
    IceAttack& ai = arena.addCharacter("ai", {0, 0, 5}, false, 0);
    ai.rb->setIsKinematic(false);  // a simulated body, so that its contact begins too
    stage.pickUp->transform().setPosition({0.99f, 0.5f, 0});
    GameObject& other = arena.engine.CreateObject("pickup2");
    other.setTag("PickUp");
    other.transform().setPosition({0.99f, 0.5f, 5});
    other.addComponent<BoxCollider>();
    ThrowWatch aiThrows(ai);
    // 270 frames are 4.5 s at 60 a second, enough for both collections to go through their 4 s and
    // place all their pickups.
    for (int f = 0; f < 270; ++f) {
        arena.runFrames(1);
        aiThrows.sample(arena.engine.time().time());
    }
    EXPECT_EQ(player.iceBallsLeft, 3);
    // The AI may throw some of its new balls before the loop ends, so what is left and what was
    // thrown must add up to 3.
    EXPECT_EQ(ai.iceBallsLeft + static_cast<int>(aiThrows.times.size()), 3);
    int placed = 0;
    for (GameObject* o : arena.engine.FindGameObjectsWithTag("PickUp")) {
        // The two collected pickups are still in the arena with the same tag and are not part of
        // the count.
        if (o == stage.pickUp || o == &other) continue;
        ++placed;
        EXPECT_EQ(o->parent(), stage.arena0) << "hidden with its arena";
    }
    // Two collections place two pickups each. The director remembers only one pair, so the ones
    // placed first have to be found by their tag.
    EXPECT_EQ(placed, 4);
}

TEST(IceAttackPickUp, AnAiWalksToItsPickupWithinTwentyFiveUnits) {
    MatchArena arena;
    arena.startPlay(State::KnockOut);
    // One ball: the range rule is for an AI that still has ice.
    IceAttack& ai = arena.addCharacter("ai", {0, 0, -12}, false, 1);
    arena.buildNavMesh();
    GameObject& pickUp = arena.engine.CreateObject("pickup");
    arena.runFrames(1);  // the agent settles on the mesh
    ai.icePickUp = pickUp;
    for (float away : {24.9f, 25.f, 10.f}) {
        ai.meshAgent->setIsStopped(true);  // it holds still while the range is measured
        pickUp.transform().setPosition(ai.transform().position() + Vec3{0, 0, away});
        arena.runFrames(1);
        EXPECT_EQ(ai.followingIcePickUp, away < 25) << away;
        if (away < 25) {
            EXPECT_FLOAT_EQ(ai.meshAgent->destination().x, pickUp.transform().position().x);
            EXPECT_FLOAT_EQ(ai.meshAgent->destination().z, pickUp.transform().position().z);
            EXPECT_FALSE(ai.meshAgent->isStopped()) << "a taunting AI sets off too";
        }
    }
    const Vec3 before = ai.transform().position();
    arena.runSeconds(1);
    EXPECT_GT(distance(ai.transform().position(), before), 1) << "it walks there";

    ai.meshAgent->setEnabled(false);
    pickUp.transform().setPosition(ai.transform().position() + Vec3{3, 0, 0});
    arena.runFrames(1);
    EXPECT_TRUE(ai.followingIcePickUp);
    EXPECT_NE(ai.meshAgent->destination(), pickUp.transform().position())
        << "a disabled agent gets no destination";
}

// Out of ice an AI has nothing else to do: it goes for the nearer of the stage's two pickups
// however far, sent there or not, and back to its own ways once it holds a ball again.
TEST(IceAttackPickUp, AnAiOutOfIceGoesForTheNearestPickupWhereverItLies) {
    MatchArena arena;
    arena.startPlay(State::KnockOut);
    IceAttack& ai = arena.addCharacter("ai", {0, 0, 0}, false, 0);
    arena.buildNavMesh(60);
    GameObject& far = arena.engine.CreateObject("far");
    far.transform().setPosition({-50, 0.5f, 0});
    GameObject& nearer = arena.engine.CreateObject("nearer");
    nearer.transform().setPosition({40, 0.5f, 0});
    arena.director->newIcePickUp = far;
    arena.director->newIcePickUp2 = nearer;
    arena.runFrames(1);
    ASSERT_TRUE(ai.followingIcePickUp);
    EXPECT_FLOAT_EQ(ai.meshAgent->destination().x, 40);
    arena.runSeconds(1);
    EXPECT_GT(ai.transform().position().x, 1) << "it walks there";

    arena.director->newIcePickUp2 = nullptr;  // collected: the other one is left
    arena.runFrames(1);
    EXPECT_FLOAT_EQ(ai.meshAgent->destination().x, -50);
    ai.iceBallsLeft = 3;
    arena.runFrames(1);
    EXPECT_FALSE(ai.followingIcePickUp) << "with ice, only a pickup it is sent to and near";
}

TEST(IceAttackStageEnd, HoldsTheEndOfStagePoseAndRefusesThrowsAndThaws) {
    MatchArena arena;
    arena.startPlay(State::KnockOut);
    IceAttack& player = arena.addCharacter("player", {0, 0, 0}, true);
    IceAttack& ai = arena.addCharacter("ai", {5, 0, 0}, false);
    // Sets up by hand the state of a character that is frozen when its stage ends: box shown,
    // animator off and the freeze flag still on.
    for (IceAttack* a : {&player, &ai}) {
        a->iceBox->SetActive(true);
        a->isFreezed = true;
        a->animator->setEnabled(false);
        a->stageCompleted = true;
    }
    arena.runFrames(2);
    for (IceAttack* a : {&player, &ai}) {
        EXPECT_TRUE(a->rb->isKinematic());
        EXPECT_FALSE(a->iceBox->activeSelf());
        EXPECT_TRUE(a->animator->enabled());
        EXPECT_EQ(a->animator->runtimeAnimatorController, arena.director->fallPlayers);
        // Called directly, as a pending thaw would do. The flag must stay set even though the box
        // is hidden and the animator runs again.
        a->UnFreeze();
        EXPECT_TRUE(a->isFreezed);
        a->OnClickDash();
        EXPECT_TRUE(a->iceBallsUsed.empty());
    }
    EXPECT_FALSE(player.pm->enabled());
    EXPECT_FALSE(ai.meshAgent->enabled());
    // The quarter turn about y comes from the end of the stage, since the AI was not turned by the
    // test.
    EXPECT_TRUE(ai.transform().rotation().approxEqual(Quat::euler(0, 90, 0)));
    EXPECT_TRUE(player.transform().rotation().approxEqual(Quat::identity()))
        << "only characters with an agent are turned";
}

TEST(IceAttackWalkway, CarriesTheCharacterWithoutAnAgentAtFourUnitsPerSecond) {
    // At 30 frames per second physics takes two steps a frame and the walkway pushes twice.
    for (const double frame : {1.0 / 60, 1.0 / 30}) {
        SCOPED_TRACE(1 / frame);
        MatchArena arena;
        GameObject& walkway = arena.engine.CreateObject("walkway");
        walkway.setTag("Auto Walk");
        // The belt is 1 high with its centre at -0.5, so its top lies at 0, and it reaches from x
        // = 40 to 60. At 4 units a second the player covers about 6 in the 1.5 s run and is still
        // on it at about 44.
        walkway.transform().setPosition({50, -0.5f, 0});
        walkway.addComponent<BoxCollider>().setSize({20, 1, 40});
        GameObject& direction = arena.engine.CreateObject("direction", &walkway);
        direction.transform().setLocalEulerAngles({0, 90, 0});  // forward along +x

        IceAttack& player = arena.addCharacter("player", {50, 0, 0}, true);
        IceAttack& ai = arena.addCharacter("ai", {54, 0, 8}, false);
        ai.rb->setIsKinematic(false);  // a simulated body, so that it touches the walkway too
        auto run = [&](double seconds) {
            // Adding 0.5 rounds to the nearest whole number of frames. A quotient such as 14.999
            // would otherwise be cut to 14 and lose a frame.
            for (int i = 0; i < int(seconds / frame + 0.5); ++i) arena.engine.runFrame(frame);
        };
        run(0.5);  // settle on the belt
        const Vec3 playerStart = player.transform().position();
        const Vec3 aiStart = ai.transform().position();
        run(1);
        const Vec3 moved = player.transform().position() - playerStart;
        // The direction object faces +x, yet the player moves towards -x: the walkway carries
        // against the forward axis of its child. With two physics steps a frame the distance must
        // stay the same, or the speed would depend on the frame rate.
        EXPECT_NEAR(moved.x, -4, 0.15);
        EXPECT_NEAR(moved.z, 0, 0.05);
        // The AI rests on the same belt but has an agent, and such characters are not pushed.
        EXPECT_NEAR(distance(ai.transform().position(), aiStart), 0, 0.05);
    }
}

}  // namespace
}  // namespace icetag
