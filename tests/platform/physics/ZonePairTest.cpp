#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "PhysicsTestScene.h"
#include "platform/physics/CapsuleCollider.h"

namespace icetag {
namespace {

using test::EventLog;

// A hider's rescue zone on a kinematic body of its own, and a walker built like a hider: a
// capsule tagged "AI" and feet of another tag on one kinematic body.
struct ZoneScene {
    explicit ZoneScene(bool separate) {
        engine.service<PhysicsWorld>().setSeparateZonePairs(separate);
        GameObject& h = engine.CreateObject("holder");
        h.addComponent<CapsuleCollider>().setCenter({0, 0.9f, 0});
        h.addComponent<Rigidbody>().setIsKinematic(true);
        holder = &h;
        GameObject& z = engine.CreateObject("zone", &h);
        auto& sphere = z.addComponent<SphereCollider>();
        sphere.setRadius(2.2f);
        sphere.setCenter({0, 0.9f, 0});
        sphere.setIsTrigger(true);
        sphere.setTriggerTagFilter("AI");
        zoneLog = &z.addComponent<EventLog>();

        GameObject& w = engine.CreateObject("walker");
        w.setTag("AI");
        w.transform().setPosition({-6, 0, 0});
        w.addComponent<CapsuleCollider>().setCenter({0, 0.9f, 0});
        w.addComponent<Rigidbody>().setIsKinematic(true);
        walker = &w;
        GameObject& feet = engine.CreateObject("feet", &w);
        feet.setTag("Feet");
        feet.addComponent<BoxCollider>().setSize({0.7f, 0.3f, 0.7f});
        walkerLog = &w.addComponent<EventLog>();
    }

    Engine engine;
    GameObject* holder = nullptr;
    GameObject* walker = nullptr;
    EventLog* zoneLog = nullptr;
    EventLog* walkerLog = nullptr;
};

struct Path {
    const char* name;
    int frames;
    // Moves the scene before frame `i`.
    std::function<void(ZoneScene&, int i)> move;
};

// Surface distance of the walker's capsule (radius 0.5) from the zone along x, oscillating
// around Bullet's breaking distance, where kept points outlive the shapes' touch.
float edge(float offset) { return 2.2f + 0.5f + offset; }

const std::vector<Path>& paths() {
    static const std::vector<Path> all = {
        {"walks straight through", 240,
         [](ZoneScene& s, int i) {
             s.walker->transform().setPosition({-6 + 0.05f * i, 0, 0.3f});
         }},
        {"grazes the edge", 300,
         [](ZoneScene& s, int i) {
             const float x = edge(0.004f + 0.03f * std::sin(0.11f * i));
             s.walker->transform().setPosition({x, 0.01f * std::sin(0.07f * i), 0});
         }},
        {"slides along the edge, turning", 300,
         [](ZoneScene& s, int i) {
             s.walker->transform().setPosition({edge(-0.01f), 0, -3 + 0.02f * i});
             s.walker->transform().setRotation(Quat::euler(0, 0, 4.0f * std::sin(0.05f * i)));
         }},
        {"jumps in and out", 60,
         [](ZoneScene& s, int i) {
             s.walker->transform().setPosition(i % 7 < 3 ? Vec3{1, 0, 0} : Vec3{6, 0, 0});
         }},
        {"the zone moves over a standing walker", 240,
         [](ZoneScene& s, int i) {
             if (i == 0) s.walker->transform().setPosition({0, 0, 1});
             s.holder->transform().setPosition({-6 + 0.05f * i, 0, 0});
         }},
        {"the walker grows a collider inside", 90,
         [](ZoneScene& s, int i) {
             s.walker->transform().setPosition({-3 + 0.05f * i, 0, 0});
             if (i == 45) {
                 GameObject& hand = s.engine.CreateObject("hand", s.walker);
                 hand.addComponent<BoxCollider>().setCenter({0, 1, 0});
             }
         }},
        {"the layers stop meeting for a while inside", 90,
         [](ZoneScene& s, int i) {
             s.walker->transform().setPosition({-3 + 0.05f * i, 0, 0});
             if (i == 40) s.engine.service<PhysicsWorld>().setLayerCollision(0, 0, false);
             if (i == 60) s.engine.service<PhysicsWorld>().setLayerCollision(0, 0, true);
         }},
    };
    return all;
}

// What each side heard on each frame, as "frame: zone's entry / walker's entry".
std::vector<std::string> play(const Path& path, bool separate, size_t* mostSeparatePairs,
                              size_t* mostBroadphasePairs) {
    ZoneScene s(separate);
    std::vector<std::string> heard;
    for (int i = 0; i < path.frames; ++i) {
        path.move(s, i);
        const size_t zoneBefore = s.zoneLog->events.size();
        const size_t walkerBefore = s.walkerLog->events.size();
        s.engine.runFrame(test::kFrame);
        for (size_t e = zoneBefore; e < s.zoneLog->events.size(); ++e)
            heard.push_back(std::to_string(i) + ": zone " + s.zoneLog->events[e]);
        for (size_t e = walkerBefore; e < s.walkerLog->events.size(); ++e)
            heard.push_back(std::to_string(i) + ": walker " + s.walkerLog->events[e]);
        auto& world = s.engine.service<PhysicsWorld>();
        *mostSeparatePairs = std::max(*mostSeparatePairs, world.zonePairCount());
        *mostBroadphasePairs = std::max(*mostBroadphasePairs, world.broadphasePairCount());
    }
    return heard;
}

int count(const std::vector<std::string>& heard, const std::string& what) {
    int n = 0;
    for (const auto& h : heard) n += h.ends_with(what);
    return n;
}

TEST(ZonePairs, BeginAndEndOnTheStepsBulletsPairsDo) {
    for (const Path& path : paths()) {
        SCOPED_TRACE(path.name);
        size_t separatePairs = 0, bulletSeparatePairs = 0;
        size_t broadphase = 0, bulletBroadphase = 0;
        const auto separate = play(path, true, &separatePairs, &broadphase);
        const auto bullet = play(path, false, &bulletSeparatePairs, &bulletBroadphase);
        EXPECT_EQ(separate, bullet);
        // Both ways saw the touch, and only the separate pass held the pair.
        EXPECT_GE(count(bullet, "zone tenter:walker"), 1);
        EXPECT_GE(count(bullet, "walker tenter:zone"), 1);
        EXPECT_EQ(count(bullet, "tenter:feet"), 0) << "the feet are not the zone's tag";
        EXPECT_GT(separatePairs, 0u);
        EXPECT_EQ(bulletSeparatePairs, 0u);
        EXPECT_GT(bulletBroadphase, broadphase);
    }
}

TEST(ZonePairs, DestroyedWalkerEndsItsPairsAndTurningThePassOffKeepsTheTouch) {
    ZoneScene s(true);
    s.walker->transform().setPosition({1, 0, 0});
    test::runSeconds(s.engine, 0.2);
    auto& world = s.engine.service<PhysicsWorld>();
    ASSERT_EQ(world.zonePairCount(), 1u);
    ASSERT_EQ(s.zoneLog->count("tenter:walker"), 1);

    // Bullet takes the pair over: it starts afresh but is the same touch.
    world.setSeparateZonePairs(false);
    test::runSeconds(s.engine, 0.2);
    EXPECT_EQ(world.zonePairCount(), 0u);
    EXPECT_EQ(s.zoneLog->count("tenter:walker"), 1);
    EXPECT_EQ(s.zoneLog->count("texit:walker"), 0);
    world.setSeparateZonePairs(true);
    test::runSeconds(s.engine, 0.2);
    EXPECT_EQ(world.zonePairCount(), 1u);

    s.engine.Destroy(*s.walker);
    test::runSeconds(s.engine, 0.2);
    EXPECT_EQ(world.zonePairCount(), 0u);
    EXPECT_EQ(s.zoneLog->count("texit:walker"), 0) << "a pair whose collider is gone ends silently";
}

}  // namespace
}  // namespace icetag
