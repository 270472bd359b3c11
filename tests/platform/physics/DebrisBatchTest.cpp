/*
 * Throws small debris pieces into simple scenes and checks where they end, whether they fall
 * asleep and whether their drawn models follow. A DebrisBatch moves the pieces and shares its
 * object with a MeshBatch, whose models stand in the same order as the pieces. The object's layer
 * decides which ground the pieces can meet. Scenes are built before the batch, then pieces are
 * added and the engine is run for a set time.
 */
#include <gtest/gtest.h>

#include <functional>

#include "PhysicsTestScene.h"
#include "platform/physics/DebrisBatch.h"
#include "platform/render/MeshBatch.h"

namespace icetag {
namespace {

using test::runSeconds;

constexpr int kDebrisLayer = 9;
constexpr float kPiece = 0.2f;

DebrisBatch& makeBatch(Engine& engine) {
    GameObject& o = engine.CreateObject("debris");
    o.setLayer(kDebrisLayer);
    o.addComponent<MeshBatch>();
    auto& batch = o.addComponent<DebrisBatch>();
    batch.pieceSize = Vec3::one() * kPiece;
    return batch;
}

// One piece is thrown per case, in an engine of its own, so layer settings and obstacles do not
// carry over to the next.
struct GroundCase {
    const char* name;
    std::function<void(Engine&)> scene;  // beside the floor, a 40 x 40 box with its top at 0
    Vec3 from, velocity;
    // Where the piece ends after 2 s: its height, and the most and least x it may have.
    float height, minX, maxX;
};

TEST(DebrisBatch, PiecesMeetOnlyTheFixedGroundAndWallsOfLayersTheyCollideWith) {
    // A resting piece has its centre half its size above the ground: 0.1 on the floor, 1.1 on a
    // ledge 1 high.
    const float rest = kPiece / 2;
    const GroundCase cases[] = {
        {"falls onto the floor", [](Engine&) {}, {0, 1, 0}, {}, rest, -0.01f, 0.01f},
        {"slides to a stop", [](Engine&) {}, {0, rest, 0}, {3, 0, 0}, rest, 0.5f, 1.5f},
        // The wall's near face is at x = 1.55.
        {"stops at a wall",
         [](Engine& e) {
             // A piece against the face has its centre at 1.55 - 0.1 = 1.45, and the upper limit
             // of 1.5 leaves 0.05 of slack.
             test::makeBox(e, "wall", {2.05f, 1, 0}, {1, 2, 4});
         },
         {0, rest, 0},
         {8, 0, 0},
         rest,
         1.0f,
         1.55f - kPiece / 2 + 0.05f},
        {"stops at a wall taller than it looks from",
         [](Engine& e) {
             test::makeBox(e, "tower", {2.05f, 5, 0}, {1, 10, 4});
         },
         {0, rest, 0},
         {8, 0, 0},
         rest,
         1.0f,
         1.55f - kPiece / 2 + 0.05f},
        {"climbs a low step",
         [](Engine& e) {
             // The step starts at x = 1 with its top at 0.05. A piece past x = 1.2 at height 0.15
             // is wholly up on it, not stopped at its edge.
             test::makeBox(e, "step", {5.5f, 0.025f, 0}, {9, 0.05f, 4});
         },
         {0, rest, 0},
         {4, 0, 0},
         0.05f + rest,
         1.2f,
         3},
        {"lands on a ledge",
         [](Engine& e) {
             test::makeBox(e, "ledge", {0, 0.5f, 0}, {2, 1, 2});
         },
         {0, 2, 0},
         {},
         1 + rest,
         -0.01f,
         0.01f},
        {"falls through a moving body",
         [](Engine& e) {
             // The same box as the ledge, but with a Rigidbody. Even a kinematic body that never
             // moves is not fixed ground, so the piece ends at 0.1 instead of 1.1.
             test::makeBox(e, "crate", {0, 0.5f, 0}, {2, 1, 2}, true)
                 .getComponent<Rigidbody>()
                 ->setIsKinematic(true);
         },
         {0, 2, 0},
         {},
         rest,
         -0.01f,
         0.01f},
        {"falls through a trigger",
         [](Engine& e) {
             test::makeBox(e, "zone", {0, 0.5f, 0}, {2, 1, 2})
                 .getComponent<BoxCollider>()
                 ->setIsTrigger(true);
         },
         {0, 2, 0},
         {},
         rest,
         -0.01f,
         0.01f},
        {"falls through a layer it ignores",
         [](Engine& e) {
             // Without this the box on layer 3 would hold the piece up just as the ledge does.
             e.service<PhysicsWorld>().setLayerCollision(kDebrisLayer, 3, false);
             test::makeBox(e, "other", {0, 0.5f, 0}, {2, 1, 2}).setLayer(3);
         },
         {0, 2, 0},
         {},
         rest,
         -0.01f,
         0.01f},
    };
    for (const GroundCase& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        test::makeBox(engine, "floor", {0, -0.5f, 0}, {40, 1, 40});
        c.scene(engine);
        DebrisBatch& batch = makeBatch(engine);
        batch.addFlung(c.from, c.velocity);
        runSeconds(engine, 2);
        const DebrisBatch::Piece& p = batch.pieces()[0];
        EXPECT_NEAR(p.position.y, c.height, 2e-3f);
        EXPECT_GE(p.position.x, c.minX);
        EXPECT_LE(p.position.x, c.maxX);
        EXPECT_FALSE(p.awake) << "at rest";
        EXPECT_EQ(batch.awakeCount(), 0u);
    }
}

TEST(DebrisBatch, OverNoGroundAPieceFallsOn) {
    Engine engine;
    test::makeBox(engine, "floor", {0, -0.5f, 0}, {40, 1, 40});
    DebrisBatch& batch = makeBatch(engine);
    // The floor ends at x = 20. In 1 s of free fall at 9.81 the piece drops about 4.9, from 1 to
    // near -3.9, and stays awake because nothing stops it.
    batch.addFlung({30, 1, 0}, {});
    runSeconds(engine, 1);
    EXPECT_LT(batch.pieces()[0].position.y, -3);
    EXPECT_TRUE(batch.pieces()[0].awake);
}

TEST(DebrisBatch, PiecesHoldStillWhileTimeIsStoppedAndRestingOnesStayPut) {
    Engine engine;
    test::makeBox(engine, "floor", {0, -0.5f, 0}, {40, 1, 40});
    DebrisBatch& batch = makeBatch(engine);
    batch.addFlung({0, 1, 0}, {2, 3, 0});
    batch.addResting({1, 2, 1});  // in the air, and stays there
    const MeshBatch& look = *batch.GetComponent<MeshBatch>();
    ASSERT_EQ(look.models.size(), 2u) << "drawn from the start";
    engine.time().setTimeScale(0);
    runSeconds(engine, 0.5);
    // Compared exactly, since frames run at time scale 0 must not move the piece at all.
    EXPECT_EQ(batch.pieces()[0].position, (Vec3{0, 1, 0}));
    engine.time().setTimeScale(1);
    runSeconds(engine, 0.2);
    // At 2 units per second, 0.2 s carries it about 0.4. Its upward throw keeps it off the floor
    // meanwhile.
    EXPECT_GT(batch.pieces()[0].position.x, 0.3f);
    EXPECT_EQ(look.models[0].translationPart(), batch.pieces()[0].position);
    EXPECT_EQ(batch.pieces()[1].position, (Vec3{1, 2, 1}));
    EXPECT_EQ(look.models[1].translationPart(), (Vec3{1, 2, 1}));
}

}  // namespace
}  // namespace icetag
