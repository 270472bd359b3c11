#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "match/LoadingStage.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/render/OffscreenIndicatorTarget.h"
#include "platform/ui/Button.h"
#include "support/ClassicFlowRig.h"

namespace icetag {
namespace {

using testing::ClassicFlowRig;
using testing::kFrame;
using State = GameController::GameState;

// Stored writes of one key, in order.
std::vector<int> writesOf(Engine& engine, const std::string& key) {
    // Collects from the trace kept in memory, so the result covers only what was written since the
    // last clearMemory. A key written twice appears twice, even with the same value.
    std::vector<int> out;
    for (const auto& e : engine.trace().eventsOfKind("store"))
        if (e["key"] == key) out.push_back(e["value"]);
    return out;
}

// Scene indices in the order they were loaded; a load that is still pending is not among them.
std::vector<int> scenesLoaded(Engine& engine) {
    std::vector<int> out;
    for (const auto& e : engine.trace().eventsOfKind("scene")) out.push_back(e["index"]);
    return out;
}

// A classic level played to its end: the arena chosen, the countdown run, every hider frozen.
struct ClassicResults {
    explicit ClassicResults(ClassicFlowRig& r) : rig(r) {
        // An empty scene under index 1 gives the way back to the main scene something to load.
        rig.engine().registerScene(1, [](Engine&) {});
    }

    void winLevel() {
        rig.chooseArena(0);
        rig.runCountdown();
        rig.d.total_ai_freezed_num =
            rig.d.levels[static_cast<size_t>(rig.d.current_level - 1)].no_of_AI;
        rig.arena.runUntil([&] { return rig.d.hasWon; }, 3);
    }
    void restart() {
        rig.d.OnClickRestartOrDefeat();
        rig.d.OnClickRestartAfterGame();
    }
    GameObject& firstButton() { return rig.menu.buttons->child(0); }
    GameObject& button(const char* name) { return *rig.menu.buttons->findChild(name); }

    // Held by reference, so the rig has to outlive this helper; the tests declare the rig first.
    ClassicFlowRig& rig;
};

TEST(MatchEndVictory, StagesTheResultsPaysOnceAndBringsTheButtonsInTurn) {
    ClassicFlowRig rig;
    ClassicResults results(rig);
    GameController& d = rig.d;
    // A stored 0 marks the customization step as ended. Without it this first victory would start
    // the step, and the first button would stay hidden.
    rig.store().SetInt("Customization", 0);
    rig.store().SetInt("Total Coins", 40);
    // Clears the writes made by the set-up above, so that the traced ones below come from the win
    // alone.
    rig.engine().trace().clearMemory();
    results.winLevel();

    EXPECT_EQ(rig.sfx(), std::vector<int>{4});
    EXPECT_FALSE(rig.sound->manager.bgm_audio->enabled());
    EXPECT_TRUE(d.level_completed);
    EXPECT_TRUE(d.worldCanvas->enabled());
    // 40 coins plus the classic reward of 500, written once.
    EXPECT_EQ(writesOf(rig.engine(), "Total Coins"), std::vector<int>{540});
    Transform& player = rig.player->transform();
    EXPECT_EQ(player.position(), ClassicFlowRig::kVictoryPosition);
    EXPECT_NEAR(player.rotation().eulerAngles().y, 0, 1e-3);
    EXPECT_TRUE(d.confetii->activeSelf());
    EXPECT_FALSE(rig.playerState->ice_box->activeSelf());
    EXPECT_EQ(rig.player->animator->runtimeAnimatorController, d.victory_controller);
    EXPECT_TRUE(rig.player->animator->enabled());
    EXPECT_TRUE(d.victory_virtual_cam->activeSelf());
    EXPECT_FALSE(d.freeze_text_parent->activeSelf());
    EXPECT_FALSE(d.ice_attack_btn->activeSelf());
    EXPECT_FALSE(d.timer_text->gameObject().activeSelf());
    EXPECT_FALSE(d.pause_icon->activeSelf()) << "nothing to pause on the results screen";
    EXPECT_FALSE(d.mainCam->enabled());
    EXPECT_TRUE(d.menuCam->activeSelf());
    EXPECT_TRUE(rig.player->rb->isKinematic());
    EXPECT_TRUE(d.menuManager->enabled());
    EXPECT_EQ(d.menuManager->gameOverText->text(), "VICTORY");
    EXPECT_EQ(writesOf(rig.engine(), "User Victories"), std::vector<int>{1});
    EXPECT_EQ(rig.store().GetInt("Glove 0"), 1);
    EXPECT_TRUE(rig.engine().service<AudioService>().recorder()->isSourcePlaying("victoryBgm"));

    EXPECT_FALSE(rig.menu.buttons->activeSelf());
    // runUntil gives the seconds it took: the first button is switched on 2 s after the win, and
    // the row containing it 2.5 s after that. Until the row follows, the button's flag is set but
    // its parent is still off.
    EXPECT_NEAR(rig.arena.runUntil([&] { return results.firstButton().activeSelf(); }, 3), 2,
                kFrame);
    EXPECT_FALSE(rig.menu.buttons->activeSelf());
    EXPECT_NEAR(rig.arena.runUntil([&] { return rig.menu.buttons->activeSelf(); }, 4), 2.5, kFrame);
    // Ten more seconds give a second payment time to happen; the trace must still hold a single
    // coin write.
    rig.arena.runSeconds(10);
    EXPECT_EQ(writesOf(rig.engine(), "Total Coins").size(), 1u);
}

TEST(MatchEndVictory, TheRewardDependsOnTheMode) {
    struct Case {
        State mode;
        bool victory;
        int coins;
    };
    for (const Case c : {Case{State::Seek, true, 500}, Case{State::KnockOut, true, 2000},
                         Case{State::Seek, false, 0}, Case{State::KnockOut, false, 0}}) {
        // A new rig for each case, so that no coins carry over from the one before.
        ClassicFlowRig rig;
        rig.d.game_state = c.mode;
        // Called directly with only the mode set, so the reward depends on the mode and the
        // outcome and not on a played match.
        c.victory ? rig.d.Victory() : rig.d.Defeat();
        // The purse is read after the results have had time to run, so a late payment on a defeat
        // would be caught too.
        rig.arena.runSeconds(5);
        EXPECT_EQ(rig.store().GetInt("Total Coins"), c.coins);
        EXPECT_EQ(rig.d.hasWon, c.victory);
    }
}

// Each result says what happened, the freezes against the target, the time and the payout,
// and offers its ways on: a won level leads on or plays again, a lost one plays again, a
// knock-out run starts afresh. The crown and the gold step are a winner's.
TEST(MatchEndResults, EachResultSaysWhatHappenedAndOffersItsWaysOn) {
    struct Case {
        State mode;
        bool victory;
        const char* caption;
        const char* freezes;
        const char* time;
        const char* coins;
        const char* next;  // the big button's label, or null when it is not offered
        bool replay, playAgain;
    };
    const Case cases[] = {
        {State::Seek, true, "LEVEL 2 CLEARED", "FREEZES 3 / 3", "TIME 0:25", "+500", "NEXT LEVEL",
         false, true},
        {State::Seek, false, "TIME'S UP", "FREEZES 1 / 3", "TIME 1:00", "+0", nullptr, true, false},
        {State::KnockOut, true, "ALL 3 STAGES PASSED", "FREEZES 2 / 3", "TIME 0:30", "+2000",
         "PLAY AGAIN", false, false},
        {State::KnockOut, false, "OUT IN STAGE 2", "FREEZES 1 / 3", "TIME 0:30", "+0", "PLAY AGAIN",
         false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        ClassicFlowRig rig;
        ClassicResults results(rig);
        GameController& d = rig.d;
        rig.store().SetInt("Customization", 0);
        d.game_state = c.mode;
        d.current_level = 2;
        d.total_ai_freezed_num = c.victory ? 3 : 1;
        d.total_time_left = c.victory ? 35 : 0;
        d.stageNo = c.victory ? 2 : 1;
        d.stage = {{3, 2, 2, 60}, {3, 2, 2, 60}, {3, 2, 1, 60}};
        d.stageTimeLeft = 30;
        rig.player->myScore = c.victory ? 2 : 1;
        GameObject& crown = *rig.playerState->crown;
        crown.SetActive(true);
        d.winnerStep = rig.engine().CreateObject("winner_step");
        d.plainStep = rig.engine().CreateObject("plain_step");
        c.victory ? d.Victory() : d.Defeat();
        rig.arena.runSeconds(5);
        EXPECT_EQ(d.resultsCaptionText->text(), c.caption);
        EXPECT_EQ(d.resultsFreezesText->text(), c.freezes);
        EXPECT_EQ(d.timeTakenText->text(), c.time);
        EXPECT_EQ(d.coinsEarnedText->text(), c.coins);
        EXPECT_EQ(d.knockOutSummaryText->gameObject().activeSelf(), !c.victory)
            << "why it was lost";
        EXPECT_EQ(rig.menu.prize->activeSelf(), c.victory) << "the crown";
        EXPECT_EQ(d.winnerStep->activeSelf(), c.victory);
        EXPECT_EQ(d.plainStep->activeSelf(), !c.victory);
        EXPECT_EQ(crown.activeSelf(), c.victory) << "a loser wears no crown";

        ASSERT_TRUE(rig.menu.buttons->activeSelf());
        GameObject& next = results.firstButton();
        EXPECT_EQ(next.activeSelf(), c.next != nullptr);
        if (c.next) {
            EXPECT_EQ(next.getComponent<Button>()->label, c.next);
        }
        EXPECT_EQ(results.button("replay_btn").activeSelf(), c.replay);
        EXPECT_EQ(results.button("play_again_btn").activeSelf(), c.playAgain);
        EXPECT_FALSE(results.button("shop_hint").activeSelf());
    }
}

TEST(MatchEndDefeat, StagesTheDefeatWithoutConfettiOrCoins) {
    ClassicFlowRig rig;
    GameController& d = rig.d;
    d.game_state = State::KnockOut;
    d.Defeat();
    EXPECT_EQ(rig.sfx(), std::vector<int>{5});
    EXPECT_FALSE(rig.sound->manager.bgm_audio->enabled());
    EXPECT_FALSE(d.hasWon);
    EXPECT_FALSE(d.confetii->activeSelf());
    EXPECT_TRUE(d.tap_to_continue->activeSelf());
    EXPECT_EQ(rig.player->animator->runtimeAnimatorController, d.defeat_controller);
    EXPECT_EQ(rig.player->transform().position(), ClassicFlowRig::kVictoryPosition);
    EXPECT_EQ(d.menuManager->gameOverText->text(), "GAME OVER");
    // The victory counter is not even rewritten with its old value.
    EXPECT_TRUE(writesOf(rig.engine(), "User Victories").empty());
    ClassicResults results(rig);
    // The same delays as after a victory: 2 s to the first button, then 2.5 s to the row.
    EXPECT_NEAR(rig.arena.runUntil([&] { return results.firstButton().activeSelf(); }, 3), 2,
                kFrame);
    EXPECT_NEAR(rig.arena.runUntil([&] { return rig.menu.buttons->activeSelf(); }, 4), 2.5, kFrame);
    EXPECT_FALSE(d.tap_to_continue->activeSelf()) << "the buttons are the way on now";
}

// The defeat's "TAP TO CONTINUE" is kept: a tap, a click, space or the pad's south button
// brings the whole button row in at once.
TEST(MatchEndDefeat, ATapBringsTheButtonsInAtOnce) {
    for (const char* key : {"tap", "Space", "PadSouth"}) {
        ClassicFlowRig rig;
        ClassicResults results(rig);
        bool press = false;
        rig.engine().setInputFeeder([&](Input& input) {
            if (!press) return;
            press = false;
            if (std::string(key) == "tap")
                input.addTouch({1, input.screenSize() * 0.5f, TouchPhase::Began});
            else
                input.pressKey(key);
        });
        rig.d.Defeat();
        rig.arena.runSeconds(0.5);
        press = true;
        EXPECT_LT(rig.arena.runUntil([&] { return rig.menu.buttons->activeSelf(); }, 1), 3 * kFrame)
            << key;
        EXPECT_TRUE(results.button("replay_btn").activeSelf()) << key;
        EXPECT_FALSE(rig.d.tap_to_continue->activeSelf()) << key;
        rig.arena.runSeconds(5);
        EXPECT_TRUE(rig.menu.buttons->activeSelf()) << key;
    }
}

// Off-screen markers point at the match's characters from the match camera; on the results
// screen they would sit over the panel.
TEST(MatchEndResults, TheMatchMarkersGoWithTheMatch) {
    for (const State mode : {State::Seek, State::KnockOut}) {
        ClassicFlowRig rig;
        rig.d.game_state = mode;
        IceAttack& ai = rig.arena.addCharacter("ai", {5, 0, 0}, false, 2);
        GameObject& marker = rig.engine().CreateObject("marker", &ai.gameObject());
        auto& target = marker.addComponent<OffscreenIndicatorTarget>();
        // Ties the marker to its character: the director has to reach it through the character's
        // EnemyManager.
        ai.gameObject().getComponent<EnemyManager>()->indicator = &marker;
        // The classic mode has its own list of hiders, so the character is entered there as well;
        // for the knock-out mode the roster entry made by addCharacter is enough.
        if (mode == State::Seek) rig.d.seekEnemies.emplace_back(&ai.gameObject());
        rig.arena.runFrames(1);
        // Makes sure the marker is on during the match; otherwise finding it off afterwards would
        // prove nothing.
        ASSERT_TRUE(target.enabled());
        mode == State::Seek ? rig.d.Victory() : rig.d.Defeat();
        rig.arena.runFrames(1);
        EXPECT_FALSE(target.enabled()) << (mode == State::Seek ? "classic" : "knock-out");
    }
}

TEST(MatchEndFirstRun, TheFirstClassicVictoryStartsTheCustomizationStepOnce) {
    struct Case {
        const char* setup;
        std::optional<int> customization;
        int classicTutPlayed;
        State mode;
        bool starts;
    };
    const Case cases[] = {
        {"fresh install", std::nullopt, 0, State::Seek, true},
        {"step already ended", 0, 0, State::Seek, false},
        // The classic tutorial comes before the first victory.
        {"tutorial played", std::nullopt, 1, State::Seek, true},
        {"knock-out win", std::nullopt, 0, State::KnockOut, false},
    };
    for (const Case& c : cases) {
        ClassicFlowRig rig;
        if (c.customization) rig.store().SetInt("Customization", *c.customization);
        rig.store().SetInt("Classic Tut Played", c.classicTutPlayed);
        rig.d.game_state = c.mode;
        rig.d.Victory();
        rig.arena.runSeconds(5);
        EXPECT_EQ(rig.store().GetInt("Customization") == 1, c.starts) << c.setup;
        // The shop step points at HOME; the way on stays.
        EXPECT_TRUE(rig.menu.buttons->child(0).activeSelf()) << c.setup;
        EXPECT_EQ(rig.menu.buttons->findChild("shop_hint")->activeSelf(), c.starts) << c.setup;
        EXPECT_TRUE(rig.menu.buttons->activeSelf()) << c.setup;
    }
}

// Tries the values around 1, the only one that stands for a running step. With level 1 current,
// acting means that Levels becomes 2, the classic tutorial is marked as played and scene 1 is
// loaded; for 0 and 2 nothing of this may happen.
TEST(MatchEndFirstRun, LevelCompleteActsOnlyDuringTheCustomizationStep) {
    for (int customization : {0, 1, 2}) {
        ClassicFlowRig rig;
        rig.engine().registerScene(1, [](Engine&) {});
        rig.store().SetInt("Customization", customization);
        rig.d.current_level = 1;
        rig.d.OnClickPause();  // a trip home must not be left waiting on a stopped clock
        rig.d.OnLevelComplete();
        // The load is carried out by a later frame and not inside the call, so a few frames are
        // run before the trace is read.
        rig.arena.runFrames(3);
        const bool acts = customization == 1;
        EXPECT_EQ(rig.store().GetInt("Levels"), acts ? 2 : 0) << customization;
        EXPECT_EQ(rig.store().GetInt("Classic Tut Played"), acts ? 1 : 0) << customization;
        EXPECT_EQ(scenesLoaded(rig.engine()), acts ? std::vector<int>{1} : std::vector<int>{})
            << customization;
    }
}

TEST(MatchEndRestart, AClassicRestartClearsTheLevelAndOffersTheNextOne) {
    ClassicFlowRig rig;
    ClassicResults results(rig);
    GameController& d = rig.d;
    rig.store().SetInt("Customization", 0);
    results.winLevel();
    rig.arena.runSeconds(5);
    // Both hiders of level 1 are still there on the results screen, so their absence after the
    // restart is the restart's work.
    ASSERT_EQ(rig.liveHiders(), 2);

    results.restart();
    // The state is read one frame after the restart.
    rig.arena.runFrames(1);
    EXPECT_FALSE(d.worldCanvas->enabled());
    EXPECT_FALSE(rig.menu.confetti->activeSelf());
    EXPECT_FALSE(d.confetii->activeSelf());
    EXPECT_FALSE(d.startCountDown);
    EXPECT_FALSE(d.time_sec);
    EXPECT_TRUE(rig.sound->manager.bgm_audio->enabled());
    EXPECT_FALSE(d.victory_virtual_cam->activeSelf());
    EXPECT_FALSE(d.defeatVicPanel->activeSelf());
    EXPECT_FALSE(d.menuManager->levelCompleted);
    EXPECT_FALSE(d.menuManager->enabled());
    EXPECT_FALSE(d.game_started);
    EXPECT_FALSE(d.count_down_text->gameObject().activeSelf());
    EXPECT_FALSE(d.count_down_started);
    // Put back to its starting value, so that the next countdown begins at 3.
    EXPECT_EQ(d.count_down_num, 3);
    EXPECT_TRUE(d.seekEnemies.empty());
    EXPECT_EQ(rig.engine().FindGameObjectsWithTag("AI").size(), 0u);
    // Level 1 was won, so level 2 is now both the stored and the current one.
    EXPECT_EQ(rig.store().GetInt("Levels"), 2);
    EXPECT_EQ(d.current_level, 2);
    EXPECT_TRUE(d.loadingStageCanvas->enabled()) << "the arena list for the next level";
    for (GameObject* results :
         {rig.menu.buttons, rig.menu.unlockPanel, &d.menuManager->pillar->gameObject(),
          d.menuManager->totalCoinsText->gameObject().parent()})
        EXPECT_FALSE(results->activeSelf()) << results->name() << " left up after the results";
    EXPECT_TRUE(rig.menu.player->activeSelf());

    // Nothing counts down on the arena list; the next arena plays level 2 with its 3 hiders.
    rig.arena.runSeconds(3);
    EXPECT_FALSE(d.count_down_started);
    // Drops the first level's countdown texts, so that the list below holds only the second
    // countdown.
    rig.engine().trace().clearMemory();
    d.StageSelect(1);
    rig.runCountdown();
    rig.arena.runFrames(5);
    EXPECT_EQ(rig.textsOf("count_down_text"), (std::vector<std::string>{"3", "2", "1", "GO"}));
    EXPECT_EQ(rig.liveHiders(), 3);
    EXPECT_EQ(d.freeze_num->text(), "3");
}

TEST(MatchEndRestart, TheLevelRaiseNeverLowersAndClimbsOnPastTheLastLevel) {
    struct Case {
        int current;
        std::optional<int> stored;
        int expectLevels;
        int expectCurrent;
    };
    // max_levels is 3: a win at the top keeps "Levels" and counts an encore win instead.
    for (const Case c :
         {Case{1, std::nullopt, 2, 2}, Case{3, 3, 3, 4}, Case{1, 3, 3, 3}, Case{2, 1, 3, 3}}) {
        ClassicFlowRig rig;
        if (c.stored) rig.store().SetInt("Levels", *c.stored);
        rig.d.current_level = c.current;
        rig.d.hasWon = true;
        rig.engine().trace().clearMemory();
        rig.d.OnClickRestartOrDefeat();
        rig.d.OnClickRestartAfterGame();
        EXPECT_EQ(rig.store().GetInt("Levels"), c.expectLevels) << c.current;
        EXPECT_EQ(rig.d.current_level, c.expectCurrent) << c.current;
        if (c.current == 3) {
            EXPECT_TRUE(writesOf(rig.engine(), "Levels").empty());
            EXPECT_EQ(writesOf(rig.engine(), "Encore Wins"), std::vector<int>{1});
            ASSERT_NE(rig.d.currentLevel(), nullptr);
            EXPECT_EQ(rig.d.currentLevel()->no_of_AI, rig.d.levels[2].no_of_AI)
                << "one encore row: the last";
        }
    }
}

TEST(MatchEndRestart, AKnockOutRestartKeepsOnlyTheFreshPlayer) {
    ClassicFlowRig rig;
    GameController& d = rig.d;
    // Kept as a Ref and not as a plain reference, because the character is destroyed by the
    // restart and the Ref can then be tested for it.
    const Ref<IceAttack> ai = rig.arena.addCharacter("ai", {5, 0, 0}, false, 2);
    d.game_state = State::KnockOut;
    d.Defeat();
    // Restarted while the hint still shows.
    rig.arena.runSeconds(1);
    ASSERT_TRUE(d.tap_to_continue->activeSelf());
    // Each value set from here on differs from the one expected after the restart, so a reset that
    // is left out makes its own check fail.
    d.stageNo = 2;
    d.totalPlayers = 20;
    d.spawnLevelIndex = 2;
    // A plain reference is enough for the player: the same object lives through the restart and is
    // only reset.
    IceAttack& p = *rig.player;
    p.myScore = 4;
    p.isFreezed = true;
    p.iceBox->SetActive(true);
    p.rb->setIsKinematic(false);
    p.iceBallsLeft = 0;
    p.animator->setEnabled(false);
    p.pm->setEnabled(false);
    p.stageCompleted = true;
    ASSERT_EQ(d.iceAttacks.size(), 2u);

    d.OnClickRestartOrDefeat();
    d.OnClickRestartAfterGame();
    rig.arena.runFrames(1);
    EXPECT_EQ(d.stageNo, 0);
    EXPECT_EQ(d.totalPlayers, 0);
    EXPECT_EQ(d.spawnLevelIndex, 0);
    // The home screen's display character is not the playing one: the player rejoins the
    // emptied roster by itself, as its first entry.
    ASSERT_EQ(d.iceAttacks.size(), 1u);
    EXPECT_EQ(d.iceAttacks[0].get(), &p);
    EXPECT_FALSE(ai) << "the AIs of the last run are gone";
    EXPECT_EQ(p.myScore, 0);
    EXPECT_FALSE(p.isFreezed);
    EXPECT_FALSE(p.iceBox->activeSelf());
    EXPECT_TRUE(p.rb->isKinematic());
    EXPECT_EQ(p.iceBallsLeft, 3);
    EXPECT_EQ(p.totalBallsLeftText->text(), "3");
    EXPECT_TRUE(p.animator->enabled());
    EXPECT_TRUE(p.pm->enabled());
    EXPECT_FALSE(p.stageCompleted);
    EXPECT_TRUE(d.populatingText->gameObject().activeSelf());
    EXPECT_EQ(d.populatingText->text(), "POPULATING 1 / 20");
    EXPECT_FALSE(d.timer_text->gameObject().activeSelf());
    EXPECT_FALSE(d.loadingStageCanvas->enabled());
    EXPECT_FALSE(d.tap_to_continue->activeSelf());
    EXPECT_FALSE(rig.menu.buttons->activeSelf());

    // Activated again by the lobby, the player registers as the roster's only entry.
    rig.menu.player->SetActive(true);
    // Switching the player on again must not enter it a second time.
    EXPECT_EQ(d.iceAttacks.size(), 1u);
    EXPECT_EQ(d.iceAttacks[0].get(), &p);
}

TEST(MatchEndNavigation, RestartGivesTimeBackHomeLeavesItAndBothReloadTheMainScene) {
    for (bool restart : {true, false}) {
        ClassicFlowRig rig;
        rig.engine().registerScene(1, [](Engine&) {});
        // Stops the clock first, so that the two ways differ: the restart sets the time scale back
        // to 1, the way home leaves it at 0.
        rig.d.OnClickPause();
        restart ? rig.d.OnClickRestart() : rig.d.OnClickHome();
        EXPECT_EQ(rig.engine().time().timeScale(), restart ? 1 : 0);
        // The handler only asks for the load; the frames below carry it out, and they do so even
        // with the clock stopped.
        EXPECT_TRUE(rig.engine().sceneLoadPending());
        rig.arena.runFrames(2);
        EXPECT_EQ(scenesLoaded(rig.engine()), std::vector<int>{1});
    }
}

TEST(MatchEndNavigation, BackLeavesTheArenaListForTheModeView) {
    ClassicFlowRig rig;
    GameController& d = rig.d;
    d.OnClickSeek();
    // The menu is switched off and the clock stopped by hand, so that finding both running again
    // proves that OnClickBack restored them.
    d.menuManager->setEnabled(false);
    d.OnClickPause();
    d.OnClickBack();
    EXPECT_FALSE(d.loadingStageCanvas->enabled());
    EXPECT_TRUE(d.menuManager->enabled());
    EXPECT_EQ(d.menuManager->menu, MenuManager::Menu::mode);
    EXPECT_EQ(rig.engine().time().timeScale(), 1);
}

TEST(LoadingStageCover, CoversTheFirstMomentAndTheWayBackToTheMainScene) {
    Engine engine;
    engine.trace().keepInMemory(true);
    engine.registerScene(1, [](Engine&) {});
    Canvas* cover = nullptr;
    LoadingStage* stage = nullptr;
    {
        Engine::BuildScope scope(engine);
        cover = &engine.CreateObject("loadingCanvas").addComponent<Canvas>();
        stage = &engine.CreateObject("LoadingStage").addComponent<LoadingStage>();
        // The canvas is handed over inside the build scope, before the first frame is run.
        stage->loadingCanvas = *cover;
    }
    int frames = 0;
    // The limit of 60 frames ends the loop if the cover never goes; the check below then fails
    // instead of the test hanging.
    while (cover->enabled() && frames < 60) {
        engine.runFrame(kFrame);
        ++frames;
    }
    EXPECT_NEAR(frames * kFrame, 0.4, 1.5 * kFrame);

    stage->LoadNewScene();
    EXPECT_TRUE(cover->enabled());
    frames = 0;
    while (scenesLoaded(engine).empty() && frames < 60) {
        engine.runFrame(kFrame);
        ++frames;
    }
    // One frame more slack than for the first cover, since the requested load takes effect in a
    // later frame.
    EXPECT_NEAR(frames * kFrame, 0.4, 2.5 * kFrame);
    EXPECT_EQ(scenesLoaded(engine), std::vector<int>{1});
}

}  // namespace
}  // namespace icetag
