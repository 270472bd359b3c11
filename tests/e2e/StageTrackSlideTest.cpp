#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "match/GameController.h"
#include "platform/core/Engine.h"
#include "platform/storage/StoredSettings.h"
#include "platform/ui/ScrollView.h"
#include "support/Steering.h"
#include "support/SteppedGame.h"
#include "support/TempDir.h"

namespace icetag {
namespace {

// Where the stage track's view rests when the first stage's countdown starts, at a frame rate.
float TrackRestsAt(int fps) {
    testing::TempDir dir;
    {
        StoredSettings settings(dir.file("data"));
        for (const char* key :
             {"Classic Tut Played", "Mul Tut", "Mul Tut Played", "Customization", "First Play"})
            settings.SetInt(key, 1);
    }
    AppOptions options;
    options.headless = true;
    options.offline = true;
    options.seed = 4;
    options.fps = fps;
    options.dataDir = dir.file("data");
    testing::SteppedGame game(options, testing::kToKnockOutLobby);
    EXPECT_EQ(game.prepared(), 0);
    bool lobbyOpen = false;
    game.runUntil(
        [&] {
            const GameController* director = GameController::instance();
            if (!director) return false;
            lobbyOpen = lobbyOpen || game.shown("populatingText");
            return lobbyOpen && director->count_down_started;
        },
        90);
    const GameObject* view = game.engine().Find("onlineScrollRect");
    EXPECT_NE(view, nullptr);
    return view ? view->getComponent<ScrollView>()->horizontalNormalizedPosition : NAN;
}

// The slide moves the view by each frame's time: it ends on the stage's marker at any frame
// rate, as it does at 60 frames a second.
TEST(StageTrackSlide, EndsInTheSamePlaceAtAnyFrameRate) {
    const float at60 = TrackRestsAt(60);
    ASSERT_GT(at60, 0.01f) << "the view slid toward the first stage";
    for (const int fps : {30, 144}) EXPECT_NEAR(TrackRestsAt(fps), at60, 0.01f) << fps;
}

}  // namespace
}  // namespace icetag
