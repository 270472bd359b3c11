#include <gtest/gtest.h>

#include <string>

#include "app/SeekerAwareness.h"

namespace icetag {
namespace {

float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

// Running straight at the seeker: a close one turns the player round, a far one or a gone one
// changes nothing, and a weak player notices it later than a good one.
TEST(SeekerAwareness, TurnsTheRunAwayFromACloseSeekerTheMoreTheBetterThePlayer) {
    const Vec3 me{0, 0, 0};
    const Vec2 atSeeker{1, 0};
    struct Case {
        double skill;
        std::optional<Vec3> seeker;
        float minAway;  // the least share of the stick pointing away from the seeker
        float maxAway;
    };
    const Case cases[] = {
        {0.9, Vec3{1, 0, 0}, 1.0f, 1.0f},       // close: away from it
        {0.2, Vec3{0.5f, 0, 0}, 1.0f, 1.0f},    // a weak player too, closer
        {0.9, Vec3{10, 0, 0}, -1.0f, -1.0f},    // far: on as before
        {0.9, std::nullopt, -1.0f, -1.0f},      // no seeker
        {0.9, Vec3{3, 0, 0}, 1.0f, 1.0f},       // a good player turns from here
        {0.2, Vec3{1.5f, 0, 0}, -1.0f, -1.0f},  // where a weak one keeps on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("skill " + std::to_string(c.skill) + ", seeker at " +
                     (c.seeker ? std::to_string(c.seeker->x) : "none"));
        const SeekerAwareness aware(c.skill);
        const Vec2 stick = aware.steer(me, c.seeker, atSeeker);
        EXPECT_NEAR(stick.length(), 1, 1e-4);
        const float away = -dot(stick, atSeeker);
        EXPECT_GE(away, c.minAway - 1e-4f);
        EXPECT_LE(away, c.maxAway + 1e-4f);
    }
}

TEST(SeekerAwareness, ASeekerRightOnTheWayIsRunAroundNotStoodBefore) {
    const SeekerAwareness aware(1);
    const Vec2 stick = aware.steer({0, 0, 0}, Vec3{0.5f, 0, 0}, {1, 0});
    EXPECT_NEAR(stick.length(), 1, 1e-4);
    EXPECT_LE(stick.x, 0.01f) << "not on towards it";
}

TEST(SeekerAwareness, ABetterPlayerNoticesSoonerAndDodgesMoreOften) {
    const SeekerAwareness weak(0.2), average(0.5), good(0.9);
    EXPECT_LT(weak.noticeRadius(), average.noticeRadius());
    EXPECT_LT(average.noticeRadius(), good.noticeRadius());
    EXPECT_LT(weak.dodgeChance(), average.dodgeChance());
    EXPECT_LT(average.dodgeChance(), good.dodgeChance());
    EXPECT_GT(weak.dodgeChance(), 0);
    EXPECT_LE(good.dodgeChance(), 1);
}

}  // namespace
}  // namespace icetag
