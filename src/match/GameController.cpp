#include "match/GameController.h"

#include <string>

#include "combat/IceAttack.h"
#include "match/FallingPlayers.h"
#include "meta/MenuManager.h"
#include "meta/StoredProgress.h"
#include "platform/core/ActiveSwitch.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "services/AnalyticsLog.h"

namespace icetag {
namespace {

constexpr int kHudRefreshFrames = 30;
constexpr Color kTimerRed{1, 0, 0, 1};
// At this many seconds left and below the classic timer turns red.
constexpr int kTimerRedFrom = 11;

void setText(const Ref<Text>& label, int value) {
    if (label) label->setText(std::to_string(value));
}

}  // namespace

const OperationTable& GameController::operations() const {
    static const OperationTable table = [] {
        OperationTable t;
        t.add("OnClickSelectedMode", &GameController::OnClickSelectedMode)
            .add("TurnOffButtons", &GameController::TurnOffButtons)
            .add("OnClickPause", &GameController::OnClickPause)
            .add("OnClickResume", &GameController::OnClickResume)
            .add("ShowInterstitial", &GameController::ShowInterstitial)
            .add("OnClickSeek", &GameController::OnClickSeek)
            .add("StageSelect", &GameController::StageSelect)
            .add("SpawnLevel", &GameController::SpawnLevel)
            .add("OnClickHide", &GameController::OnClickHide)
            .add("MatchMaking", &GameController::MatchMaking)
            .add("SpawnIceCollectable", &GameController::SpawnIceCollectable)
            .add("AddIcePickUp", &GameController::AddIcePickUp)
            .add("RemoveIcePickUp", &GameController::RemoveIcePickUp)
            .add("Victory", &GameController::Victory)
            .add("Defeat", &GameController::Defeat)
            .add("OnLevelComplete", &GameController::OnLevelComplete)
            .add("OnClickRestartOrDefeat", &GameController::OnClickRestartOrDefeat)
            .add("OnClickRestartAfterGame", &GameController::OnClickRestartAfterGame)
            .add("OnClickRestart", &GameController::OnClickRestart)
            .add("OnClickHome", &GameController::OnClickHome)
            .add("OnClickBack", &GameController::OnClickBack);
        return t;
    }();
    return table;
}

void GameController::Awake() {
    Singleton<GameController>::TryRegister(*this);
    Singleton<MatchDirector>::TryRegister(*this);
    if (mainCanvas) menuManager = mainCanvas->GetComponent<MenuManager>();
    engine().debugLog().setEnabled(false);
    if (count_down_text) count_down_text->gameObject().SetActive(false);
    count_down_num = 3;
    // A stored level past the table plays the last level.
    const StoredProgress progress(engine());
    current_level = max_levels > 0 ? progress.read(StoredKeys::Levels, max_levels)
                                   : progress.read(StoredKeys::Levels);
    if (stageScroll) initialScrollPos = stageScroll->horizontalNormalizedPosition;
}

void GameController::Update() {
    const bool modeButtonsGone = !hide_btn || !hide_btn->activeSelf();
    if (!count_down_started && modeButtonsGone && startCountDown) {
        count_down_started = true;
        StartRoutine(CountDown());
    }
    if (game_state == GameState::KnockOut) knockOutTick();
    if (game_state == GameState::Seek && game_started) classicTick();
}

void GameController::knockOutTick() {
    if (game_started && engine().time().frameCount() % kHudRefreshFrames == 0) {
        setText(total_ai_freezed, total_ai_freezed_num);
        setText(totalPlayersQualifiedText, totalPlayersQualified);
        const bool quotaFilled = stageNo >= 0 && static_cast<size_t>(stageNo) < stage.size() &&
                                 totalPlayersQualified >= stage[stageNo].totalPlayersWhoCanQualify;
        if (quotaFilled) {
            endKnockOutStage();
        } else if (!findNearPlayer) {
            findNearPlayer = true;
            StartRoutine(FindNearestPlayer());
        }
    }
    if (populating) {
        populating = false;
        StartRoutine(Population());
    }
}

void GameController::endKnockOutStage() {
    level_completed = true;
    game_started = false;
    const bool playerQualified = playerIceAttack && playerIceAttack->isQualified;
    // The run ends unless a transition follows: the stage's count has no place on the results.
    if (!playerQualified || stageNo > 1)
        if (totalPlayersQualifiedText)
            if (GameObject* panel = totalPlayersQualifiedText->gameObject().parent())
                panel->SetActive(false);
    if (!playerQualified) {
        LogAnalyticsEvent(engine(),
                          "defeat_in_multiplayer_s_" + std::to_string(total_ai_freezed_num));
        Invoke("Defeat", 0);
    } else if (stageNo > 1) {
        LogAnalyticsEvent(engine(), "victory_in_multiplayer");
        Invoke("Victory", 0);
    } else {
        stageNo += 1;
        if (fallingPlayers) fallingPlayers->gameObject().SetActive(true);
        StartRoutine(FallPlayers());
    }
}

void GameController::classicTick() {
    if (engine().time().frameCount() % kHudRefreshFrames == 0) {
        setText(total_ai_freezed, total_ai_freezed_num);
        showTimeLeft();
    }
    // The clock: one step a second while play runs.
    if (!time_sec) {
        time_sec = true;
        StartRoutine(TimeSec());
    }
    // A level number outside the table has no target to reach, so it is never won.
    const Level* level = currentLevel();
    if (!level) return;
    if (total_ai_freezed_num >= level->no_of_AI && !newLevelComplete) {
        newLevelComplete = true;
        level_completed = true;
        game_started = false;
        LogAnalyticsEvent(engine(), "victory_in_classic_lvl_" + std::to_string(current_level));
        Invoke("Victory", 1);
    }
}

void GameController::showTimeLeft() {
    setText(timer_text, total_time_left);
    if (timer_text)
        timer_text->color = total_time_left > kTimerRedFrom ? Color::white() : kTimerRed;
}

const GameController::Level* GameController::currentLevel() const {
    if (current_level < 1 || static_cast<size_t>(current_level) > levels.size()) return nullptr;
    return &levels[static_cast<size_t>(current_level - 1)];
}

void GameController::OnClickSelectedMode() {}

void GameController::TurnOffButtons() {
    setActive(hide_btn, false);
    setActive(seek_btn, false);
    if (count_down_text) count_down_text->gameObject().SetActive(true);
}

void GameController::OnClickPause() { engine().time().setTimeScale(0); }

void GameController::OnClickResume() { engine().time().setTimeScale(1); }

// The match flow requests no advertisement between stages.
void GameController::ShowInterstitial() {}

}  // namespace icetag
