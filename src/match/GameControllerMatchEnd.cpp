// Match end and navigation: the results of a victory or a defeat, the restarts and the ways
// home and back.
#include <algorithm>
#include <cstdio>
#include <string>

#include "combat/EnemyManager.h"
#include "combat/IceAttack.h"
#include "match/GameController.h"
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

namespace icetag {
namespace {

constexpr int kMainScene = 1;
constexpr int kClassicVictoryCoins = 500;
constexpr int kKnockOutVictoryCoins = 2000;
constexpr int kRestartIceBalls = 3;
constexpr double kFirstButtonDelay = 2;
constexpr double kButtonRowDelay = 2.5;

void setBodyKinematic(GameObject& character, bool kinematic) {
    if (auto* body = character.getComponent<Rigidbody>()) body->setIsKinematic(kinematic);
}

}  // namespace

void GameController::Victory() {
    level_completed = true;
    if (menuManager) menuManager->HideResultsButtons();
    if (SoundManager* sound = SoundManager::instance()) {
        sound->PlayAudio(SoundManager::Sfx::Victory);
        if (sound->bgm_audio) sound->bgm_audio->setEnabled(false);
    }
    StartRoutine(ShowVictoryAd());
}

void GameController::Defeat() {
    level_completed = true;
    if (menuManager) menuManager->HideResultsButtons();
    if (SoundManager* sound = SoundManager::instance()) {
        sound->PlayAudio(SoundManager::Sfx::Defeat);
        if (sound->bgm_audio) sound->bgm_audio->setEnabled(false);
    }
    StartRoutine(ShowDefeatAd());
}

Routine GameController::ShowVictoryAd() {
    if (worldCanvas) worldCanvas->setEnabled(true);
    hasWon = true;
    StoredProgress progress(engine());
    progress.addCoins(game_state == GameState::KnockOut ? kKnockOutVictoryCoins
                                                        : kClassicVictoryCoins);
    if (game_state == GameState::Seek) beginFirstRunCustomization();
    stageResultsPlayer(victory_controller, true);
    stageResultsView(false);
    if (menuManager) menuManager->ShowResults(true);
    co_await WaitSeconds{kFirstButtonDelay};
    // While the first-run customization step is pending, the player is sent home to the shop
    // instead of on to the next level.
    const bool customizationPending = progress.read(StoredKeys::Customization) == 1;
    if (menuManager) menuManager->OfferPlayAgain(!customizationPending);
    co_await WaitSeconds{kButtonRowDelay};
    if (menuManager) menuManager->ShowResultsButtons();
}

Routine GameController::ShowDefeatAd() {
    if (worldCanvas) worldCanvas->setEnabled(true);
    hasWon = false;
    stageResultsPlayer(defeat_controller, false);
    stageResultsView(true);
    if (menuManager) menuManager->ShowResults(false);
    // "TAP TO CONTINUE": a tap brings the buttons in at once; once they show, they are the
    // way on and the hint goes.
    resultsTapped_ = false;
    co_await waitUnlessTapped(kFirstButtonDelay);
    if (menuManager) menuManager->OfferPlayAgain(true);
    co_await waitUnlessTapped(kButtonRowDelay);
    setActive(tap_to_continue, false);
    if (menuManager) menuManager->ShowResultsButtons();
}

Routine GameController::waitUnlessTapped(double seconds) {
    for (double left = seconds; left > 0 && !resultsTapped_;) {
        co_await NextFrame{};
        left -= engine().time().deltaTime();
        resultsTapped_ = tappedToContinue();
    }
}

bool GameController::tappedToContinue() const {
    const Input& input = engine().input();
    for (int i = 0; i < input.touchCount(); ++i)
        if (input.GetTouch(i).phase == TouchPhase::Began) return true;
    return input.GetMouseButtonDown(0) || input.GetKeyDown("Space") ||
           input.GetKeyDown(Input::kPadSouth);
}

void GameController::stageResultsPlayer(const Controller& controller, bool withConfetti) {
    if (pm) {
        pm->transform().setEulerAngles({0, 0, 0});
        pm->transform().setPosition(vic_pos);
        pm->is_freezed = false;
        setActive(pm->ice_box, false);
    }
    if (withConfetti) setActive(confetii, true);
    if (PlayerMovement* movement = PlayerMovement::instance())
        if (movement->_animator) {
            movement->_animator->runtimeAnimatorController = controller;
            movement->_animator->setEnabled(true);
        }
}

void GameController::stageResultsView(bool defeat) {
    setActive(victory_virtual_cam, true);
    setActive(freeze_text_parent, false);
    setActive(ice_attack_btn, false);
    setObjectActive(timer_text, false);
    setObjectActive(level_no, false);
    showTimeTaken();
    // The match is over: nothing is left to pause, and a paused results screen would carry
    // a stopped clock into the next match or the reloaded menu.
    setActive(pause_icon, false);
    if (defeat) setActive(tap_to_continue, true);
    hideMatchMarkers();
    if (mainCam) mainCam->setEnabled(false);
    setActive(menuCam, true);
    if (pm) setBodyKinematic(pm->gameObject(), true);
}

// The results camera looks at the podium: the markers of the match's characters would point
// off it, over the results panel. Fresh characters switch their own on again.
void GameController::hideMatchMarkers() {
    auto hide = [](const EnemyManager* em) {
        if (em && em->indicatorUI) em->indicatorUI->setEnabled(false);
    };
    for (const Ref<GameObject>& hider : seekEnemies)
        if (hider) hide(hider->getComponent<EnemyManager>());
    for (const Ref<IceAttack>& entry : iceAttacks)
        if (entry) hide(entry->em.get());
}

void GameController::showTimeTaken() {
    if (!timeTakenText) return;
    const Level* level = game_state == GameState::Seek ? currentLevel() : nullptr;
    timeTakenText->gameObject().SetActive(level != nullptr);
    if (!level) return;
    const int seconds = std::max(0, level->time_limit - total_time_left);
    char text[32];
    std::snprintf(text, sizeof text, "TIME %d:%02d", seconds / 60, seconds % 60);
    timeTakenText->setText(text);
}

void GameController::beginFirstRunCustomization() {
    // The first classic victory of a player who has not been through the first-run steps
    // starts the customization step; the shop ends it when the player equips an item. The
    // classic tutorial comes before that victory, so it does not count.
    StoredProgress progress(engine());
    if (progress.has(StoredKeys::Customization)) return;
    progress.write(StoredKeys::Customization, 1);
}

void GameController::OnLevelComplete() {
    StoredProgress progress(engine());
    if (progress.read(StoredKeys::Customization) != 1) return;
    current_level = progress.raiseLevel(current_level, max_levels);
    progress.write(StoredKeys::ClassicTutPlayed, 1);
    // A delayed call never comes while time stands still.
    engine().time().setTimeScale(1);
    Invoke("OnClickHome", 0);
}

void GameController::OnClickRestartOrDefeat() {
    if (worldCanvas) worldCanvas->setEnabled(false);
    if (menuManager) menuManager->HidePlayerAndConfetti();
    startCountDown = false;
    time_sec = false;
}

void GameController::OnClickRestartAfterGame() {
    engine().time().setTimeScale(1);
    if (SoundManager* sound = SoundManager::instance())
        if (sound->bgm_audio) sound->bgm_audio->setEnabled(true);
    setActive(victory_virtual_cam, false);
    setActive(defeatVicPanel, false);
    if (menuManager) menuManager->ResetValues();

    game_started = false;
    setObjectActive(count_down_text, false);
    count_down_started = false;
    count_down_num = 3;

    if (game_state == GameState::KnockOut) {
        stageNo = 0;
        totalPlayers = 0;
        spawnLevelIndex = 0;
        const std::vector<Ref<IceAttack>> roster = iceAttacks;
        for (const Ref<IceAttack>& entry : roster) {
            if (!entry) continue;
            if (entry->isPlayer)
                resetPlayerForNewRun(*entry);
            else
                engine().Destroy(entry->gameObject());
        }
        iceAttacks.clear();
        setObjectActive(timer_text, false);
        setObjectActive(populatingText, true);
        setObjectActive(count_down_text, false);
        if (populatingText) populatingText->setText(LobbyText(1));
        MatchMaking();
    } else {
        for (const Ref<GameObject>& hider : seekEnemies)
            if (hider) engine().Destroy(*hider);
        seekEnemies.clear();
        // Only a won level leads on; after a defeat the same level is played again.
        if (hasWon) current_level = StoredProgress(engine()).raiseLevel(current_level, max_levels);
        StartRoutine(LoadingClassicStage());
    }

    if (menuManager) menuManager->SwitchOffForMatch();
    setActive(confetii, false);
    closeResultsScreen();
}

void GameController::closeResultsScreen() {
    // What the results staging opened; left up, its buttons would restart a match in play.
    setActive(tap_to_continue, false);
    if (menuManager) menuManager->HideResultsScreen();
}

void GameController::resetPlayerForNewRun(IceAttack& player) {
    player.myScore = 0;
    player.isFreezed = false;
    setActive(player.iceBox, false);
    if (player.rb) player.rb->setIsKinematic(true);
    player.iceBallsLeft = kRestartIceBalls;
    if (player.totalBallsLeftText)
        player.totalBallsLeftText->setText(std::to_string(kRestartIceBalls));
    if (player.animator) player.animator->setEnabled(true);
    if (player.pm) player.pm->setEnabled(true);
    player.stageCompleted = false;
}

void GameController::OnClickRestart() {
    engine().time().setTimeScale(1);
    engine().LoadSceneAsync(kMainScene);
}

void GameController::OnClickHome() { engine().LoadSceneAsync(kMainScene); }

void GameController::OnClickBack() {
    engine().time().setTimeScale(1);
    if (loadingStageCanvas) loadingStageCanvas->setEnabled(false);
    if (menuManager) menuManager->ReturnToModeChoice();
}

}  // namespace icetag
