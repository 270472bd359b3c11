#include <gtest/gtest.h>

#include <optional>

#include "meta/MenuManager.h"
#include "platform/storage/StoredSettingsService.h"
#include "platform/ui/ScrollView.h"
#include "support/MatchArenaFixture.h"

namespace icetag {
namespace {

using testing::kFrame;
using testing::MatchArena;
using State = GameController::GameState;

// Runs frames until the next frame to run has this number.
void runToFrame(MatchArena& arena, int64_t frame) {
    while (arena.engine.time().frameCount() < frame) arena.runFrames(1);
}

// Compares whole names, so an event for level 12 is not counted as one for level 1.
int count(const std::vector<std::string>& names, const std::string& name) {
    return static_cast<int>(std::count(names.begin(), names.end(), name));
}

TEST(GameControllerCreation, RegistersTakesTheMenuAndReadsTheStoredLevel) {
    struct Case {
        std::optional<int> stored;
        int level;
    };
    // Levels count from 1, and the table has 12: anything else reads as the nearest level.
    for (const Case c :
         {Case{std::nullopt, 1}, Case{4, 4}, Case{0, 1}, Case{-7, 1}, Case{99, 12}}) {
        Engine engine;
        // Has to be stored before the controller is created, because the level is read at
        // creation. Without a stored value the level is 1.
        if (c.stored) engine.service<StoredSettingsService>().SetInt("Levels", *c.stored);
        GameController* director = nullptr;
        MenuManager* menu = nullptr;
        {
            // Objects made in this scope start up when it closes, so the controller's references
            // and max_levels can be filled in before it uses them. The debug log shows the moment:
            // still enabled inside the scope, disabled after it.
            Engine::BuildScope scope(engine);
            GameObject& canvas = engine.CreateObject("mainCanvas");
            menu = &canvas.addComponent<MenuManager>();
            auto& scroll = engine.CreateObject("stageScroll").addComponent<ScrollView>();
            scroll.horizontalNormalizedPosition = 0.35f;
            director = &engine.CreateObject("GameController").addComponent<GameController>();
            director->mainCanvas = canvas.addComponent<Canvas>();
            director->count_down_text = engine.CreateObject("count_down_text").addComponent<Text>();
            director->stageScroll = scroll;
            director->max_levels = 12;
            EXPECT_TRUE(engine.debugLog().enabled());
        }
        EXPECT_EQ(GameController::instance(), director);
        EXPECT_EQ(director->menuManager.get(), menu);
        EXPECT_FALSE(engine.debugLog().enabled());
        EXPECT_FALSE(director->count_down_text->gameObject().activeSelf());
        EXPECT_EQ(director->count_down_num, 3);
        EXPECT_EQ(director->current_level, c.level);
        EXPECT_FLOAT_EQ(director->initialScrollPos, 0.35f);

        // A second controller does not take over: instance() keeps returning the first one.
        auto& second = engine.CreateObject("another").addComponent<GameController>();
        EXPECT_EQ(GameController::instance(), director);
        EXPECT_NE(&second, director);
    }
}

// One case meets both conditions and each of the others breaks just one, so a failure tells which
// condition was ignored.
TEST(GameControllerTick, StartsACountdownStepOnlyOnceTheModeButtonsAreGone) {
    struct Case {
        bool hideButtonShown;
        bool startCountDown;
        bool starts;
    };
    for (const Case c :
         {Case{false, true, true}, Case{true, true, false}, Case{false, false, false}}) {
        MatchArena arena;
        arena.director->hide_btn->SetActive(c.hideButtonShown);
        arena.director->startCountDown = c.startCountDown;
        arena.runFrames(1);
        EXPECT_EQ(arena.director->count_down_started, c.starts)
            << c.hideButtonShown << c.startCountDown;
    }
}

TEST(GameControllerTick, TurnOffButtonsSwapsTheModeButtonsForTheCountdown) {
    MatchArena arena;
    arena.director->TurnOffButtons();
    EXPECT_FALSE(arena.director->hide_btn->activeSelf());
    EXPECT_FALSE(arena.director->seek_btn->activeSelf());
    EXPECT_TRUE(arena.director->count_down_text->gameObject().activeSelf());
}

// A knock-out stage with the player and two AIs close together, quota 2, one freeze to qualify.
struct KnockOutStage {
    explicit KnockOutStage(MatchArena& a) : arena(a) {
        // One row for each of the three stages. The first number is the score needed to qualify,
        // the last the quota that ends the stage.
        arena.director->stage = {{1, 1, 2}, {1, 1, 2}, {1, 1, 2}};
        player = &arena.addCharacter("player", {0, 0, 0}, true);
        arena.director->playerIceAttack = *player;
        first = &arena.addCharacter("ai1", {1, 0, 0}, false, 0);
        second = &arena.addCharacter("ai2", {10, 0, 0}, false, 0);
        arena.startPlay(State::KnockOut);
    }
    // The player freezes the first AI, the second AI freezes the player: two qualified.
    void fillQuota() {
        // This one freeze qualifies the player, and being frozen by the second AI right after does
        // not take that away.
        arena.burstAt(*player, first->transform().position());
        arena.burstAt(*second, player->transform().position());
    }
    MatchArena& arena;
    IceAttack* player = nullptr;
    IceAttack* first = nullptr;
    IceAttack* second = nullptr;
};

// At frame 35 the check of frame 30 is over, so the quota filled now has to wait until frame 60.
TEST(GameControllerKnockOut, AQuotaFilledBetweenChecksEndsTheStageOnTheNextThirtiethFrame) {
    MatchArena arena;
    KnockOutStage stage(arena);
    runToFrame(arena, 35);
    stage.fillQuota();
    ASSERT_EQ(arena.director->totalPlayersQualified, 2);
    ASSERT_TRUE(stage.player->isQualified);
    int64_t endedOn = -1;
    // The limit of 200 frames keeps a stage that fails to end from looping forever; endedOn then
    // stays -1 and the check below reports it.
    while (endedOn < 0 && arena.engine.time().frameCount() < 200) {
        // Read before running, because the count has already moved on to the next frame once
        // runFrames returns.
        const int64_t frame = arena.engine.time().frameCount();
        arena.runFrames(1);
        if (!arena.director->game_started) endedOn = frame;
    }
    EXPECT_EQ(endedOn, 60);
    EXPECT_TRUE(arena.director->level_completed);
    EXPECT_EQ(arena.director->stageNo, 1) << "the qualified player goes on to the next stage";
    EXPECT_TRUE(arena.director->fallingPlayers->gameObject().activeSelf());
    EXPECT_EQ(arena.director->totalPlayersQualifiedText->text(), "2");
    EXPECT_EQ(arena.director->total_ai_freezed->text(), "1");
    // Moving on to the next stage logs nothing; only a defeat or a final victory does.
    EXPECT_TRUE(arena.analyticsNames().empty());
}

// The quota is full, but play stops at frame 45, before the check of frame 60. Running to frame
// 100 passes the checks of frames 60 and 90, and neither may end the stage.
TEST(GameControllerKnockOut, AStageThatStoppedBeforeTheCheckIsNotDecided) {
    MatchArena arena;
    KnockOutStage stage(arena);
    runToFrame(arena, 35);
    stage.fillQuota();
    runToFrame(arena, 45);
    arena.director->game_started = false;
    runToFrame(arena, 100);
    EXPECT_FALSE(arena.director->level_completed);
    EXPECT_EQ(arena.director->stageNo, 0);
    EXPECT_FALSE(arena.director->fallingPlayers->gameObject().activeSelf());
}

// An unqualified player loses at any stage. A qualified one wins at the last stage, number 2, and
// moves on from 0 or 1.
TEST(GameControllerKnockOut, TheStageEndIsDefeatVictoryOrTheTransition) {
    enum class Outcome { Defeat, Victory, Transition };
    struct Case {
        bool playerQualified;
        int stageNo;
        Outcome outcome;
    };
    const Case cases[] = {
        {false, 0, Outcome::Defeat},    {false, 2, Outcome::Defeat},    {true, 2, Outcome::Victory},
        {true, 0, Outcome::Transition}, {true, 1, Outcome::Transition},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "qualified " << c.playerQualified << " stage " << c.stageNo);
        MatchArena arena;
        KnockOutStage stage(arena);
        // The result is set by hand instead of being played out, so each case depends only on
        // these fields. The quota of 2 is met in all of them.
        stage.player->isQualified = c.playerQualified;
        arena.director->stageNo = c.stageNo;
        arena.director->totalPlayersQualified = 2;
        // Appears at the end of the defeat event's name, s_7.
        arena.director->total_ai_freezed_num = 7;
        arena.runFrames(1);  // frame 0 is a check

        GameController& d = *arena.director;
        EXPECT_TRUE(d.level_completed);
        EXPECT_FALSE(d.game_started);
        // Kept for comparison after two more seconds, when any repeated decision would have
        // lengthened the list.
        const std::vector<std::string> logged = arena.analyticsNames();
        switch (c.outcome) {
            case Outcome::Defeat:
                EXPECT_EQ(logged, std::vector<std::string>{"defeat_in_multiplayer_s_7"});
                EXPECT_TRUE(d.IsInvoking("Defeat"));
                EXPECT_EQ(d.stageNo, c.stageNo);
                break;
            case Outcome::Victory:
                EXPECT_EQ(logged, std::vector<std::string>{"victory_in_multiplayer"});
                EXPECT_TRUE(d.IsInvoking("Victory"));
                EXPECT_EQ(d.stageNo, 2) << "no fourth stage";
                break;
            case Outcome::Transition:
                EXPECT_TRUE(logged.empty());
                EXPECT_EQ(d.stageNo, c.stageNo + 1);
                EXPECT_TRUE(d.fallingPlayers->gameObject().activeSelf());
                break;
        }
        EXPECT_EQ(d.fallingPlayers->gameObject().activeSelf(), c.outcome == Outcome::Transition);
        // Long enough for the delayed Defeat or Victory call to have run and for further
        // thirtieth-frame checks to pass.
        arena.runSeconds(2);
        EXPECT_FALSE(d.IsInvoking("Defeat") || d.IsInvoking("Victory"));
        EXPECT_EQ(arena.analyticsNames(), logged) << "decided once";
    }
}

TEST(GameControllerKnockOut, RequestsTargetSearchesAndLobbyStepsFromTheTick) {
    MatchArena arena;
    KnockOutStage stage(arena);
    runToFrame(arena, 1);
    EXPECT_TRUE(arena.director->findNearPlayer) << "no quota yet: the player's target is sought";

    arena.director->game_started = false;
    // The flag is a request that the tick clears as it takes it up, so finding it false one frame
    // later shows that the step was started.
    arena.director->populating = true;
    arena.runFrames(1);
    EXPECT_FALSE(arena.director->populating) << "a lobby step is started outside play too";
}

TEST(GameControllerHud, RefreshesTheKnockOutCountersOnEveryThirtiethFrame) {
    MatchArena arena;
    KnockOutStage stage(arena);
    // Frame 30 has just refreshed the labels, so the new values must wait. Frames 31 to 59 leave
    // "0" on screen and frame 60 shows "4" and "1".
    runToFrame(arena, 31);
    arena.director->total_ai_freezed_num = 4;
    // One below the quota of 2, so the stage goes on and only the counters are tested.
    arena.director->totalPlayersQualified = 1;
    runToFrame(arena, 60);
    EXPECT_EQ(arena.director->total_ai_freezed->text(), "0");
    EXPECT_EQ(arena.director->totalPlayersQualifiedText->text(), "0");
    arena.runFrames(1);
    EXPECT_EQ(arena.director->total_ai_freezed->text(), "4");
    EXPECT_EQ(arena.director->totalPlayersQualifiedText->text(), "1");
    // Looks at every recorded text change, so a label written between two refreshes fails even if
    // its final text is right.
    for (const auto& e : arena.engine.trace().eventsOfKind("text"))
        EXPECT_EQ(e["frame"].get<int64_t>() % 30, 0) << e.dump();
}

TEST(GameControllerHud, ColoursTheClassicTimerRedFromElevenSecondsDown) {
    struct Case {
        int left;
        Color colour;
    };
    for (const Case c :
         {Case{12, Color::white()}, Case{11, Color{1, 0, 0, 1}}, Case{0, Color{1, 0, 0, 1}}}) {
        MatchArena arena;
        // Raises the target far above the 3 freezes set below. With the usual target of 2 the
        // level would be won on this frame.
        arena.director->levels[0].no_of_AI = 50;
        arena.startPlay(State::Seek);
        arena.director->total_time_left = c.left;
        arena.director->total_ai_freezed_num = 3;
        // A single frame is enough, because the tick draws the label from total_time_left without
        // waiting for the next clock step.
        arena.runFrames(1);
        EXPECT_EQ(arena.director->timer_text->text(), std::to_string(c.left));
        EXPECT_EQ(arena.director->timer_text->color, c.colour) << c.left;
        EXPECT_EQ(arena.director->total_ai_freezed->text(), "3");
    }
}

// Level 1 needs two freezes. With one, the level is still open after 17 frames; the second is
// noticed on frame 17 itself, which is not a multiple of 30, so the knock-out interval does not
// apply here.
TEST(GameControllerClassic, AVictoryIsDecidedOnceOnTheFrameTheTargetIsReached) {
    MatchArena arena;
    GameController& d = *arena.director;
    ASSERT_EQ(d.current_level, 1);
    arena.startPlay(State::Seek);
    d.total_ai_freezed_num = 1;
    runToFrame(arena, 17);
    EXPECT_TRUE(d.game_started);
    d.total_ai_freezed_num = 2;
    arena.runFrames(1);
    EXPECT_FALSE(d.game_started);
    EXPECT_TRUE(d.level_completed);
    EXPECT_TRUE(d.newLevelComplete);
    EXPECT_EQ(arena.analyticsNames(), std::vector<std::string>{"victory_in_classic_lvl_1"});
    EXPECT_EQ(arena.engine.trace().eventsOfKind("analytics").at(0)["frame"], 17);

    // Neither staying at the target nor dropping below it and coming back reopens the level.
    d.game_started = true;
    arena.runFrames(10);
    d.total_ai_freezed_num = 0;
    arena.runFrames(10);
    d.total_ai_freezed_num = 2;
    arena.runFrames(10);
    EXPECT_EQ(count(arena.analyticsNames(), "victory_in_classic_lvl_1"), 1);

    // Victory is due 1 s after the win, and the three runs of 10 frames above have already used 30
    // frames of that.
    EXPECT_NEAR(arena.runUntil([&] { return !d.IsInvoking("Victory"); }, 3), 1 - 30 * kFrame,
                2 * kFrame);
}

// The target is zero, so zero freezes already meet it and no clock or hider is needed to end the
// level.
TEST(GameControllerClassic, ALevelWithoutHidersIsWonOnTheFirstFrameOfPlay) {
    MatchArena arena;
    arena.director->current_level = 3;
    arena.startPlay(State::Seek);
    arena.runFrames(1);
    EXPECT_EQ(arena.analyticsNames(), std::vector<std::string>{"victory_in_classic_lvl_3"});
    EXPECT_TRUE(arena.director->IsInvoking("Victory"));
}

TEST(GameControllerPause, FreezesDelayedCallsAndWaitsUntilResumed) {
    MatchArena arena;
    GameController& d = *arena.director;
    IceAttack& player = arena.addCharacter("player", {0, 0, 0}, true);
    IceAttack& ai = arena.addCharacter("ai", {10, 0, 0}, false, 0);
    d.current_level = 3;  // won at once: "Victory" is due 1 s later
    arena.startPlay(State::Seek);
    arena.runFrames(1);
    d.game_started = true;  // play on, so that the player's thaw gets scheduled
    arena.burstAt(ai, player.transform().position());
    arena.runFrames(1);
    ASSERT_TRUE(player.UnFreezed);

    d.OnClickPause();
    EXPECT_EQ(arena.engine.time().timeScale(), 0);
    // Longer than both pending delays, about 1 s for Victory and about 5 s for the thaw, so either
    // would have run if it ignored the time scale.
    arena.runSeconds(20);
    EXPECT_TRUE(d.IsInvoking("Victory"));
    EXPECT_TRUE(player.isFreezed);

    d.OnClickResume();
    EXPECT_EQ(arena.engine.time().timeScale(), 1);
    // Two frames of the second had passed before the pause, and the paused 20 s took nothing off
    // the rest.
    EXPECT_NEAR(arena.runUntil([&] { return !d.IsInvoking("Victory"); }, 3), 1 - 2 * kFrame,
                2 * kFrame);
    // Measured from the moment Victory ran, about 1 s into play, so 4 s more puts the thaw about 5
    // s after the freeze.
    EXPECT_NEAR(arena.runUntil([&] { return !player.isFreezed; }, 6), 4, 2 * kFrame);

    std::vector<float> scales;
    for (const auto& e : arena.engine.trace().eventsOfKind("timescale"))
        scales.push_back(e["value"].get<float>());
    // Each press changes the scale exactly once: 0 for the pause, then 1 for resuming.
    EXPECT_EQ(scales, (std::vector<float>{0, 1}));
}

TEST(GameControllerRoster, ClearingPickupTargetsSkipsCharactersThatAreGone) {
    MatchArena arena;
    GameObject& pickUp = arena.engine.CreateObject("pickup");
    IceAttack& player = arena.addCharacter("player", {0, 0, 0}, true);
    IceAttack& gone = arena.addCharacter("gone", {3, 0, 0}, false);
    IceAttack& ai = arena.addCharacter("ai", {6, 0, 0}, false);
    for (IceAttack* a : {&player, &gone, &ai}) a->icePickUp = pickUp;
    // Leaves a dead entry between two live ones; the roster keeps its size of 3. The reference
    // gone must not be used after this line, which is why only the other two are checked.
    arena.engine.DestroyImmediate(gone.gameObject());
    arena.director->RemoveIcePickUp();
    EXPECT_EQ(arena.director->iceAttacks.size(), 3u);
    EXPECT_FALSE(player.icePickUp);
    EXPECT_FALSE(ai.icePickUp);
}

TEST(GameControllerPause, ResumeReturnsToTheSlowMotionItInterrupted) {
    MatchArena arena;
    GameController& d = *arena.director;
    Time& time = arena.engine.time();
    time.setTimeScale(0.25f);  // the seeker's throw is in the air
    d.OnClickPause();
    d.OnClickPause();  // a second press must not remember the stopped clock
    EXPECT_EQ(time.timeScale(), 0);
    d.OnClickResume();
    EXPECT_EQ(time.timeScale(), 0.25f);

    time.setTimeScale(1);
    d.OnClickPause();
    d.OnClickResume();
    EXPECT_EQ(time.timeScale(), 1);
}

}  // namespace
}  // namespace icetag
