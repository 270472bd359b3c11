#include <gtest/gtest.h>

#include <algorithm>

#include "content/ContentLoader.h"
#include "platform/core/Engine.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "scenes/ArenaBuilder.h"
#include "scenes/SceneTags.h"

namespace icetag {
namespace {

bool near(const Vec3& a, const Vec3& b) { return distance(a, b) < 0.05f; }

// What the obstacles' components look for: their tags, a collider that walkers can touch
// (walkers move kinematic bodies, so the obstacle's own body must be dynamic), and the
// children they aim at.
TEST(ArenaObstacles, CarryTheTagsCollidersAndChildrenTheGameLooksFor) {
    const GameContent content = LoadGameContent(DefaultAssetsDir());
    for (size_t a = 0; a < content.envLevels.size(); ++a) {
        const ArenaContent& arena = content.envLevels[a];
        Engine engine;
        BuiltArena built = ArenaBuilder::Build(engine, arena, static_cast<int>(a));
        built.root->SetActive(true);
        auto touchable = [](GameObject& o) {
            const Rigidbody* body = o.getComponent<Rigidbody>();
            return o.getComponentInChildren<Collider>(true) && body && !body->isKinematic();
        };

        ASSERT_EQ(built.jumpPads.size(), arena.jumpPads.size());
        for (size_t i = 0; i < built.jumpPads.size(); ++i) {
            GameObject& pad = *built.jumpPads[i];
            EXPECT_EQ(pad.tag(), SceneTags::PhysicsJump);
            EXPECT_TRUE(touchable(pad)) << arena.file;
            ASSERT_GE(pad.childCount(), 1u);
            EXPECT_TRUE(near(pad.child(0).transform().position(),
                             arena.origin + *arena.jumpPads[i].landing))
                << arena.file << " jump pad " << i << ": the first child is the landing spot";
        }
        for (const auto& bumper : built.bumpers) {
            EXPECT_EQ(bumper->tag(), SceneTags::Physics);
            EXPECT_TRUE(touchable(*bumper));
        }
        for (const auto& wall : built.bouncingWalls) {
            EXPECT_EQ(wall->tag(), SceneTags::PhysicsBounce);
            EXPECT_TRUE(touchable(*wall));
        }
        for (size_t i = 0; i < built.walkways.size(); ++i) {
            GameObject& walkway = *built.walkways[i];
            EXPECT_EQ(walkway.tag(), SceneTags::AutoWalk);
            ASSERT_GE(walkway.childCount(), 1u);
            // Characters are carried against the first child's forward: along the walkway.
            const Vec3 carried = -walkway.child(0).transform().forward();
            const Vec3 along = Quat::euler(0, arena.walkways[i].yaw, 0) * Vec3::forward();
            EXPECT_GT(dot(carried, along), 0.99f) << arena.file;
        }
        for (const auto& mud : built.mud) EXPECT_TRUE(touchable(*mud));
        for (const auto& coin : built.coins) EXPECT_TRUE(touchable(*coin.object));
        for (const auto& portal : built.portals) {
            ASSERT_TRUE(portal.portal && portal.portal_to_travel);
            const Collider* volume = portal.portal->getComponent<Collider>();
            ASSERT_NE(volume, nullptr);
            EXPECT_TRUE(volume->isTrigger());
            // Coming out of one end must not be inside the other end's volume.
            EXPECT_GT(distance(portal.portal->transform().position(),
                               portal.portal_to_travel->transform().position()),
                      2.0f);
        }
        for (const auto& goal : built.goals) {
            ASSERT_TRUE(goal.ball && goal.coin);
            EXPECT_EQ(goal.ball->tag(), SceneTags::FootBall);
            const Collider* mouth = goal.goal->getComponent<Collider>();
            ASSERT_NE(mouth, nullptr);
            EXPECT_TRUE(mouth->isTrigger());
        }
        EXPECT_FALSE(built.playerRespawns.empty()) << arena.file;
    }
}

// Records the tags of the solid bodies its object starts touching.
class ContactTags : public Component {
  public:
    std::vector<std::string> seen;
    void OnCollisionEnter(const Collision& c) override {
        if (c.collider) seen.push_back(c.collider->tag());
    }
};

// A walker's body is kinematic, like an AI on its navigation agent: walking it over a jump pad
// and into a bumper must still be felt, and the obstacles must stay where they stand.
TEST(ArenaObstacles, AKinematicWalkerSetsThemOffAndTheyStayPut) {
    GameContent content = LoadGameContent(DefaultAssetsDir());
    const ArenaContent& arena = content.envLevels[0];
    Engine engine;
    BuiltArena built = ArenaBuilder::Build(engine, arena, 0);
    built.root->SetActive(true);
    GameObject& walker = engine.CreateObject("walker");
    walker.transform().setPosition(arena.origin + arena.jumpPads[0].at + Vec3{-3, 0, 0});
    walker.addComponent<Rigidbody>().setIsKinematic(true);
    auto& capsule = walker.addComponent<CapsuleCollider>();
    capsule.setCenter({0, 0.85f, 0});
    capsule.setHeight(1.7f);
    capsule.setRadius(0.45f);
    auto& tags = walker.addComponent<ContactTags>();
    const Vec3 padAt = built.jumpPads[0]->transform().position();
    for (int f = 0; f < 90; ++f) {
        walker.transform().Translate({0.05f, 0, 0});
        engine.runFrame(1.0 / 60);
    }
    EXPECT_NE(std::find(tags.seen.begin(), tags.seen.end(), SceneTags::PhysicsJump),
              tags.seen.end());
    EXPECT_TRUE(near(built.jumpPads[0]->transform().position(), padAt)) << "pushed off its place";
}

}  // namespace
}  // namespace icetag
