#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "match/GameController.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/storage/StoredSettings.h"
#include "platform/ui/ScrollView.h"
#include "support/Steering.h"
#include "support/SteppedGame.h"
#include "support/TempDir.h"

namespace icetag {
namespace {

struct SlideEnd {
    float restsAt = NAN;   // the view's place when the first stage's countdown starts
    double seconds = NAN;  // from the slide's first step to then
};

// The first stage's track slide at a frame rate, the game paused (time standing still) for
// `pausedSeconds` from the slide's start.
SlideEnd FirstSlide(int fps, double pausedSeconds = 0) {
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
    const ScrollView* view = nullptr;
    float before = NAN;
    double slideStart = -1;
    bool lobbyOpen = false, paused = false;
    game.runUntil(
        [&] {
            const GameController* director = GameController::instance();
            if (!director) return false;
            lobbyOpen = lobbyOpen || game.shown("populatingText");
            if (!view)
                if (const GameObject* o = game.engine().Find("onlineScrollRect"))
                    view = o->getComponent<ScrollView>();
            if (!view || !lobbyOpen) return false;
            Time& time = game.engine().time();
            if (slideStart < 0) {
                if (std::isnan(before)) before = view->horizontalNormalizedPosition;
                if (view->horizontalNormalizedPosition == before) return false;
                slideStart = time.unscaledTime();
                if (pausedSeconds > 0) {
                    time.setTimeScale(0);
                    paused = true;
                }
            }
            if (paused && time.unscaledTime() - slideStart >= pausedSeconds) {
                time.setTimeScale(1);
                paused = false;
            }
            return director->count_down_started;
        },
        90);
    if (!view || slideStart < 0) return {};
    return {view->horizontalNormalizedPosition, game.engine().time().unscaledTime() - slideStart};
}

// The slide moves the view by each frame's time: it ends on the stage's marker at any frame
// rate, as it does at 60 frames a second.
TEST(StageTrackSlide, EndsInTheSamePlaceAtAnyFrameRate) {
    const float at60 = FirstSlide(60).restsAt;
    ASSERT_GT(at60, 0.01f) << "the view slid toward the first stage";
    for (const int fps : {30, 144}) EXPECT_NEAR(FirstSlide(fps).restsAt, at60, 0.01f) << fps;
}

// The slide is the stage card's own show, not game time: a pause while it runs neither holds
// nor lengthens it.
TEST(StageTrackSlide, APauseDuringTheSlideDoesNotLengthenIt) {
    const SlideEnd plain = FirstSlide(60);
    const SlideEnd paused = FirstSlide(60, 3);
    ASSERT_GT(plain.seconds, 5);
    EXPECT_NEAR(paused.seconds, plain.seconds, 0.05);
    EXPECT_NEAR(paused.restsAt, plain.restsAt, 0.01f);
}

}  // namespace
}  // namespace icetag
