#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "combat/EnemyManager.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/nav/NavMeshAgent.h"
#include "support/ClassicFlowRig.h"

namespace icetag {
namespace {

using testing::ClassicFlowRig;
using testing::kFrame;
using State = GameController::GameState;

// Looks the source up by name in the audio service's recorder, so a music check needs no handle on
// the source object.
bool playing(ClassicFlowRig& rig, const std::string& source) {
    return rig.engine().service<AudioService>().recorder()->isSourcePlaying(source);
}

// The set-up puts the menu on mode and hides the menu's player, the opposite of what is expected
// afterwards, so these checks cannot pass on values left from the start.
TEST(ClassicModeButton, ShowsTheArenaListAndPlacesThePlayerBesideIt) {
    ClassicFlowRig rig;
    GameController& d = rig.d;
    rig.engine().trace().clearMemory();
    d.menuManager->menu = MenuManager::Menu::mode;
    rig.player->transform().setPosition({-50, 0.5f, 3});
    rig.menu.player->SetActive(false);

    d.OnClickSeek();
    EXPECT_TRUE(d.loadingStageRaycaster->raycasterEnabled);
    EXPECT_FALSE(d.seek_btn->activeSelf());
    EXPECT_FALSE(d.hide_btn->activeSelf());
    EXPECT_TRUE(d.count_down_text->gameObject().activeSelf());
    EXPECT_EQ(d.game_state, State::Seek);
    EXPECT_EQ(rig.arena.analyticsNames(), std::vector<std::string>{"classic_mode_selected"});
    EXPECT_TRUE(d.loadingStageCanvas->enabled());
    EXPECT_TRUE(d.classicScrollRect->gameObject().activeSelf());
    EXPECT_FALSE(d.onlineScrollRect->gameObject().activeSelf());
    EXPECT_TRUE(d.changeAIPath->gameObject().activeSelf());
    EXPECT_TRUE(d.stageSelectText->gameObject().activeSelf());
    EXPECT_FALSE(rig.stageNoPanel->activeSelf());
    EXPECT_TRUE(rig.menu.player->activeSelf());
    EXPECT_EQ(d.menuManager->menu, MenuManager::Menu::home);
    EXPECT_TRUE(playing(rig, "stageSelectionBgm"));
    EXPECT_FALSE(playing(rig, "mainMenuBgm"));
    // Only x changes in this check: the player starts at x -50 and z 3, and ends at x -84.28 with
    // z still 3.
    const Vec3 at = rig.player->transform().position();
    EXPECT_FLOAT_EQ(at.x, -84.28f);
    EXPECT_FLOAT_EQ(at.z, 3);
    EXPECT_NEAR(rig.player->transform().eulerAngles().y, 180, 1e-3);
    EXPECT_FALSE(d.count_down_started) << "no countdown before an arena is chosen";
}

// The missing key and 0 also send the player to the tutorial, yet the back button must be enabled
// for them too. It is switched off first so that the press itself has to enable it. A missing key
// prints as -1 in a failure.
TEST(ClassicModeButton, TheArenaListAlwaysHasAWayBackHome) {
    for (std::optional<int> played : {std::optional<int>{}, std::optional<int>{0}, {1}, {2}}) {
        ClassicFlowRig rig;
        if (played) rig.store().SetInt("Classic Tut Played", *played);
        rig.d.backBtn->setEnabled(false);
        rig.d.OnClickSeek();
        EXPECT_TRUE(rig.d.backBtn->enabled()) << played.value_or(-1);
    }
}

// A missing key counts the same as a stored 0. The tutorial and the arena list exclude each other:
// the canvas opens exactly when no scene load is pending.
TEST(ClassicModeButton, AFirstTimePlayerIsTakenToTheClassicTutorial) {
    struct Case {
        std::optional<int> played;
        bool tutorial;
    };
    for (const Case& c : {Case{std::nullopt, true}, Case{0, true}, Case{1, false}}) {
        ClassicFlowRig rig;
        // The empty builder gives the tutorial load a scene to arrive at without setting up any
        // tutorial content.
        rig.engine().registerScene(2, [](Engine&) {});
        if (c.played) rig.store().SetInt("Classic Tut Played", *c.played);
        rig.d.OnClickSeek();
        EXPECT_EQ(rig.engine().sceneLoadPending(), c.tutorial) << c.played.value_or(-1);
        EXPECT_EQ(rig.d.loadingStageCanvas->enabled(), !c.tutorial) << c.played.value_or(-1);
        // The press leaves the load pending and does not switch scenes at once, so the current
        // scene is read only after two more frames.
        rig.arena.runFrames(2);
        EXPECT_EQ(rig.engine().currentScene() == 2, c.tutorial) << c.played.value_or(-1);
    }
}

// The arena list is opened first, as in the game. The wrong arena, a kinematic body, the camera
// render mode and the menu background are then all set by hand, so that each one has to be changed
// by the choice of arena.
TEST(ClassicStageSelect, BuildsTheChosenArenaAndStartsTheCountdown) {
    ClassicFlowRig rig;
    GameController& d = rig.d;
    rig.arenas[0]->gameObject().SetActive(true);
    d.OnClickSeek();
    rig.player->rb->setIsKinematic(true);
    d.mainCanvas->renderMode = Canvas::RenderMode::Camera;
    rig.menu.bg->SetActive(true);

    d.StageSelect(1);
    const EnvironmentSpawnAndWayPoints& built = *rig.arenas[1];
    EXPECT_EQ(d.spawnLevelIndex, 1);
    EXPECT_FALSE(rig.arenas[0]->gameObject().activeSelf());
    EXPECT_TRUE(built.gameObject().activeSelf());
    EXPECT_EQ(d.spawn_points, built.spawn_points);
    // Routes are compared one by one, both the points and the current point, because the director
    // holds its own list of routes beside the arena's.
    for (size_t r = 0; r < d.way_points.size(); ++r) {
        EXPECT_EQ(d.way_points[r].points, built.way_points[r].points) << r;
        EXPECT_EQ(d.way_points[r].current_point, built.way_points[r].current_point) << r;
    }
    EXPECT_EQ(d.iceCubeSpawnPoints, built.ice_points);
    EXPECT_EQ(rig.player->transform().position(), built.playerSpawnPoint->transform().position());
    EXPECT_TRUE(d.mainCam->enabled());
    EXPECT_FALSE(d.menuCam->activeSelf());
    EXPECT_FALSE(rig.player->rb->isKinematic());
    EXPECT_EQ(d.mainCanvas->renderMode, Canvas::RenderMode::ScreenOverlay);
    EXPECT_FALSE(rig.menu.bg->activeSelf());
    EXPECT_FALSE(d.mainEnv->activeSelf());
    EXPECT_FALSE(d.loadingStageCanvas->enabled());
    EXPECT_TRUE(playing(rig, "bgm_audio"));
    EXPECT_TRUE(playing(rig, "bgmAudio3"));
    EXPECT_FALSE(playing(rig, "stageSelectionBgm"));
    // No frame has run since StageSelect, so the first countdown step happens inside that call:
    // the flag is set and "3" is on screen before the next tick.
    EXPECT_TRUE(d.startCountDown);
    EXPECT_TRUE(d.count_down_started);
    EXPECT_EQ(d.count_down_text->text(), "3");
}

// Index 0 is a valid arena, so in the first case only the knock-out mode can be the reason for the
// refusal. In the other two the mode is right and the index, 2 or -1, has no arena behind it. A
// refused press must leave the menu scenery and cameras as they were.
TEST(ClassicStageSelect, IgnoresPressesInKnockOutAndButtonsWithoutAnArena) {
    for (auto [mode, index] :
         {std::pair{State::KnockOut, 0}, std::pair{State::Seek, 2}, std::pair{State::Seek, -1}}) {
        ClassicFlowRig rig;
        rig.d.game_state = mode;
        rig.d.StageSelect(index);
        EXPECT_FALSE(rig.d.startCountDown) << index;
        EXPECT_TRUE(rig.d.mainEnv->activeSelf()) << index;
        EXPECT_FALSE(rig.d.mainCam->enabled()) << index;
    }
}

TEST(ClassicSpawnLevel, HidersOfTheRosterReReadTheRoutesAndGoneOnesAreSkipped) {
    ClassicFlowRig rig;
    // This character is added before the surviving one and then destroyed, so SpawnLevel meets a
    // dead entry and still has to reach the hider after it.
    IceAttack& gone = rig.arena.addCharacter("gone", {5, 0, 0}, false, 0);
    IceAttack& hider = rig.arena.addCharacter("hider", {8, 0, 0}, false, 0);
    auto& routes = hider.GetComponent<EnemyManager>()->spawn_points;
    // The checking loop runs over this vector's size, so without the resize an empty vector would
    // make the test pass without comparing anything.
    routes.resize(ClassicFlowRig::kRoutes);
    rig.engine().DestroyImmediate(gone.gameObject());

    rig.d.SpawnLevel(0);
    for (size_t r = 0; r < routes.size(); ++r)
        EXPECT_EQ(routes[r].points, rig.arenas[0]->way_points[r].points) << r;
}

// The four labels appear at about 0, 1, 2 and 3 s, and play starts one second after "GO", which
// makes 4 s. Each step may begin a frame late, hence the tolerance of 5 frames for the total and 2
// for each gap.
TEST(ClassicCountDown, ShowsThreeTwoOneGoASecondEachThenStartsPlay) {
    ClassicFlowRig rig;
    GameController& d = rig.d;
    // Must come before the arena is chosen, because "3" is written during that call and would
    // otherwise be missing from the recorded texts.
    rig.engine().trace().clearMemory();
    rig.chooseArena(0);
    const double took = rig.runCountdown();
    EXPECT_NEAR(took, 4, 5 * kFrame);

    std::vector<std::string> texts;
    std::vector<double> times;
    for (const auto& e : rig.engine().trace().eventsOfKind("text"))
        if (e["object"] == "count_down_text") {
            texts.push_back(e["text"]);
            times.push_back(e["t"]);
        }
    ASSERT_EQ(texts, (std::vector<std::string>{"3", "2", "1", "GO"}));
    for (size_t i = 1; i < times.size(); ++i) EXPECT_NEAR(times[i] - times[i - 1], 1, 2 * kFrame);

    EXPECT_FALSE(d.count_down_text->gameObject().activeSelf());
    EXPECT_TRUE(d.freeze_text_parent->activeSelf());
    EXPECT_TRUE(d.total_ai_freezed->gameObject().activeSelf());
    EXPECT_EQ(d.freeze_num->text(), "2");
    EXPECT_EQ(d.total_time_left, 60);
    EXPECT_TRUE(rig.playerState->crown->activeSelf());
    EXPECT_TRUE(d.pause_icon->activeSelf());
    EXPECT_TRUE(d.timer_text->gameObject().activeSelf());
    EXPECT_EQ(d.timer_text->text(), "60");
    EXPECT_TRUE(d.level_no->gameObject().activeSelf());
    EXPECT_EQ(d.level_no->text(), "LEVEL 1");
    EXPECT_FALSE(d.ice_attack_btn->activeSelf());
    EXPECT_FALSE(d.level_completed);
    EXPECT_FALSE(d.newLevelComplete);
    EXPECT_EQ(d.total_ai_freezed_num, 0);
    EXPECT_TRUE(d.count_down_started) << "stays set so that no further countdown starts";
    // Five seconds is longer than a whole countdown, so a second one would have added labels to
    // the four recorded so far.
    rig.arena.runSeconds(5);
    EXPECT_EQ(rig.textsOf("count_down_text").size(), 4u);
}

// "2" is on screen from 1 s to 2 s, so the pause at 1.5 s falls in the middle of a step. The 10
// paused seconds do not count: 4 - 1.5 leaves 2.5 s to run after resuming.
TEST(ClassicCountDown, PauseHoldsTheNumberOnScreenUntilResumed) {
    ClassicFlowRig rig;
    GameController& d = rig.d;
    rig.chooseArena(0);
    rig.arena.runSeconds(1.5);
    ASSERT_EQ(d.count_down_text->text(), "2");
    EXPECT_TRUE(d.pause_icon->activeSelf()) << "the countdown can be paused";
    d.OnClickPause();
    rig.arena.runSeconds(10);
    EXPECT_EQ(d.count_down_text->text(), "2");
    EXPECT_FALSE(d.game_started);
    d.OnClickResume();
    EXPECT_NEAR(rig.runCountdown(), 2.5, 4 * kFrame);
}

TEST(ClassicLoadClassic, ARunningCountdownIsNotStartedTwice) {
    ClassicFlowRig rig;
    GameController& d = rig.d;
    // The mode buttons would hold back a countdown step by themselves. Hiding them leaves
    // count_down_started as the one thing that can stop it.
    d.TurnOffButtons();
    d.count_down_started = true;
    d.StartRoutine(d.LoadClassic());
    EXPECT_TRUE(d.startCountDown);
    rig.arena.runSeconds(3);
    EXPECT_TRUE(rig.textsOf("count_down_text").empty());
}

// Spawning is spread over frames: one hider on the frame play starts, two after the next frame,
// then three. Running five more frames instead of one also shows that it stops at the level's
// number.
TEST(ClassicSpawnEnemies, OneHiderAFrameAtRandomSpawnPoints) {
    ClassicFlowRig rig;
    GameController& d = rig.d;
    d.current_level = 2;  // three hiders
    rig.chooseArena(1);
    rig.runCountdown();
    EXPECT_EQ(rig.liveHiders(), 1) << "the first appears on the frame play starts";
    rig.arena.runFrames(1);
    EXPECT_EQ(rig.liveHiders(), 2);
    rig.arena.runFrames(5);
    ASSERT_EQ(rig.liveHiders(), 3);
    for (const Ref<GameObject>& h : d.seekEnemies) {
        EXPECT_TRUE(h->name() == "hiderA" || h->name() == "hiderB") << h->name();
        // Spawn points are picked at random, so a match with any one of the arena's points is
        // enough. The comparison is exact, which works because the hiders still stand where they
        // appeared.
        bool atSpawn = false;
        for (const Ref<GameObject>& p : rig.arenas[1]->spawn_points)
            atSpawn |= p->transform().position() == h->transform().position();
        EXPECT_TRUE(atSpawn);
    }
}

TEST(ClassicSpawnEnemies, ALevelWithoutHidersSpawnsNone) {
    ClassicFlowRig rig;
    rig.d.current_level = 3;
    rig.chooseArena(0);
    rig.runCountdown();
    // These frames would be enough for the three hiders of level 2, so an empty list here is not
    // just a late start.
    rig.arena.runFrames(5);
    EXPECT_TRUE(rig.d.seekEnemies.empty());
}

TEST(KnockOutCountDown, StartOfPlayShowsTheStageTargetsAndTheThrowButton) {
    // A whole score is shown without decimals, 3.0 as "3", while 2.5 keeps its fraction.
    for (auto [score, shown] : {std::pair{3.0f, "3"}, std::pair{2.5f, "2.5"}}) {
        ClassicFlowRig rig;
        GameController& d = rig.d;
        d.game_state = State::KnockOut;
        // The first number ends up in the freeze target label and the third in the label for how
        // many can qualify. stageNo counts from 0, so 1 selects this row.
        d.stage[1] = {score, 2, 4};
        d.stageNo = 1;
        // Leftovers from an earlier stage, this 7 and the "4" below, must both be back at zero
        // when play starts.
        d.totalPlayersQualified = 7;
        d.totalPlayersWhoCanQualify =
            rig.engine().CreateObject("totalPlayersWhoCanQualify").addComponent<Text>();
        d.timer_text->gameObject().SetActive(true);
        d.total_ai_freezed->setText("4");  // the last stage's score
        d.TurnOffButtons();
        // Starting from 1 skips the earlier numbers, so play begins well within the 5 s limit.
        d.count_down_num = 1;
        d.count_down_started = true;
        d.StartRoutine(d.CountDown());
        rig.arena.runUntil([&] { return d.game_started; }, 5);
        EXPECT_EQ(d.freeze_num->text(), shown);
        EXPECT_EQ(d.total_ai_freezed->text(), "0");
        EXPECT_EQ(d.totalPlayersWhoCanQualify->text(), "4");
        EXPECT_EQ(d.totalPlayersQualified, 0);
        EXPECT_TRUE(d.ice_attack_btn->activeSelf());
        EXPECT_TRUE(d.pause_icon->activeSelf());
        EXPECT_FALSE(d.timer_text->gameObject().activeSelf());
        EXPECT_TRUE(d.seekEnemies.empty());
    }
}

// The clock from "GO": the label shows the seconds left, once a second, red for the last 11.
TEST(ClassicClock, CountsDownOnceASecondFromGoAndHoldsWhilePaused) {
    ClassicFlowRig rig;
    GameController& d = rig.d;
    rig.chooseArena(0);
    rig.runCountdown();
    rig.engine().trace().clearMemory();
    // The extra 0.05 s gets past the third step without reaching a fourth. "60" is not in the list
    // because it was written at "GO", before the trace was cleared.
    rig.arena.runSeconds(3.05);
    EXPECT_EQ(d.total_time_left, 57);
    EXPECT_EQ(rig.textsOf("timer_text"), (std::vector<std::string>{"59", "58", "57"}));
    d.OnClickPause();
    rig.arena.runSeconds(10);
    EXPECT_EQ(d.total_time_left, 57);
    d.OnClickResume();
    // Set by hand to skip ahead: one step takes 12 down to 11, the first value shown in red.
    d.total_time_left = 12;
    rig.arena.runSeconds(1);
    EXPECT_EQ(d.timer_text->text(), "11");
    EXPECT_EQ(d.timer_text->color, (Color{1, 0, 0, 1}));
}

TEST(ClassicClock, RunningOutIsADefeatOnTheSameLevel) {
    ClassicFlowRig rig;
    GameController& d = rig.d;
    rig.engine().registerScene(1, [](Engine&) {});
    d.current_level = 2;
    // Levels count from 1 but the table from 0, so this is the entry of level 2.
    d.levels[1].time_limit = 2;
    rig.chooseArena(0);
    rig.runCountdown();
    // One freeze is short of the level's three hiders, so the clock decides the result. The same
    // number ends the name of the logged event, s_1.
    d.total_ai_freezed_num = 1;
    rig.engine().trace().clearMemory();
    // Two steps down to 0, a third finds the time up, and the defeat follows 0.5 s later. Each
    // step starts on the frame after the last one ended.
    EXPECT_NEAR(rig.arena.runUntil([&] { return !d.game_started; }, 5), 3, 4 * kFrame);
    EXPECT_TRUE(d.level_completed);
    EXPECT_EQ(rig.arena.analyticsNames(), std::vector<std::string>{"defeat_in_classic_lvl_2_s_1"});
    EXPECT_NEAR(rig.arena.runUntil([&] { return d.worldCanvas->enabled(); }, 2), 0.5, 2 * kFrame);
    EXPECT_EQ(rig.sfx(), std::vector<int>{5});
    EXPECT_EQ(d.menuManager->gameOverText->text(), "GAME OVER");
    EXPECT_TRUE(d.tap_to_continue->activeSelf());
    EXPECT_FALSE(d.timer_text->gameObject().activeSelf());
    EXPECT_FALSE(d.level_no->gameObject().activeSelf());
    // The time taken is the limit minus the seconds left: 2 - 0 gives 0:02.
    EXPECT_EQ(d.timeTakenText->text(), "TIME 0:02");
    EXPECT_EQ(rig.store().GetInt("Total Coins"), 0);

    // Playing on after a defeat offers the same level again.
    rig.arena.runSeconds(5);
    d.OnClickRestartOrDefeat();
    d.OnClickRestartAfterGame();
    EXPECT_EQ(d.current_level, 2);
    EXPECT_FALSE(rig.store().HasKey("Levels"));
}

TEST(ClassicClock, AWonLevelStopsTheClockAndShowsTheTimeTaken) {
    ClassicFlowRig rig;
    GameController& d = rig.d;
    d.levels[0].time_limit = 75;
    rig.chooseArena(0);
    rig.runCountdown();
    rig.arena.runSeconds(3.5);
    // Two freezes meet the target of level 1. By now three clock steps have passed, so 75 - 3 = 72
    // seconds are left, and the result shows the 3 seconds used.
    d.total_ai_freezed_num = 2;
    rig.engine().trace().clearMemory();
    // Longer than the 72 seconds left, so a clock that kept running would reach zero and log a
    // defeat.
    rig.arena.runSeconds(80);
    EXPECT_EQ(d.total_time_left, 72);
    EXPECT_TRUE(d.hasWon);
    // With a start position of 0, rfind matches only at the beginning of the name, which makes
    // this a test for the prefix.
    for (const std::string& name : rig.arena.analyticsNames())
        EXPECT_EQ(name.rfind("defeat_", 0), std::string::npos) << name;
    EXPECT_EQ(d.timeTakenText->text(), "TIME 0:03");
    EXPECT_TRUE(d.timeTakenText->gameObject().activeSelf());
}

// An arena that eases its rows plays every level on its share of the clock (a shortened one
// keeping at least its minimum, a row's own shorter clock staying as it is), with its hiders
// at its share of the pace, and the results count the time taken from that clock.
TEST(ClassicClock, AnArenaPlaysTheLevelOnItsOwnShareOfClockAndPace) {
    struct Played {
        int clock;
        float hiderSpeed;
    };
    auto play = [](ArenaEase ease, int rowClock) {
        ClassicFlowRig rig;
        GameController& d = rig.d;
        d.current_level = 2;
        d.levels[1].time_limit = rowClock;
        d.levels[1].hider_pace = 1.1f;
        rig.arenas[0]->classic_ease = ease;
        d.enemies = {[](Engine& e) -> GameObject& {
            GameObject& h = e.CreateObject("hider");
            h.setTag("AI");
            h.addComponent<NavMeshAgent>();
            return h;
        }};
        rig.chooseArena(0);
        rig.runCountdown();
        const int clock = d.total_time_left;
        EXPECT_EQ(d.timer_text->text(), std::to_string(clock));
        rig.arena.runFrames(5);
        const NavMeshAgent* agent =
            d.seekEnemies.empty() ? nullptr : d.seekEnemies.front()->getComponent<NavMeshAgent>();
        EXPECT_NE(agent, nullptr);
        const float speed = agent ? agent->speed() : 0;
        rig.arena.runSeconds(3.5);
        d.total_ai_freezed_num = d.levels[1].no_of_AI;
        rig.arena.runSeconds(5);
        EXPECT_TRUE(d.hasWon);
        EXPECT_EQ(d.timeTakenText->text(), "TIME 0:03") << "from the clock the level began on";
        return Played{clock, speed};
    };
    struct Case {
        ArenaEase ease;
        int row, clock;
    };
    for (const Case& c : {Case{{}, 80, 80}, Case{{1, 0.5f}, 80, 40}, Case{{1, 0.5f, 60}, 80, 60},
                          Case{{1, 0.5f, 60}, 50, 50}, Case{{1, 1.5f, 60}, 80, 120}})
        EXPECT_EQ(play(c.ease, c.row).clock, c.clock) << c.row << " s at " << c.ease.clock;
    EXPECT_NEAR(play({0.8f, 1}, 80).hiderSpeed / play({}, 80).hiderSpeed, 0.8f, 1e-4f);
}

}  // namespace
}  // namespace icetag
