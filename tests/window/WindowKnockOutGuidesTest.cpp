#include <gtest/gtest.h>

#include <string>

#include "combat/IceAttack.h"
#include "match/FallingPlayers.h"
#include "match/GameController.h"
#include "meta/SoundManager.h"
#include "meta/StoredProgress.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/LineRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiScreenGeometry.h"
#include "platform/window/WindowService.h"
#include "rules/TutorialScenes.h"
#include "support/Steering.h"
#include "support/SteppedGame.h"
#include "support/TutorialPlayed.h"
#include "support/WindowDisplayTest.h"
#include "support/WindowPng.h"

namespace icetag {
namespace {

using testing::SteppedGame;
using WindowKnockOutGuides = testing::WindowDisplayTest<270>;

const Text* label(Engine& engine, const char* name) {
    const GameObject* object = engine.Find(name);
    return object ? object->getComponent<Text>() : nullptr;
}

bool clicked(Engine& engine, const char* operation) {
    const std::vector<Button*> buttons = UiLayout::reachableButtons(engine, operation);
    if (buttons.empty()) return false;
    buttons.front()->Click();
    return true;
}

struct Shots {
    testing::TempDir& dir;
    SteppedGame& game;
    std::string operator()(const char* name) const {
        const std::string path = dir.file(name);
        EXPECT_TRUE(game.window()->saveScreenshot(path)) << name;
        testing::KeepScreenshot(path);
        return path;
    }
};

// A fresh device: the knock-out button opens the knock-out tutorial; skipped, its last panel
// says so, and the main scene it returns to opens the lobby, where "YOU" marks the player and
// Escape goes back home.
TEST_F(WindowKnockOutGuides, TheFirstPressTeachesTheModeThenOpensTheLobbyWhichHasAWayBack) {
    AppOptions options;
    options.seed = 2;
    options.offline = true;
    options.dataDir = dir.file("data");
    bool escape = false;
    SteppedGame game(options, "wait 6\npress OnClickKnockOut\nwait 3\n", [&](Engine& engine) {
        engine.input().releaseKey("Escape");
        if (escape) engine.input().pressKey("Escape");
        escape = false;
        return Vec2{};
    });
    ASSERT_EQ(game.prepared(), 0);
    if (!game.window()) GTEST_SKIP() << "no window could be opened";
    Engine& engine = game.engine();
    const Shots shoot{dir, game};

    game.runUntil([&] { return game.scriptDone(); }, 30);
    ASSERT_FALSE(game.scriptError()) << *game.scriptError();
    ASSERT_EQ(engine.currentScene(), TutorialScenes::kKnockOut) << "the tutorial comes first";
    ASSERT_TRUE(clicked(engine, "OnCompleteTutorial"));
    game.runUntil([] { return false; }, engine.time().unscaledTime() + 0.5);
    const Text* last = label(engine, "tutText_19");
    ASSERT_TRUE(last && last->gameObject().activeInHierarchy());
    EXPECT_NE(last->text().find("SKIPPED"), std::string::npos) << last->text();
    EXPECT_EQ(last->text().find("ALL DONE"), std::string::npos);
    shoot("tutorial-knockout-skipped.png");

    game.runUntil([&] { return engine.currentScene() == 1 && game.shown("you_label"); }, 40);
    ASSERT_EQ(engine.currentScene(), 1);
    EXPECT_TRUE(game.shown("populatingText")) << "back from the tutorial, the lobby opens";
    EXPECT_TRUE(game.shown("lobby_back"));
    EXPECT_TRUE(game.shown("you_label"));
    EXPECT_EQ(StoredProgress(engine).read(StoredKeys::MulTutPlayed), 1);
    shoot("knockout-lobby-way-back.png");

    escape = true;
    game.runUntil([&] { return game.shown("home") && !game.shown("populatingText"); },
                  engine.time().unscaledTime() + 5);
    EXPECT_TRUE(game.shown("home")) << "Escape leaves the lobby for the home screen";
    EXPECT_FALSE(GameController::instance()->populating);
}

// Out of ice in a stage: the hint and a gold line to the nearest pickup; a throw pressed then
// answers with "NO ICE!" and its sound. The target and the player stay marked, and a run lost
// by standing still ends on results that say why.
TEST_F(WindowKnockOutGuides, OutOfIceShowsTheWayToAPickupAndALostRunSaysWhy) {
    AppOptions options;
    options.seed = 3;
    options.offline = true;
    options.dataDir = testing::KnockOutTutorialPlayed(dir.file("data"));
    enum class Phase { Waiting, Emptied, Press, Pressed, Still } phase = Phase::Waiting;
    double playFrom = -1;
    SteppedGame game(options, testing::kToKnockOutLobby, [&](Engine& engine) {
        Input& input = engine.input();
        input.releaseKey(IceAttack::kThrowKey);
        GameController* d = GameController::instance();
        if (!d || !d->game_started || !d->playerIceAttack) return Vec2{};
        IceAttack& player = *d->playerIceAttack;
        if (playFrom < 0) playFrom = engine.time().time();
        if (phase == Phase::Waiting && engine.time().time() > playFrom + 2) {
            player.iceBallsLeft = 0;
            if (player.totalBallsLeftText) player.totalBallsLeftText->setText("0");
            phase = Phase::Emptied;
        }
        if (phase == Phase::Press && !player.isFreezed) {
            input.pressKey(IceAttack::kThrowKey);
            phase = Phase::Pressed;
        }
        if (phase == Phase::Still && engine.time().timeScale() == 1) engine.time().setTimeScale(4);
        return Vec2{};
    });
    ASSERT_EQ(game.prepared(), 0);
    if (!game.window()) GTEST_SKIP() << "no window could be opened";
    Engine& engine = game.engine();
    engine.trace().keepInMemory(true);
    const Shots shoot{dir, game};

    const auto guiding = [&] {
        const GameController* d = GameController::instance();
        const GameObject* line = engine.Find("pickup_line");
        return phase == Phase::Emptied && d && !d->playerIceAttack->isFreezed &&
               game.shown("out_of_ice_hint") && line &&
               line->getComponent<LineRenderer>()->positionCount() >= 2;
    };
    game.runUntil(guiding, 150);
    ASSERT_TRUE(guiding()) << "no hint and line at 0 balls";
    game.runUntil([] { return false; }, engine.time().unscaledTime() + 0.5);
    EXPECT_TRUE(game.shown("you_label"));
    EXPECT_TRUE(game.shown("target_ring")) << "the target is marked";
    shoot("knockout-out-of-ice.png");

    phase = Phase::Press;
    game.runUntil([&] { return phase == Phase::Pressed && game.shown("no_ice_answer"); },
                  engine.time().unscaledTime() + 20);
    EXPECT_TRUE(game.shown("no_ice_answer")) << "a throw with no ball is answered";
    int knocks = 0;
    for (const auto& e : engine.trace().eventsOfKind("sfx"))
        knocks += e["clip"] == SoundManager::Sfx::Empty;
    EXPECT_EQ(knocks, 1) << "and heard";
    shoot("knockout-no-ice.png");

    phase = Phase::Still;
    game.runUntil([&] { return game.shown("levelCompleteBtns"); },
                  engine.time().unscaledTime() + 300);
    ASSERT_TRUE(game.shown("levelCompleteBtns")) << "the still player's run did not end";
    EXPECT_EQ(label(engine, "gameOverText")->text(), "GAME OVER");
    for (const char* line : {"resultsCaptionText", "knockOutSummaryText", "resultsFreezesText"})
        EXPECT_TRUE(game.shown(line)) << line;
    EXPECT_EQ(label(engine, "resultsCaptionText")->text(), "OUT IN STAGE 1");
    EXPECT_EQ(label(engine, "resultsFreezesText")->text(), "FREEZES 0 / 2");
    EXPECT_NE(label(engine, "knockOutSummaryText")->text().find("go through"), std::string::npos);
    EXPECT_EQ(label(engine, "coinsEarnedText")->text(), "+0");
    EXPECT_FALSE(game.shown("_1stPrize")) << "no crown on a loss";
    EXPECT_TRUE(game.shown("next_btn"));
    EXPECT_EQ(engine.Find("next_btn")->getComponent<Button>()->label, "PLAY AGAIN")
        << "a fresh lobby";
    EXPECT_FALSE(game.shown("play_again_btn"));
    EXPECT_FALSE(game.shown("replay_btn"));
    EXPECT_TRUE(game.shown("results_home_btn")) << "HOME";
    shoot("knockout-lost.png");
}

// A run the player goes through stage by stage (counted qualified as each stage's play
// begins): every stage card's track shows that stage's marker; between stages the characters
// stand on their platforms under a caption saying who goes through and who falls, the player
// marked; the won run ends as champion.
TEST_F(WindowKnockOutGuides, EachStageCardTheFallingPlayersAndAWonRunSayWhereThePlayerStands) {
    AppOptions options;
    options.seed = 1;
    options.offline = true;
    options.dataDir = testing::KnockOutTutorialPlayed(dir.file("data"));
    int qualifiedIn = -1;
    SteppedGame game(options, testing::kToKnockOutLobby, [&](Engine& engine) {
        GameController* d = GameController::instance();
        if (!d || !d->playerIceAttack) return Vec2{};
        if (d->game_started && qualifiedIn != d->stageNo) {
            qualifiedIn = d->stageNo;
            d->playerIceAttack->isQualified = true;
            d->CharacterQualified();
        }
        // Only the stages' ends are looked at: their play runs four times faster.
        engine.time().setTimeScale(d->game_started ? 4 : 1);
        return Vec2{};
    });
    ASSERT_EQ(game.prepared(), 0);
    if (!game.window()) GTEST_SKIP() << "no window could be opened";
    Engine& engine = game.engine();
    const Shots shoot{dir, game};

    int cardsSeen = 0, fallsSeen = 0;
    double cardFrom = -1, fallFrom = -1;
    game.runUntil(
        [&] {
            GameController* d = GameController::instance();
            if (!d) return false;
            const double now = engine.time().unscaledTime();
            const bool card = d->loadingStageCanvas && d->loadingStageCanvas->enabled() &&
                              game.shown("stage_no_panel") && game.shown("onlineScrollRect");
            if (card && cardFrom < 0) cardFrom = now;
            if (!card) cardFrom = -1;
            // The slide ends some 5 s after the card comes up.
            if (card && cardsSeen == d->stageNo && now > cardFrom + 4.8) {
                const std::string name = "knockout-track-" + std::to_string(d->stageNo + 1);
                // Where it is drawn: scrolled with the track.
                const Vec2 screen = engine.input().screenSize();
                const ScreenRect view = UiScreenGeometry::rect(*d->stageScroll, screen);
                const ScreenRect marker =
                    UiScreenGeometry::rect(*d->lastImage[static_cast<size_t>(d->stageNo)], screen);
                EXPECT_TRUE(view.contains(marker.center())) << name << ": its marker in view";
                shoot((name + ".png").c_str());
                ++cardsSeen;
            }
            const bool falling = d->fallingPlayers && d->fallingPlayers->gameObject().activeSelf();
            if (falling && fallFrom < 0) fallFrom = now;
            if (!falling) fallFrom = -1;
            if (falling && fallsSeen < d->stageNo && now > fallFrom + 1.5) {
                ++fallsSeen;
                const Text* caption = label(engine, "falling_caption");
                EXPECT_TRUE(caption && caption->gameObject().activeInHierarchy());
                if (caption) {
                    EXPECT_NE(caption->text().find("GO THROUGH"), std::string::npos);
                }
                EXPECT_TRUE(game.shown("you_label")) << "the player marked among the others";
                const std::vector<Ref<GameObject>>& cubes = d->fallingPlayers->cubes;
                for (size_t i = 0; i < d->iceAttacks.size() && i < cubes.size(); ++i) {
                    const Vec3 on = cubes[i]->transform().position();
                    const Vec3 at = d->iceAttacks[i]->transform().position();
                    EXPECT_LT((Vec2{on.x - at.x, on.z - at.z}).length(), 0.3f)
                        << "entry " << i << " stands on its platform";
                }
                shoot(fallsSeen == 1 ? "knockout-falling-rows.png" : "knockout-falling-rows-2.png");
            }
            return game.shown("levelCompleteBtns");
        },
        900);
    ASSERT_FALSE(game.scriptError()) << *game.scriptError();
    EXPECT_EQ(cardsSeen, 3);
    EXPECT_EQ(fallsSeen, 2);
    ASSERT_TRUE(game.shown("levelCompleteBtns")) << "the run did not reach its results";
    EXPECT_EQ(label(engine, "gameOverText")->text(), "CHAMPION!");
    EXPECT_EQ(label(engine, "resultsCaptionText")->text(), "ALL 3 STAGES PASSED");
    EXPECT_EQ(label(engine, "coinsEarnedText")->text(), "+2000");
    EXPECT_TRUE(game.shown("_1stPrize")) << "the crown";
    EXPECT_TRUE(game.shown("resultsFreezesText"));
    EXPECT_EQ(engine.Find("next_btn")->getComponent<Button>()->label, "PLAY AGAIN");
    EXPECT_FALSE(game.shown("play_again_btn"));
    shoot("knockout-champion.png");
}

}  // namespace
}  // namespace icetag
