#include "match/MatchEnd.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "combat/EnemyManager.h"
#include "combat/IceAttack.h"
#include "match/GameController.h"
#include "match/KnockOutLobby.h"
#include "meta/MenuManager.h"
#include "meta/SoundManager.h"
#include "meta/StoredProgress.h"
#include "platform/anim/Animator.h"
#include "platform/core/ActiveSwitch.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/OffscreenIndicatorTarget.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "player/PlayerManager.h"
#include "player/PlayerMovement.h"
#include "rules/CurrentArena.h"
#include "services/AdsManager.h"

namespace icetag {
namespace {

using GameState = MatchState::GameState;

constexpr int kMainScene = 1;
constexpr int kClassicVictoryCoins = 500;
constexpr int kKnockOutVictoryCoins = 2000;
constexpr int kRestartIceBalls = 3;
constexpr double kFirstButtonDelay = 2;
constexpr double kButtonRowDelay = 2.5;

void setBodyKinematic(GameObject& character, bool kinematic) {
    if (auto* body = character.getComponent<Rigidbody>()) body->setIsKinematic(kinematic);
}

// The results sound, with the music stopped under it.
void playResultSound(int clip) {
    if (SoundManager* sound = SoundManager::instance()) {
        sound->PlayAudio(clip);
        if (sound->bgm_audio) sound->bgm_audio->setEnabled(false);
    }
}

}  // namespace

// A finished match counts towards the next interstitial; leaving its results is a break.
void MatchEnd::resultsUp() {
    if (std::exchange(resultsShown_, true)) return;
    if (AdsManager* ads = AdsManager::instance()) ads->MatchFinished();
}

void MatchEnd::resultsLeft() {
    if (!std::exchange(resultsShown_, false)) return;
    if (AdsManager* ads = AdsManager::instance()) ads->ResultsLeft();
}

void MatchEnd::Victory() {
    director_.level_completed = true;
    if (director_.menuManager) director_.menuManager->HideResultsButtons();
    playResultSound(SoundManager::Sfx::Victory);
    director_.StartRoutine(ShowVictoryAd());
}

void MatchEnd::Defeat() {
    director_.level_completed = true;
    if (director_.menuManager) director_.menuManager->HideResultsButtons();
    playResultSound(SoundManager::Sfx::Defeat);
    director_.StartRoutine(ShowDefeatAd());
}

Routine MatchEnd::ShowVictoryAd() {
    resultsUp();
    if (director_.worldCanvas) director_.worldCanvas->setEnabled(true);
    director_.hasWon = true;
    StoredProgress progress(director_.engine());
    {
        // The payout, the level it opens and the win's unlock are one change: a game killed
        // on the results screen (or left by HOME) has all of it stored, or none of it.
        StoredTransaction won = progress.together();
        progress.addCoins(director_.game_state == GameState::KnockOut ? kKnockOutVictoryCoins
                                                                      : kClassicVictoryCoins);
        if (director_.game_state == GameState::Seek) {
            beginFirstRunCustomization();
            // The level in play stays on the results; NEXT moves on to the stored one.
            progress.raiseLevel(director_.current_level, director_.max_levels);
        }
        stageResultsPlayer(director_.victory_controller, true);
        stageResultsView(false);
        if (director_.menuManager) director_.menuManager->ShowResults(true);
    }
    describeKnockOutRun(true);
    co_await WaitSeconds{kFirstButtonDelay};
    // While the first-run customization step is pending, the player is sent home to the shop
    // instead of on to the next level.
    const bool customizationPending = progress.read(StoredKeys::Customization) == 1;
    if (director_.menuManager) director_.menuManager->OfferPlayAgain(!customizationPending);
    co_await WaitSeconds{kButtonRowDelay};
    if (director_.menuManager) director_.menuManager->ShowResultsButtons();
}

Routine MatchEnd::ShowDefeatAd() {
    resultsUp();
    if (director_.worldCanvas) director_.worldCanvas->setEnabled(true);
    director_.hasWon = false;
    stageResultsPlayer(director_.defeat_controller, false);
    stageResultsView(true);
    if (director_.menuManager) director_.menuManager->ShowResults(false);
    describeKnockOutRun(false);
    // "TAP TO CONTINUE": a tap brings the buttons in at once; once they show, they are the
    // way on and the hint goes.
    resultsTapped_ = false;
    co_await waitUnlessTapped(kFirstButtonDelay);
    if (director_.menuManager) director_.menuManager->OfferPlayAgain(true);
    co_await waitUnlessTapped(kButtonRowDelay);
    setActive(director_.tap_to_continue, false);
    if (director_.menuManager) director_.menuManager->ShowResultsButtons();
}

Routine MatchEnd::waitUnlessTapped(double seconds) {
    for (double left = seconds; left > 0 && !resultsTapped_;) {
        co_await NextFrame{};
        left -= director_.engine().time().deltaTime();
        resultsTapped_ = tappedToContinue();
    }
}

bool MatchEnd::tappedToContinue() const {
    const Input& input = director_.engine().input();
    for (int i = 0; i < input.touchCount(); ++i)
        if (input.GetTouch(i).phase == TouchPhase::Began) return true;
    return input.GetMouseButtonDown(0) || input.GetKeyDown("Space") ||
           input.GetKeyDown(Input::kPadSouth);
}

void MatchEnd::stageResultsPlayer(const MatchState::Controller& controller, bool withConfetti) {
    if (const Ref<PlayerManager>& pm = director_.pm) {
        pm->transform().setEulerAngles({0, 0, 0});
        pm->transform().setPosition(director_.vic_pos);
        pm->Thaw();
    }
    if (withConfetti) setActive(director_.confetii, true);
    if (PlayerMovement* movement = PlayerMovement::instance())
        if (movement->_animator) {
            movement->_animator->runtimeAnimatorController = controller;
            movement->_animator->setEnabled(true);
        }
}

void MatchEnd::stageResultsView(bool defeat) {
    setActive(director_.victory_virtual_cam, true);
    setActive(director_.freeze_text_parent, false);
    setActive(director_.ice_attack_btn, false);
    setObjectActive(director_.timer_text, false);
    setObjectActive(director_.level_no, false);
    showTimeTaken();
    // The match is over: nothing is left to pause, and a paused results screen would carry
    // a stopped clock into the next match or the reloaded menu.
    setActive(director_.pause_icon, false);
    if (defeat) setActive(director_.tap_to_continue, true);
    hideMatchMarkers();
    if (director_.mainCam) director_.mainCam->setEnabled(false);
    setActive(director_.menuCam, true);
    if (director_.pm) setBodyKinematic(director_.pm->gameObject(), true);
}

// The results camera looks at the podium: the markers of the match's characters would point
// off it, over the results panel. Fresh characters switch their own on again.
void MatchEnd::hideMatchMarkers() {
    auto hide = [](const EnemyManager* em) {
        if (em && em->indicatorUI) em->indicatorUI->setEnabled(false);
    };
    for (const Ref<GameObject>& hider : director_.seekEnemies)
        if (hider) hide(hider->getComponent<EnemyManager>());
    for (const Ref<IceAttack>& entry : director_.iceAttacks)
        if (entry) hide(entry->em.get());
}

std::string MatchEnd::KnockOutLossText(int stageNo, int freezes, int needed, int quota) {
    return "Stage " + std::to_string(stageNo + 1) + ": " + std::to_string(freezes) + " / " +
           std::to_string(needed) + " freezes \u2014 top " + std::to_string(quota) + " go through";
}

std::string MatchEnd::KnockOutWinText(int stages) {
    return "All " + std::to_string(stages) + " stages passed";
}

void MatchEnd::describeKnockOutRun(bool victory) {
    const bool knockOut = director_.game_state == GameState::KnockOut;
    setObjectActive(director_.knockOutSummaryText, knockOut && !victory);
    if (!knockOut) return;
    if (victory) {
        if (director_.resultsTitleText) director_.resultsTitleText->setText("CHAMPION!");
        // The line the classic results give the time on.
        if (const Ref<Text>& line = director_.timeTakenText) {
            line->setText(KnockOutWinText(director_.stageNo + 1));
            line->gameObject().SetActive(true);
        }
        return;
    }
    const int stageNo = director_.stageNo;
    if (!director_.knockOutSummaryText || stageNo < 0 ||
        static_cast<size_t>(stageNo) >= director_.stage.size())
        return;
    const MatchState::Stage& stage = director_.stage[static_cast<size_t>(stageNo)];
    const IceAttack* player = director_.playerIceAttack.get();
    director_.knockOutSummaryText->setText(KnockOutLossText(
        stageNo, player ? player->myScore : 0, static_cast<int>(std::ceil(stage.scoreToAchive)),
        stage.totalPlayersWhoCanQualify));
}

void MatchEnd::showTimeTaken() {
    const Ref<Text>& label = director_.timeTakenText;
    if (!label) return;
    const MatchState::Level* level =
        director_.game_state == GameState::Seek ? director_.currentLevel() : nullptr;
    label->gameObject().SetActive(level != nullptr);
    if (!level) return;
    const int seconds = std::max(0, ClassicClockHere(*level) - director_.total_time_left);
    char text[32];
    std::snprintf(text, sizeof text, "TIME %d:%02d", seconds / 60, seconds % 60);
    label->setText(text);
}

void MatchEnd::beginFirstRunCustomization() {
    // The first classic victory of a player who has not been through the first-run steps
    // starts the customization step; the shop ends it when the player equips an item. The
    // classic tutorial comes before that victory, so it does not count.
    StoredProgress progress(director_.engine());
    if (progress.has(StoredKeys::Customization)) return;
    progress.write(StoredKeys::Customization, 1);
}

void MatchEnd::OnLevelComplete() {
    StoredProgress progress(director_.engine());
    if (progress.read(StoredKeys::Customization) != 1) return;
    director_.current_level = progress.raiseLevel(director_.current_level, director_.max_levels);
    progress.write(StoredKeys::ClassicTutPlayed, 1);
    // A delayed call never comes while time stands still.
    director_.engine().time().setTimeScale(1);
    director_.Invoke("OnClickHome", 0);
}

void MatchEnd::OnClickRestartOrDefeat() {
    if (director_.worldCanvas) director_.worldCanvas->setEnabled(false);
    if (director_.menuManager) director_.menuManager->HidePlayerAndConfetti();
    director_.startCountDown = false;
    director_.time_sec = false;
}

void MatchEnd::OnClickRestartAfterGame() {
    Engine& engine = director_.engine();
    engine.time().setTimeScale(1);
    if (SoundManager* sound = SoundManager::instance())
        if (sound->bgm_audio) sound->bgm_audio->setEnabled(true);
    setActive(director_.victory_virtual_cam, false);
    setActive(director_.defeatVicPanel, false);
    if (director_.menuManager) director_.menuManager->ResetValues();

    director_.game_started = false;
    setObjectActive(director_.count_down_text, false);
    director_.count_down_started = false;
    director_.count_down_num = 3;

    if (director_.game_state == GameState::KnockOut) {
        director_.stageNo = 0;
        director_.totalPlayers = 0;
        director_.spawnLevelIndex = 0;
        const std::vector<Ref<IceAttack>> roster = director_.iceAttacks;
        for (const Ref<IceAttack>& entry : roster) {
            if (!entry) continue;
            if (entry->isPlayer)
                entry->ResetForNewRun(kRestartIceBalls);
            else
                engine.Destroy(entry->gameObject());
        }
        director_.iceAttacks.clear();
        setObjectActive(director_.timer_text, false);
        setObjectActive(director_.populatingText, true);
        setObjectActive(director_.count_down_text, false);
        if (director_.populatingText)
            director_.populatingText->setText(KnockOutLobby::LobbyText(1, director_.lobbySize));
        director_.MatchMaking();
    } else {
        for (const Ref<GameObject>& hider : director_.seekEnemies)
            if (hider) engine.Destroy(*hider);
        director_.seekEnemies.clear();
        // Only a won level leads on; after a defeat the same level is played again.
        if (director_.hasWon)
            director_.current_level =
                StoredProgress(engine).raiseLevel(director_.current_level, director_.max_levels);
        director_.StartRoutine(director_.LoadingClassicStage());
    }

    if (director_.menuManager) director_.menuManager->SwitchOffForMatch();
    setActive(director_.confetii, false);
    closeResultsScreen();
    resultsLeft();
}

void MatchEnd::closeResultsScreen() {
    // What the results staging opened; left up, its buttons would restart a match in play.
    setActive(director_.tap_to_continue, false);
    if (director_.menuManager) director_.menuManager->HideResultsScreen();
}

void MatchEnd::OnClickRestart() {
    director_.engine().time().setTimeScale(1);
    director_.engine().LoadSceneAsync(kMainScene);
}

void MatchEnd::OnClickHome() {
    resultsLeft();
    director_.engine().LoadSceneAsync(kMainScene);
}

void MatchEnd::OnClickBack() {
    director_.engine().time().setTimeScale(1);
    if (director_.loadingStageCanvas) director_.loadingStageCanvas->setEnabled(false);
    if (director_.menuManager) director_.menuManager->ReturnToModeChoice();
}

}  // namespace icetag
