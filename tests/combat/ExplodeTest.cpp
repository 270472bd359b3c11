#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/DebrisBatch.h"
#include "platform/render/MeshBatch.h"
#include "support/IcePieces.h"
#include "support/MatchArenaFixture.h"

namespace icetag {
namespace {

using testing::drawnShatters;
using testing::icePieceCount;
using testing::kFrame;
using testing::MatchArena;

// Compares element by element with an absolute tolerance of 1e-5, so that rounding in two ways of
// building the same matrix does not count as a difference.
bool sameMatrix(const Mat4& a, const Mat4& b) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (std::abs(a.at(r, c) - b.at(r, c)) > 1e-5f) return false;
    return true;
}

// The lowest point of a piece, turned as it is.
float bottomOf(const DebrisBatch::Piece& piece, const Vec3& size) {
    // The centre is a valid start for the minimum: the corners lie in opposite pairs around it, so
    // at least one is no higher. An unturned piece 0.25 high with its centre at 0.125 gives 0.
    float lowest = piece.position.y;
    for (float x : {-0.5f, 0.5f})
        for (float y : {-0.5f, 0.5f})
            for (float z : {-0.5f, 0.5f})
                lowest = std::min(
                    lowest, (piece.position + piece.rotation() * scale(Vec3{x, y, z}, size)).y);
    return lowest;
}

// `perAxis` 0 keeps the default grid.
Explode& makeIceBox(Engine& engine, const Vec3& position, const Vec3& size, int perAxis) {
    GameObject& box = engine.CreateObject("ice_box");
    box.transform().setPosition(position);
    box.transform().setLocalScale(size);
    box.transform().setEulerAngles({0, 30, 0});  // the grid stays axis-aligned anyway
    // The alpha of 0.4 differs from an opaque colour, so the grid test can tell that the pieces
    // took over the box's own material.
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
    // In the second case the pieces measure {2, 1, 4} / 2 = {1, 0.5, 2}. The box's lowest corner
    // is {1, 2, 3} - {1, 0.5, 2} = {0, 1.5, 1}, and half a piece further in lies the first centre,
    // {0.5, 1.75, 2}.
    const Case cases[] = {
        {{0, 0, 0}, {1, 1, 1}, {0.5f, 0.5f, 0.5f}, {-0.25f, -0.25f, -0.25f}},
        {{1, 2, 3}, {2, 1, 4}, {1, 0.5f, 2}, {0.5f, 1.75f, 2}},
    };
    for (const Case& c : cases) {
        MatchArena arena;
        Explode& explode = makeIceBox(arena.engine, c.position, c.size, 2);
        explode.Main();
        EXPECT_FALSE(explode.gameObject().activeSelf());
        const std::vector<const DebrisBatch*> shatters = drawnShatters(arena.engine);
        ASSERT_EQ(shatters.size(), 1u);
        const DebrisBatch& batch = *shatters[0];
        // Main has just switched the box off, and a batch placed under it would be hidden along
        // with it.
        EXPECT_EQ(batch.gameObject().parent(), nullptr);
        EXPECT_EQ(batch.gameObject().layer(), Explode::kPieceLayer);
        EXPECT_EQ(batch.pieceSize, c.pieceSize);
        const MeshBatch& look = *batch.GetComponent<MeshBatch>();
        EXPECT_EQ(look.mesh, MeshKind::Cube);
        EXPECT_EQ(look.material.colour.a, 0.4f);
        ASSERT_EQ(batch.pieces().size(), 8u);
        std::vector<Vec3> centres;
        for (size_t i = 0; i < batch.pieces().size(); ++i) {
            const DebrisBatch::Piece& p = batch.pieces()[i];
            EXPECT_TRUE(p.rotation().approxEqual(Quat::identity()));
            EXPECT_TRUE(
                sameMatrix(look.models[i], Mat4::trs(p.position, Quat::identity(), c.pieceSize)));
            centres.push_back(p.position);
        }
        // Looks for the eight expected centres in whatever order the pieces were made. They lie a
        // whole piece apart, far more than the tolerance, so one piece cannot stand in for two
        // centres.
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

TEST(Explode, FlingsAboutHalfOfFiveHundredAndTwelvePiecesDropsTheRestAndClearsThemAfterTwoSeconds) {
    MatchArena arena;
    Explode& explode = makeIceBox(arena.engine, {0, 1.5f, 0}, {1.2f, 2, 1.2f}, 0);
    EXPECT_EQ(explode.cubesPerAxis, 8);
    EXPECT_EQ(explode.force, 300);
    EXPECT_EQ(explode.radius, 2);
    explode.Main();
    ASSERT_EQ(drawnShatters(arena.engine).size(), 1u);
    const DebrisBatch& batch = *drawnShatters(arena.engine)[0];
    const std::vector<DebrisBatch::Piece> start = batch.pieces();
    ASSERT_EQ(start.size(), 512u);
    const auto pushed = [](const DebrisBatch::Piece& p) { return p.velocity.sqrLength() > 0; };
    const auto flung = std::count_if(start.begin(), start.end(), pushed);
    EXPECT_GT(flung, 200);
    EXPECT_LT(flung, 312);

    arena.runSeconds(0.25);
    int movedOutwards = 0;
    float bottomLayer = start.front().position.y;
    for (const DebrisBatch::Piece& p : start) bottomLayer = std::min(bottomLayer, p.position.y);
    for (size_t i = 0; i < start.size(); ++i) {
        const Vec3 from = start[i].position - Vec3{0, 1.5f, 0};
        const Vec3 to = batch.pieces()[i].position - Vec3{0, 1.5f, 0};
        if (pushed(start[i])) {
            movedOutwards +=
                Vec3(to.x, 0, to.z).length() > Vec3(from.x, 0, from.z).length() + 0.05f;
        } else if (start[i].position.y > bottomLayer + 1e-4f) {
            // Nothing left hanging in the box's shape over the character it freed.
            EXPECT_LT(to.y, from.y - 0.1f) << "an unflung piece above the bottom layer drops";
            EXPECT_NEAR(to.x, from.x, 1e-4f);
            EXPECT_NEAR(to.z, from.z, 1e-4f);
        } else {
            EXPECT_EQ(to, from) << "the bottom layer's unflung pieces stay where they were made";
        }
    }
    EXPECT_GT(movedOutwards, int(flung * 3 / 4)) << "pushed away from the centre";

    // They land on the floor (its top at 0), tumble to a stop and lie flat on it.
    arena.runSeconds(1.5);
    EXPECT_EQ(batch.awakeCount(), 0u);
    const MeshBatch& look = *batch.GetComponent<MeshBatch>();
    for (size_t i = 0; i < start.size(); ++i) {
        const DebrisBatch::Piece& p = batch.pieces()[i];
        EXPECT_TRUE(
            sameMatrix(look.models[i], Mat4::trs(p.position, p.rotation(), batch.pieceSize)))
            << "drawn where it lies";
        if (!p.flung) continue;
        EXPECT_NEAR(bottomOf(p, batch.pieceSize), 0, 1e-3f) << i;
        EXPECT_LT(Vec3(p.position.x, 0, p.position.z).length(), 6) << i;
    }
    EXPECT_GT(std::count_if(batch.pieces().begin(), batch.pieces().end(),
                            [](auto& p) { return !p.rotation().approxEqual(Quat::identity()); }),
              flung / 4)
        << "many turned over on the way";

    arena.runSeconds(2 - 1.75 - 2 * kFrame);
    EXPECT_EQ(icePieceCount(arena.engine), 512u);
    arena.runFrames(3);
    EXPECT_EQ(icePieceCount(arena.engine), 0u);
    EXPECT_TRUE(arena.engine.FindObjectsOfType<DebrisBatch>().empty());
}

TEST(Explode, ShattersAgainEachTimeItsBoxIsShown) {
    MatchArena arena;
    Explode& explode = makeIceBox(arena.engine, {0, 1, 0}, {1, 1, 1}, 2);
    explode.Main();
    // Runs past the 2 s lifetime of the first pieces. The final count of 8 is then the second
    // shatter alone, where leftovers would make it 16.
    arena.runSeconds(2.1);
    explode.gameObject().SetActive(true);
    explode.Main();
    EXPECT_EQ(icePieceCount(arena.engine), 8u);
}

}  // namespace
}  // namespace icetag
