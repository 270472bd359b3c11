#include <gtest/gtest.h>

#include <algorithm>

#include "support/MatchArenaFixture.h"

namespace icetag {
namespace {

using testing::kFrame;
using testing::MatchArena;

// `perAxis` 0 keeps the default grid.
Explode& makeIceBox(Engine& engine, const Vec3& position, const Vec3& size, int perAxis) {
    GameObject& box = engine.CreateObject("ice_box");
    box.transform().setPosition(position);
    box.transform().setLocalScale(size);
    box.transform().setEulerAngles({0, 30, 0});  // the grid stays axis-aligned anyway
    box.addComponent<MeshRenderer>(MeshKind::Cube, Color{0.5f, 0.8f, 1, 0.4f});
    auto& explode = box.addComponent<Explode>();
    if (perAxis > 0) explode.cubesPerAxis = perAxis;
    return explode;
}

TEST(Explode, CutsTheBoxIntoAGridOfWorldCubes) {
    struct Case {
        Vec3 position, size;
        Vec3 pieceSize, firstCentre;
    };
    const Case cases[] = {
        {{0, 0, 0}, {1, 1, 1}, {0.5f, 0.5f, 0.5f}, {-0.25f, -0.25f, -0.25f}},
        {{1, 2, 3}, {2, 1, 4}, {1, 0.5f, 2}, {0.5f, 1.75f, 2}},
    };
    for (const Case& c : cases) {
        MatchArena arena;
        Explode& explode = makeIceBox(arena.engine, c.position, c.size, 2);
        explode.Main();
        EXPECT_FALSE(explode.gameObject().activeSelf());
        std::vector<GameObject*> pieces = arena.renderedObjectsNamed("IcePiece");
        ASSERT_EQ(pieces.size(), 8u);
        std::vector<Vec3> centres;
        for (GameObject* p : pieces) {
            EXPECT_EQ(p->transform().localScale(), c.pieceSize);
            EXPECT_EQ(p->parent(), nullptr);
            EXPECT_TRUE(p->transform().rotation().approxEqual(Quat::identity()));
            EXPECT_EQ(p->layer(), Explode::kPieceLayer);
            EXPECT_NE(p->getComponent<BoxCollider>(), nullptr);
            EXPECT_EQ(p->getComponent<MeshRenderer>()->material.colour.a, 0.4f);
            centres.push_back(p->transform().position());
        }
        for (float dx : {0.f, 1.f})
            for (float dy : {0.f, 1.f})
                for (float dz : {0.f, 1.f}) {
                    const Vec3 want = c.firstCentre + scale(Vec3{dx, dy, dz}, c.pieceSize);
                    EXPECT_TRUE(
                        std::any_of(centres.begin(), centres.end(),
                                    [&](const Vec3& v) { return distance(v, want) < 1e-4f; }))
                        << want.x << " " << want.y << " " << want.z;
                }
    }
}

TEST(Explode, FlingsAboutHalfOfFiveHundredAndTwelvePiecesAndClearsThemAfterTwoSeconds) {
    MatchArena arena;
    Explode& explode = makeIceBox(arena.engine, {0, 1.5f, 0}, {1.2f, 2, 1.2f}, 0);
    EXPECT_EQ(explode.cubesPerAxis, 8);
    EXPECT_EQ(explode.force, 300);
    EXPECT_EQ(explode.radius, 2);
    explode.Main();
    std::vector<GameObject*> pieces = arena.renderedObjectsNamed("IcePiece");
    ASSERT_EQ(pieces.size(), 512u);
    std::vector<Ref<GameObject>> flung, resting;
    std::vector<Vec3> startOfFlung, startOfResting;
    for (GameObject* p : pieces) {
        (p->getComponent<Rigidbody>() ? flung : resting).emplace_back(p);
        (p->getComponent<Rigidbody>() ? startOfFlung : startOfResting)
            .push_back(p->transform().position());
    }
    EXPECT_GT(flung.size(), 200u);
    EXPECT_LT(flung.size(), 312u);
    auto& physics = arena.engine.service<PhysicsWorld>();
    EXPECT_FALSE(physics.layersCollide(Explode::kPieceLayer, Explode::kPieceLayer));

    arena.runSeconds(0.25);
    int movedOutwards = 0;
    for (size_t i = 0; i < flung.size(); ++i) {
        const Vec3 from = startOfFlung[i] - Vec3{0, 1.5f, 0};
        const Vec3 to = flung[i]->transform().position() - Vec3{0, 1.5f, 0};
        movedOutwards += Vec3(to.x, 0, to.z).length() > Vec3(from.x, 0, from.z).length() + 0.05f;
    }
    EXPECT_GT(movedOutwards, int(flung.size() * 3 / 4)) << "pushed away from the centre";
    for (size_t i = 0; i < resting.size(); ++i)
        EXPECT_EQ(resting[i]->transform().position(), startOfResting[i]);

    arena.runSeconds(2 - 0.25 - 2 * kFrame);
    EXPECT_EQ(arena.renderedObjectsNamed("IcePiece").size(), 512u);
    arena.runFrames(3);
    EXPECT_TRUE(arena.renderedObjectsNamed("IcePiece").empty());
}

TEST(Explode, ShattersAgainEachTimeItsBoxIsShown) {
    MatchArena arena;
    Explode& explode = makeIceBox(arena.engine, {0, 1, 0}, {1, 1, 1}, 2);
    explode.Main();
    arena.runSeconds(2.1);
    explode.gameObject().SetActive(true);
    explode.Main();
    EXPECT_EQ(arena.renderedObjectsNamed("IcePiece").size(), 8u);
}

}  // namespace
}  // namespace icetag
