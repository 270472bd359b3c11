#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/EnemyManager.h"
#include "combat/IceAttack.h"
#include "match/GameController.h"
#include "platform/input/Input.h"
#include "support/FrameRun.h"
#include "support/MatchArenaFixture.h"

namespace icetag {
namespace {

using testing::MatchArena;
using State = GameController::GameState;

// The player stands at the origin and joins first, so the AI at index i of a case is roster entry
// i + 1 and its distance is simply its x. With distances 1, 9 and 4 and the first AI frozen, 9 and
// 4 remain and the answer is entry 3.
TEST(KnockOutTarget, TheNearestUnfrozenOpponentIsAimedAtWithFewOrManyEntries) {
    struct Case {
        const char* name;
        std::vector<float> distances;  // of the AIs, in roster order
        std::vector<bool> frozen;
        int expected;  // roster position of the target; -1 for none
    };
    const std::vector<Case> cases = {
        {"player alone", {}, {}, -1},
        {"the first AI is the nearest", {3, 8, 5}, {false, false, false}, 1},
        {"a closer frozen one is passed over", {3, 2, 5}, {false, true, false}, 1},
        {"a frozen first entry is passed over", {1, 9, 4}, {true, false, false}, 3},
        {"ties keep the earlier one", {4, 4}, {false, false}, 1},
        {"all frozen: nobody", {2, 3}, {true, true}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MatchArena arena;
        arena.startPlay(State::KnockOut);
        IceAttack& player = arena.addCharacter("player", {0, 0, 0}, true, 3);
        arena.director->playerIceAttack = &player;
        for (size_t i = 0; i < c.distances.size(); ++i) {
            IceAttack& ai =
                arena.addCharacter("ai" + std::to_string(i), {c.distances[i], 0, 0}, false, 0);
            ai.isFreezed = c.frozen[i];
        }
        arena.director->findNearPlayer = true;
        arena.director->StartRoutine(arena.director->FindNearestPlayer());
        // The search runs as a coroutine, so the target can be read only after simulated time has
        // passed.
        arena.runSeconds(1.1);
        const auto& roster = arena.director->iceAttacks;
        // The negative case has to branch off first: cast to size_t, -1 would become an index far
        // past the roster.
        if (c.expected < 0) {
            EXPECT_FALSE(player.targetAI);
        } else {
            EXPECT_EQ(player.targetAI.get(), roster[static_cast<size_t>(c.expected)].get());
        }
    }
}

TEST(KnockOutPickUps, AddIcePickUpSendsOnlyMiddleEntriesAndNothingBetweenStages) {
    struct Case {
        int roster;
        bool playing;
        std::vector<int> mayGetTargets;  // roster positions
    };
    for (const Case& c : {Case{20, true, {}}, Case{2, true, {1}}, Case{1, true, {}},
                          Case{0, true, {}}, Case{6, false, {}}}) {
        SCOPED_TRACE(c.roster);
        MatchArena arena;
        arena.startPlay(State::KnockOut);
        GameController& d = *arena.director;
        d.game_started = c.playing;
        d.newIcePickUp = arena.engine.CreateObject("pickup1");
        d.newIcePickUp2 = arena.engine.CreateObject("pickup2");
        for (int i = 0; i < c.roster; ++i)
            arena.addCharacter("c" + std::to_string(i), {float(i) * 3, 0, 0}, i == 0, 0);
        for (int call = 0; call < 20; ++call) d.AddIcePickUp();
        for (size_t i = 0; i < d.iceAttacks.size(); ++i) {
            const GameObject* got = d.iceAttacks[i]->icePickUp.get();
            if (c.roster == 20) {
                // Twenty calls draw about 340 targets: every middle entry gets one.
                const bool middle = i >= 1 && i <= 18;
                EXPECT_EQ(got != nullptr, middle) << "entry " << i;
                if (middle) {
                    EXPECT_TRUE(got == d.newIcePickUp.get() || got == d.newIcePickUp2.get())
                        << "entry " << i;
                }
            } else if (!c.playing) {
                EXPECT_FALSE(got) << "a late call between stages sends nobody";
            }
        }
        if (c.roster == 2) {
            EXPECT_EQ(d.iceAttacks[1]->icePickUp.get(), d.newIcePickUp2.get());
        }
    }
}

// Follows the ball count from 3: a press while frozen leaves 3, the key makes it 2, a second key
// press during the cool-down leaves 2, and the right mouse button makes it 1.
TEST(KnockOutThrow, AFrozenPlayerCannotThrowAndTheKeysThrowLikeTheButton) {
    MatchArena arena;
    arena.startPlay(State::KnockOut);
    IceAttack& player = arena.addCharacter("player", {0, 0, 0}, true, 3);
    GameObject& button = arena.engine.CreateObject("ice_attack_btn");
    player.iceAttackBtn = button;
    player.isFreezed = true;
    // Calls the button's handler directly, without running a frame, so the refusal comes from the
    // handler itself.
    player.OnClickDash();
    EXPECT_EQ(player.iceBallsLeft, 3);
    EXPECT_TRUE(player.iceBallsUsed.empty());

    player.isFreezed = false;
    // Input given at the start of the frame, as the window or a script gives it.
    enum class Press { None, Key, Mouse } press = Press::None;
    // Each frame starts by releasing both controls, then applies the requested press and clears
    // the request. A press therefore lasts one frame, and asking again on the next frame gives a
    // new press rather than a held key.
    arena.engine.setInputFeeder([&press](Input& input) {
        input.releaseKey(IceAttack::kThrowKey);
        input.releaseSecondaryMouse();
        if (press == Press::Key) input.pressKey(IceAttack::kThrowKey);
        if (press == Press::Mouse) input.pressSecondaryMouse();
        press = Press::None;
    });
    press = Press::Key;
    arena.runFrames(1);
    EXPECT_EQ(player.iceBallsLeft, 2) << "the throw key";
    EXPECT_FALSE(button.activeSelf()) << "the button is down for the cool-down";
    press = Press::Key;
    arena.runFrames(1);
    EXPECT_EQ(player.iceBallsLeft, 2) << "no throw while the button is down";
    // Lets the cool-down run out, so that the button is up again before the mouse is tried.
    arena.runSeconds(2);
    press = Press::Mouse;
    arena.runFrames(1);
    EXPECT_EQ(player.iceBallsLeft, 1) << "the right mouse button";
}

}  // namespace
}  // namespace icetag
