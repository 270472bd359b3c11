#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "combat/AICollisionTest.h"
#include "combat/AIPhysicsTest.h"
#include "combat/IceAttack.h"
#include "rules/EnvironmentSpawnAndWayPoints.h"
#include "platform/anim/Animator.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "support/MatchArenaFixture.h"
#include "support/PlayingArena.h"

namespace icetag {
namespace {

using testing::PlayingArena;

constexpr int kFrostPlaza = 0;
constexpr int kCandyCanyon = 1;
constexpr int kLavaRing = 2;
constexpr int kThrownClip = 7;

struct Hider {
    GameObject* root;
    NavMeshAgent* agent;
    Rigidbody* body;
    Animator* animator;
    EnemyManager* ai;
    IceAttack* attack;
};

Hider hider(PlayingArena& game, size_t i = 0) {
    EnemyManager* ai = game.hiders().at(i);
    GameObject& root = ai->gameObject();
    return {&root,
            root.getComponent<NavMeshAgent>(),
            root.getComponent<Rigidbody>(),
            root.getComponent<Animator>(),
            ai,
            root.getComponent<IceAttack>()};
}

bool walking(const Hider& h) { return h.agent->enabled() && h.body->isKinematic(); }

// Where a character stands to run into the obstacle, and which way it faces.
struct Approach {
    Vec3 at;
    Vec3 facing;
};

Approach approach(PlayingArena& game, const std::string& obstacle) {
    GameObject& o = game.object(obstacle);
    const Vec3 centre = o.transform().position();
    if (o.CompareTag("Physics Jump")) return {centre, Vec3::forward()};
    if (o.CompareTag("Physics")) return {centre + Vec3{1.0f, 0, 0}, Vec3{-1, 0, 0}};
    // A bouncing wall: against its face, facing it.
    const Vec3 normal = o.transform().forward();
    const float half = o.getComponent<BoxCollider>()->size().z / 2;
    return {Vec3{centre.x, 0, centre.z} + normal * (half + 0.35f), -normal};
}

// Puts the hider against the obstacle and runs until it is thrown (at most a few frames).
bool runInto(PlayingArena& game, const Hider& h, const std::string& obstacle) {
    const Approach a = approach(game, obstacle);
    h.root->transform().setPosition(a.at);
    h.root->transform().setRotation(Quat::lookRotation(a.facing));
    for (int f = 0; f < 4; ++f) {
        game.runFrames(1);
        if (!h.agent->enabled()) return true;
    }
    return false;
}

Vec3 flat(Vec3 v) { return {v.x, 0, v.z}; }

struct KnockCase {
    const char* what;
    int arena;
    const char* obstacle;
    double backOnAgentAfter;
};

// Each kind throws a walking AI with a real launch and hands it back to its agent on time:
// 2 s after a jump pad or bumper, 1 s after a bouncing wall.
TEST(KnockDown, AnAiRunningIntoAnObstacleIsThrownAndWalksAgainOnTime) {
    const std::vector<KnockCase> cases = {
        {"a jump pad", kFrostPlaza, "jump_pad_0", 2},
        {"a bumper", kCandyCanyon, "bumper_0", 2},
        {"a bouncing wall", kCandyCanyon, "bouncing_wall_0", 1},
    };
    for (const KnockCase& c : cases) {
        SCOPED_TRACE(c.what);
        PlayingArena game(c.arena);
        GameObject& obstacle = game.object(c.obstacle);
        // A bouncing wall leaves one contact in three alone: another hider tries then.
        Hider h{};
        bool thrown = false;
        for (size_t i = 0; i < game.hiders().size() && !thrown; ++i) {
            h = hider(game, i);
            thrown = runInto(game, h, c.obstacle);
        }
        ASSERT_TRUE(thrown);
        EXPECT_FALSE(h.body->isKinematic()) << "the physics engine has it";
        const Vec3 at = h.root->transform().position();
        const Vec3 v = h.body->velocity();
        if (obstacle.CompareTag("Physics Jump")) {
            const Vec3 landing = obstacle.child(0).transform().position();
            EXPECT_LT(distance(flat(v), flat(landing - at) * 2), 0.3f)
                << "twice the way to the landing spot, per second";
            EXPECT_GT(v.y, 2);
        } else if (obstacle.CompareTag("Physics")) {
            EXPECT_GT(dot(flat(v), flat(at - obstacle.transform().position())), 0.5f)
                << "blasted away from the bumper";
        } else {
            EXPECT_LT(distance(flat(v), flat(h.root->transform().forward()) * -10), 0.5f)
                << "thrown back from the wall";
        }
        game.runSeconds(c.backOnAgentAfter - 0.15);
        EXPECT_FALSE(walking(h)) << "still down";
        game.runSeconds(0.3);
        EXPECT_TRUE(walking(h)) << "walking again";
        EXPECT_EQ(h.body->velocity(), Vec3{});
        EXPECT_TRUE(h.animator->enabled());
    }
}

// A pad sets off an AI walking onto it from either side; from beyond its far edge the launch
// goes back across the pad, which must not stop it.
TEST(KnockDown, AJumpPadThrowsAnAiWalkingOntoItFromEitherSideToItsLandingSpot) {
    struct PadCase {
        int arena;
        float side;  // +1 comes from the landing side, -1 from beyond the far edge
    };
    for (const PadCase c : {PadCase{kFrostPlaza, 1}, PadCase{kFrostPlaza, -1},
                            PadCase{kLavaRing, 1}, PadCase{kLavaRing, -1}}) {
        SCOPED_TRACE("arena " + std::to_string(c.arena) +
                     (c.side > 0 ? ", from the landing side" : ", from beyond the far edge"));
        PlayingArena game(c.arena);
        GameObject& pad = game.object("jump_pad_0");
        const Vec3 landing = pad.child(0).transform().position();
        Vec3 along = flat(landing - pad.transform().position());
        along = along / along.length();
        const Hider h = hider(game);
        h.root->transform().setPosition(flat(pad.transform().position()) + along * (2 * c.side));
        Vec3 from;
        for (int f = 0; f < 120 && walking(h); ++f) {
            h.root->transform().Translate(along * (-0.05f * c.side));
            game.runFrames(1);
            from = h.root->transform().position();
        }
        ASSERT_FALSE(walking(h)) << "set off";
        const float speed = flat(h.body->velocity()).length();
        EXPECT_NEAR(speed, 2 * flat(landing - from).length(), 0.3f);
        game.runSeconds(0.5);
        const float gone = dot(flat(h.root->transform().position() - from), along);
        EXPECT_GT(gone, 0.8f * speed * 0.5f) << "flew on towards the landing spot";
    }
}

// Getting up needs ground: an AI thrown out over the lava ring's pit is still falling when it
// would get up. It falls on, onto the pit's respawn floor, and walks again from a spawn point.
TEST(KnockDown, AnAiThrownOverThePitGetsUpOnlyBackOnTheGround) {
    PlayingArena game(kLavaRing);
    const Hider h = hider(game);
    h.agent->setEnabled(false);
    h.body->setIsKinematic(false);
    const Vec3 overPit = game.root->transform().position() + Vec3{5, 2, 0};
    h.root->transform().setPosition(overPit);
    h.root->getComponent<AICollisionTest>()->StandUp();
    game.runSeconds(1.05);
    EXPECT_FALSE(h.body->isKinematic()) << "not hung up in the air";
    game.runSeconds(1);
    EXPECT_TRUE(walking(h));
    EXPECT_TRUE(h.agent->isOnNavMesh());
    EXPECT_NEAR(h.root->transform().position().y, 0, 0.3f);
}

TEST(KnockDown, OneBouncingWallContactInThreeLeavesTheAiWalking) {
    PlayingArena game(kCandyCanyon);
    int tries = 0, thrown = 0;
    for (int round = 0; round < 10; ++round) {
        for (size_t i = 0; i < game.hiders().size(); ++i) {
            const Hider h = hider(game, i);
            if (!walking(h)) continue;
            ++tries;
            const Vec3 was = h.root->transform().position();
            thrown += runInto(game, h, "bouncing_wall_0");
            // Away from the wall, so that the next try is a new contact.
            h.root->transform().setPosition(was);
            game.runFrames(3);
        }
        game.runSeconds(1.2);
    }
    ASSERT_GE(tries, 20);
    const double left = 1.0 - static_cast<double>(thrown) / tries;
    EXPECT_GT(left, 0.15) << thrown << " of " << tries;
    EXPECT_LT(left, 0.55) << thrown << " of " << tries;
}

// A character frozen by touch or by an ice ball passes every obstacle untouched.
TEST(KnockDown, FrozenAisPassEveryObstacle) {
    struct FrozenCase {
        int arena;
        const char* obstacle;
        bool byIceBall;
    };
    const std::vector<FrozenCase> cases = {
        {kFrostPlaza, "jump_pad_0", false},      {kFrostPlaza, "jump_pad_0", true},
        {kCandyCanyon, "bumper_0", false},       {kCandyCanyon, "bumper_0", true},
        {kCandyCanyon, "bouncing_wall_0", true}, {kCandyCanyon, "bouncing_wall_1", false},
    };
    for (const FrozenCase& c : cases) {
        SCOPED_TRACE(std::string(c.obstacle) + (c.byIceBall ? " by ice" : " by touch"));
        PlayingArena game(c.arena);
        for (size_t i = 0; i < 3; ++i) {
            const Hider h = hider(game, i);
            (c.byIceBall ? h.attack->isFreezed : h.ai->is_freezed) = true;
            EXPECT_FALSE(runInto(game, h, c.obstacle));
            EXPECT_TRUE(walking(h));
        }
    }
}

TEST(KnockDown, AnAiFrozenWhileDownGetsUpKinematicWithItsAgentOff) {
    PlayingArena game(kFrostPlaza);
    const Hider h = hider(game);
    ASSERT_TRUE(runInto(game, h, "jump_pad_0"));
    game.runSeconds(0.5);
    h.attack->isFreezed = true;
    h.animator->setEnabled(false);
    game.runSeconds(1.7);
    EXPECT_TRUE(h.body->isKinematic());
    EXPECT_FALSE(h.agent->enabled()) << "the thaw switches it on";
    EXPECT_TRUE(h.animator->enabled());
}

TEST(KnockDown, ThePlayerIsThrownWithASoundAndKeepsItsDynamicBody) {
    PlayingArena game(kFrostPlaza);
    Rigidbody& body = *game.player().gameObject().getComponent<Rigidbody>();
    game.putPlayer(game.at("jump_pad_0"));
    game.runFrames(3);
    EXPECT_GT(body.velocity().y, 2);
    const std::vector<int> clips = game.sfxClips();
    EXPECT_EQ(std::count(clips.begin(), clips.end(), kThrownClip), 1);
    game.runSeconds(2.2);
    EXPECT_FALSE(body.isKinematic());
}

// A knocked-down AI (dynamic, agent off) dropped onto a volume.
void dropOnto(PlayingArena& game, const Hider& h, const std::string& volume, float x) {
    h.agent->setEnabled(false);
    h.body->setIsKinematic(false);
    h.root->transform().setPosition(game.at(volume) + Vec3{x, 1.2f, 0});
}

std::vector<Vec3> spawnPoints(PlayingArena& game) {
    std::vector<Vec3> out;
    for (const auto& p :
         game.director->envLevels[static_cast<size_t>(game.director->spawnLevelIndex)]
             ->spawn_points)
        out.push_back(p->transform().position());
    return out;
}

// Which spawn point a position is, or -1.
int spawnPointAt(PlayingArena& game, const Vec3& at) {
    const std::vector<Vec3> points = spawnPoints(game);
    for (size_t i = 0; i < points.size(); ++i)
        if (distance(flat(points[i]), flat(at)) < 0.3f) return static_cast<int>(i);
    return -1;
}

// The AI respawn volumes beside the candy canyon (at random) and the player's respawn floor
// below every arena put AI characters back at the arena's spawn points; the floor spreads
// several that fall together over different ones.
TEST(KnockDown, RespawnVolumesPutAisBackAtSpawnPoints) {
    for (const char* volume : {"respawn_ai_1", "respawn_player_0"}) {
        SCOPED_TRACE(volume);
        PlayingArena game(kCandyCanyon);
        std::vector<Hider> fallen;
        for (size_t i = 0; i < 3; ++i) {
            fallen.push_back(hider(game, i));
            dropOnto(game, fallen.back(), volume, 2.0f * static_cast<float>(i));
        }
        std::vector<int> landed(fallen.size(), -1);
        for (int f = 0; f < 60 && std::count(landed.begin(), landed.end(), -1) > 0; ++f) {
            game.runFrames(1);
            for (size_t i = 0; i < fallen.size(); ++i)
                if (landed[i] < 0)
                    landed[i] = spawnPointAt(game, fallen[i].root->transform().position());
        }
        EXPECT_EQ(std::count(landed.begin(), landed.end(), -1), 0) << "each on a spawn point";
        if (std::string(volume) == "respawn_player_0") {
            EXPECT_EQ(std::set<int>(landed.begin(), landed.end()).size(), fallen.size())
                << "each on one of its own";
        }
    }
}

TEST(KnockDown, AnAiRespawnVolumeLeavesOtherBodiesAlone) {
    PlayingArena game(kCandyCanyon);
    Rigidbody& body = *game.player().gameObject().getComponent<Rigidbody>();
    ASSERT_FALSE(body.isKinematic());
    const Vec3 above = game.at("respawn_ai_1") + Vec3{0, 1.2f, 0};
    game.putPlayer(above);
    game.runSeconds(1);
    EXPECT_LT(distance(flat(game.player().transform().position()), flat(above)), 0.5f);
}

// The rig's bodies start kinematic, and its agent walks it to the target while the agent is on.
TEST(KnockDown, ThePhysicsRigHoldsItsBodiesAndWalksToItsTarget) {
    testing::MatchArena arena;
    arena.buildNavMesh();
    GameObject& target = arena.engine.CreateObject("target");
    target.transform().setPosition({6, 0, 0});
    GameObject& rig = arena.engine.CreateObject("rig");
    std::vector<Rigidbody*> limbs;
    {
        Engine::BuildScope scope(arena.engine);
        rig.addComponent<NavMeshAgent>();
        rig.addComponent<Animator>();
        auto& test = rig.addComponent<AIPhysicsTest>();
        for (const char* limb : {"arm", "leg"}) {
            limbs.push_back(&arena.engine.CreateObject(limb, &rig).addComponent<Rigidbody>());
            test.rigidbodies.emplace_back(limbs.back());
        }
        test.target = &target;
    }
    for (Rigidbody* limb : limbs) EXPECT_TRUE(limb->isKinematic());
    arena.runSeconds(3);
    EXPECT_LT(distance(rig.transform().position(), target.transform().position()), 0.5f);
    rig.getComponent<NavMeshAgent>()->setEnabled(false);
    target.transform().setPosition({-6, 0, 0});
    const Vec3 stopped = rig.transform().position();
    arena.runSeconds(1);
    EXPECT_EQ(rig.transform().position(), stopped);
}

}  // namespace
}  // namespace icetag
