#include "match/GameController.h"

#include "combat/IceAttack.h"
#include "meta/MenuManager.h"
#include "meta/StoredProgress.h"
#include "platform/core/ActiveSwitch.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "services/AdsManager.h"

namespace icetag {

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
            .add("OnClickSkipStage", &GameController::OnClickSkipStage)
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
    // A stored level past the table plays the last level; once that is won, the encore.
    current_level = StoredProgress(engine()).classicLevel(max_levels);
    if (stageScroll) initialScrollPos = stageScroll->horizontalNormalizedPosition;
}

void GameController::Update() {
    // Each countdown step is a run of its own, started here once the last one has ended.
    const bool modeButtonsGone = !hide_btn || !hide_btn->activeSelf();
    if (!count_down_started && modeButtonsGone && startCountDown) {
        count_down_started = true;
        StartRoutine(CountDown());
    }
    if (game_state == GameState::KnockOut) {
        if (game_started) stages_.Tick();
        if (game_started && hud_.refreshDue()) {
            hud_.showKnockOutCounters();
            stages_.CheckStageEnd();
        }
        lobby_.Tick();
    }
    if (game_state == GameState::Seek && game_started) {
        if (hud_.refreshDue()) hud_.showClassicCounters();
        classic_.Tick();
    }
}

// What the characters and the arena report.
void GameController::JoinRoster(IceAttack& attack) { iceAttacks.emplace_back(&attack); }
void GameController::HiderFrozen() { total_ai_freezed_num += 1; }
void GameController::HiderRescued() { total_ai_freezed_num -= 1; }
void GameController::PlayerScored(int score) { total_ai_freezed_num = score; }
void GameController::CharacterQualified() { totalPlayersQualified += 1; }

Ref<GameObject> GameController::PlaceNewIcePickUp() {
    return newIcePickUp = pickups_.PlaceIcePickUp();
}

Ref<GameObject> GameController::PlaceNewIcePickUp2() {
    return newIcePickUp2 = pickups_.PlaceIcePickUp();
}

// Small operations.
void GameController::OnClickSelectedMode() {}

void GameController::TurnOffButtons() {
    // Hiding this button also opens the gate in Update that holds back the countdown.
    setActive(hide_btn, false);
    setActive(seek_btn, false);
    if (count_down_text) count_down_text->gameObject().SetActive(true);
}

void GameController::OnClickPause() {
    Time& time = engine().time();
    // A second press while paused must not store the stopped clock.
    if (time.timeScale() > 0) timeScaleBeforePause_ = time.timeScale();
    time.setTimeScale(0);
}

void GameController::OnClickResume() {
    engine().time().setTimeScale(timeScaleBeforePause_);
    timeScaleBeforePause_ = 1;
}
// Between two knock-out stages: a break for the ad service only if its settings say so.
void GameController::ShowInterstitial() {
    if (AdsManager* ads = AdsManager::instance()) ads->StageBreak();
}

// Classic flow.
void GameController::OnClickSeek() { classic_.OnClickSeek(); }
Routine GameController::LoadingClassicStage() { return classic_.LoadingClassicStage(); }
void GameController::StageSelect(int stageNo) { classic_.StageSelect(stageNo); }
void GameController::SpawnLevel(int index) { classic_.SpawnLevel(index); }
Routine GameController::LoadClassic() { return classic_.LoadClassic(); }
Routine GameController::CountDown() { return classic_.CountDown(); }
Routine GameController::TimeSec() { return classic_.TimeSec(); }

// The mode is read when the routine starts, not when it is made.
Routine GameController::SpawnEnemies() {
    if (game_state == GameState::KnockOut)
        co_await stages_.SpawnCharacters();
    else
        co_await classic_.SpawnHiders();
}

// Knock-out flow.
void GameController::OnClickHide() { lobby_.OnClickHide(); }
void GameController::MatchMaking() { lobby_.MatchMaking(); }
Routine GameController::Population() { return lobby_.Population(); }
Routine GameController::LoadingStageCanvas() { return stages_.LoadingStageCanvas(); }
Routine GameController::FindNearestPlayer() { return stages_.FindNearestPlayer(); }
Routine GameController::FallPlayers() { return stages_.FallPlayers(); }
void GameController::OnClickSkipStage() { stages_.SkipStage(); }

// Ice pickups.
void GameController::SpawnIceCollectable() { pickups_.SpawnIceCollectable(); }
void GameController::AddIcePickUp() { pickups_.AddIcePickUp(); }
void GameController::RemoveIcePickUp() { pickups_.RemoveIcePickUp(); }
void GameController::ParentToArena(const Ref<GameObject>& pickUp) {
    pickups_.ParentToArena(pickUp);
}

// Match end and navigation.
void GameController::Victory() { end_.Victory(); }
void GameController::Defeat() { end_.Defeat(); }
Routine GameController::ShowVictoryAd() { return end_.ShowVictoryAd(); }
Routine GameController::ShowDefeatAd() { return end_.ShowDefeatAd(); }
void GameController::OnLevelComplete() { end_.OnLevelComplete(); }
void GameController::OnClickRestartOrDefeat() { end_.OnClickRestartOrDefeat(); }
void GameController::OnClickRestartAfterGame() { end_.OnClickRestartAfterGame(); }
void GameController::OnClickRestart() { end_.OnClickRestart(); }
void GameController::OnClickHome() { end_.OnClickHome(); }
void GameController::OnClickBack() { end_.OnClickBack(); }

}  // namespace icetag
