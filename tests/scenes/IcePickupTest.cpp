#include <gtest/gtest.h>

#include "scenes/SceneAssets.h"
#include "support/MatchArenaFixture.h"

namespace icetag {
namespace {

using testing::MatchArena;

// A pickup touched by a character still busy with its last one stays for the others; the next
// free character takes it, once. Lost pickups would leave a knock-out stage without balls.
TEST(IcePickup, StaysUntilACharacterFreeToTakeItTouchesIt) {
    for (bool busyFirst : {true, false}) {
        SCOPED_TRACE(busyFirst ? "a busy character first" : "a free character first");
        MatchArena arena;
        arena.buildNavMesh();
        IceAttack& busy = arena.addCharacter("busy", {-6, 0, 0}, false, 0);
        IceAttack& free = arena.addCharacter("free", {6, 0, 0}, false, 0);
        busy.playerPick = true;
        arena.startPlay(GameController::GameState::KnockOut);
        Ref<GameObject> pickUp = &arena.engine.Instantiate(SceneAssets::Make()->iceCubeCollectable,
                                                           {0, 0, 0}, Quat::identity());
        arena.runFrames(2);
        for (IceAttack* toucher : busyFirst ? std::vector<IceAttack*>{&busy, &free}
                                            : std::vector<IceAttack*>{&free, &busy}) {
            toucher->transform().setPosition({0, 0.5f, 0});
            arena.runFrames(3);
            toucher->transform().setPosition(toucher == &busy ? Vec3{-6, 0.5f, 0}
                                                              : Vec3{6, 0.5f, 0});
            arena.runFrames(3);
        }
        EXPECT_FALSE(pickUp);
        EXPECT_EQ(free.iceBallsLeft, IceAttack::kBallsPerPickUp);
        EXPECT_EQ(busy.iceBallsLeft, 0);
    }
}

}  // namespace
}  // namespace icetag
