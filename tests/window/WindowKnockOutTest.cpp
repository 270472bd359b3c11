#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "combat/IceAttack.h"
#include "match/FallingPlayers.h"
#include "match/GameController.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Text.h"
#include "platform/window/WindowService.h"
#include "support/Steering.h"
#include "support/SteppedGame.h"
#include "support/TutorialPlayed.h"
#include "support/WindowDisplayTest.h"
#include "support/WindowPng.h"

namespace icetag {
namespace {

using testing::SteppedGame;
using WindowKnockOut = testing::WindowDisplayTest<240>;

// `maxOneColour`: the share of the picture one colour may fill (the falling players hang in
// open sky, so one colour fills most of that picture).
void expectFullPicture(const std::string& path, const char* what, double maxOneColour = 0.9) {
    const RgbaImage shot = testing::LoadPng(path);
    EXPECT_EQ(shot.width, 1280) << what;
    EXPECT_EQ(shot.height, 720) << what;
    EXPECT_GE(shot.distinctColours(), 24) << what;
    EXPECT_LT(testing::LargestColourShare(shot), maxOneColour) << what;
}

// The window game through a knock-out run, drawn at 15 frames a second: the lobby, the first
// stage played by the in-test steering (it walks to a target and throws), the falling players
// and the results of the run, each kept as a screenshot; every drawn frame stays within the
// draw-call budget. The player stands still from the second stage on, at four times the game speed:
// a run that went on through the third stage, or a long second stage, would outlast the test's
// time.
TEST_F(WindowKnockOut, ARunShowsTheLobbyAStageAThrowTheFallAndTheResults) {
    AppOptions options;
    options.seed = 1;
    options.dataDir = testing::KnockOutTutorialPlayed(dir.file("data"));
    options.offline = true;  // no interstitial holding game time
    // The same run as at any rate, for a quarter of the drawing.
    options.fps = 15;
    SteppedGame game(options, testing::kToKnockOutLobby, [](Engine& engine) {
        Input& input = engine.input();
        input.releaseKey(IceAttack::kThrowKey);
        // From the second stage on the player stands still, so the run ends there, and game
        // time runs four times faster: only the stage's end and the results are looked at.
        if (const GameController* d = GameController::instance(); d && d->stageNo > 0) {
            if (engine.time().timeScale() == 1) engine.time().setTimeScale(4);
            return Vec2{};
        }
        const testing::SteerMove move = testing::ThrowAtTarget(engine);
        if (move.throwBall) input.pressKey(IceAttack::kThrowKey);
        return move.stick;
    });
    ASSERT_EQ(game.prepared(), 0);
    WindowService* window = game.window();
    if (!window) GTEST_SKIP() << "no window could be opened";
    Engine& engine = game.engine();

    const auto shoot = [&](const char* name) {
        const std::string path = dir.file(name);
        EXPECT_TRUE(window->saveScreenshot(path)) << name;
        testing::KeepScreenshot(path);
        return path;
    };
    int peakDrawCalls = 0;
    const auto frame = [&] {
        peakDrawCalls = std::max(peakDrawCalls, window->lastFrameStats().drawCalls);
        return GameController::instance();
    };

    std::string lobby, stage, thrown, falling;
    int64_t playFrom = -1, throwAt = -1, fallFrom = -1;
    game.runUntil(
        [&] {
            GameController* d = frame();
            if (!d) return false;
            const int64_t now = engine.time().frameCount();
            if (lobby.empty() && d->totalPlayers == 8) lobby = shoot("knockout-lobby.png");
            if (d->game_started && playFrom < 0) playFrom = now;
            if (playFrom >= 0 && now == playFrom + 12 * 60) stage = shoot("knockout-stage.png");
            const IceAttack* player = d->playerIceAttack.get();
            if (throwAt < 0 && playFrom >= 0 && player && !player->iceBallsUsed.empty() &&
                player->iceBallsUsed[0]->activeSelf())
                throwAt = now;
            if (throwAt >= 0 && now == throwAt + 14) thrown = shoot("knockout-throw.png");
            if (fallFrom < 0 && d->fallingPlayers && d->fallingPlayers->gameObject().activeSelf())
                fallFrom = now;
            // Past the 3 s on the platforms: the first ones are dropping.
            if (fallFrom >= 0 && now == fallFrom + 4 * 60) falling = shoot("knockout-falling.png");
            return game.shown("levelCompleteBtns");
        },
        400);
    ASSERT_FALSE(game.scriptError()) << *game.scriptError();
    ASSERT_FALSE(lobby.empty());
    ASSERT_FALSE(stage.empty()) << "the first stage was not played";
    ASSERT_FALSE(thrown.empty()) << "the player never threw";
    ASSERT_FALSE(falling.empty()) << "the steering did not qualify in the first stage";
    ASSERT_TRUE(game.shown("levelCompleteBtns")) << "the run did not reach its results";
    const std::string results = shoot("knockout-results.png");

    for (const auto& [path, what] :
         {std::pair{lobby, "lobby"}, {stage, "stage"}, {thrown, "throw"}, {results, "results"}})
        expectFullPicture(path, what);
    // Twenty characters on their platforms in the sky: about 4 % of the picture.
    expectFullPicture(falling, "falling", 0.985);
    const RgbaImage lobbyShot = testing::LoadPng(lobby), stageShot = testing::LoadPng(stage),
                    fallShot = testing::LoadPng(falling);
    EXPECT_GT(testing::DifferingPixels(lobbyShot, stageShot), 1280 * 720 / 2)
        << "the arena replaces the menu corner";
    EXPECT_GT(testing::DifferingPixels(stageShot, fallShot), 1280 * 720 / 2)
        << "the platforms replace the arena";
    EXPECT_LE(peakDrawCalls, 150) << "the draw-call budget";
    std::printf("knock-out run: peak draw calls %d\n", peakDrawCalls);
}

}  // namespace
}  // namespace icetag
