#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "combat/EnemyManager.h"
#include "combat/IceAttack.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Rigidbody.h"
#include "support/PlayingArena.h"

namespace icetag {
namespace {

using testing::PlayingArena;

constexpr int kFrostPlaza = 0;
constexpr int kLavaRing = 2;
constexpr int kSkyGarden = 3;
constexpr int kToyHarbour = 4;

float degreesBetween(const Vec3& a, const Vec3& b) {
    return std::acos(std::clamp(dot(a, b), -1.0f, 1.0f)) * 180.0f / 3.14159265f;
}

// One second of play at 30 and at 60 frames a second: the arena's rotators (and the coins,
// which turn where they lie) turn their content's step about their world axis every frame,
// and the toy harbour's blimp flies 0.4 a frame backwards along its own axis; so both go twice
// as far at twice the frame rate.
TEST(ArenaMovers, RotatorsAndTheBlimpStepOnceAFrame) {
    struct TurnCase {
        const char* what;
        int arena;
        const char* object;
        Vec3 axis;
        float degreesPerFrame;
    };
    const std::vector<TurnCase> turns = {
        {"the lava ring's arm", kLavaRing, "rotator_0", {0, 1, 0}, 1.2f},
        {"the sky garden's wheel", kSkyGarden, "rotator_0", {0, 0, 1}, 2},
        {"the toy harbour's arm", kToyHarbour, "rotator_0", {0, -1, 0}, 1},
        {"a coin", kFrostPlaza, "coin_0", {0, 1, 0}, 2},
    };
    for (int fps : {30, 60}) {
        for (const TurnCase& c : turns) {
            SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(fps) + " fps");
            PlayingArena game(c.arena);
            Transform& t = game.object(c.object).transform();
            // A direction across the axis, turned by the rotator.
            const Vec3 side = std::abs(c.axis.y) > 0 ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
            const Vec3 before = t.rotation() * side;
            for (int f = 0; f < fps; ++f) game.engine.runFrame(1.0 / fps);
            const Vec3 after = t.rotation() * side;
            EXPECT_NEAR(degreesBetween(before, after), c.degreesPerFrame * fps, 0.5f);
            const Vec3 turnedAbout = cross(before, after);
            EXPECT_GT(dot(turnedAbout / turnedAbout.length(), c.axis), 0.99f) << "about its axis";
        }
        SCOPED_TRACE("the blimp at " + std::to_string(fps) + " fps");
        PlayingArena game(kToyHarbour);
        Transform& blimp = game.object("mover_0").transform();
        const Vec3 from = blimp.position();
        const Vec3 back = -blimp.forward();
        for (int f = 0; f < fps; ++f) game.engine.runFrame(1.0 / fps);
        EXPECT_LT(distance(blimp.position(), from + back * (0.4f * fps)), 0.01f);
    }
}

// The toy harbour's turning arm knocks a walking AI down like a bumper; a frozen one, by touch
// or by an ice ball, stands in its way untouched.
TEST(ArenaMovers, TheTurningArmKnocksWalkingAisDownAndFrozenOnesPass) {
    enum class Frozen { No, ByTouch, ByIceBall };
    for (Frozen frozen : {Frozen::No, Frozen::ByTouch, Frozen::ByIceBall}) {
        SCOPED_TRACE(static_cast<int>(frozen));
        PlayingArena game(kToyHarbour);
        EnemyManager& ai = *game.hiders().front();
        auto& agent = *ai.GetComponent<NavMeshAgent>();
        auto& body = *ai.GetComponent<Rigidbody>();
        if (frozen == Frozen::ByTouch) ai.is_freezed = true;
        if (frozen == Frozen::ByIceBall) ai.GetComponent<IceAttack>()->isFreezed = true;
        Transform& arm = game.object("rotator_0").transform();
        // Just ahead of the arm's sweep, near its tip.
        const Vec3 tip = arm.position() + arm.rotation() * Vec3{3, 0, 0};
        const Vec3 ahead = arm.rotation() * Vec3{0, 0, 0.5f};
        ai.transform().setPosition(Vec3{tip.x, 0, tip.z} + ahead);
        bool thrown = false;
        for (int f = 0; f < 60 && !thrown; ++f) {
            game.runFrames(1);
            thrown = !agent.enabled() && !body.isKinematic();
        }
        EXPECT_EQ(thrown, frozen == Frozen::No);
    }
}

}  // namespace
}  // namespace icetag
