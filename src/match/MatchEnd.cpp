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
    const bool classic = director_.game_state == GameState::Seek;
    const int coins = classic ? kClassicVictoryCoins : kKnockOutVictoryCoins;
    StoredProgress progress(director_.engine());
    {
        // The payout, the level it opens and the win's unlock are one change: a game killed
        // on the results screen (or left by HOME) has all of it stored, or none of it.
        StoredTransaction won = progress.together();
        progress.addCoins(coins);
        if (classic) {
            beginFirstRunCustomization();
            // The level in play stays on the results; NEXT moves on to the stored one.
            progress.raiseLevel(director_.current_level, director_.max_levels);
        }
        stageResultsPlayer(director_.victory_controller, true);
        stageResultsView(false);
        if (director_.menuManager) director_.menuManager->ShowResults(true);
    }
    describeResult(true, coins);
    co_await WaitSeconds{kFirstButtonDelay};
    // The first-run customization step points at HOME, where the shop is, but never takes
    // the ways on away.
    const bool shopFirst = classic && progress.read(StoredKeys::Customization) == 1;
    if (director_.menuManager) director_.menuManager->OfferWaysOn({classic, true, shopFirst});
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
    describeResult(false, 0);
    // "TAP TO CONTINUE": a tap brings the buttons in at once; once they show, they are the
    // way on and the hint goes.
    resultsTapped_ = false;
    co_await waitUnlessTapped(kFirstButtonDelay);
    if (director_.menuManager)
        director_.menuManager->OfferWaysOn({director_.game_state == GameState::Seek, false, false});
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
    // The gold step and the crown are a winner's.
    setActive(director_.winnerStep, withConfetti);
    setActive(director_.plainStep, !withConfetti);
    if (!withConfetti)
        if (PlayerManager* player = PlayerManager::instance()) setActive(player->crown, false);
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

std::string MatchEnd::KnockOutLossText(int quota) {
    return "Only the top " + std::to_string(quota) + " go through";
}

std::string MatchEnd::KnockOutWinText(int stages) {
    return "ALL " + std::to_string(stages) + " STAGES PASSED";
}

std::string MatchEnd::FreezesText(int frozen, int target) {
    return "FREEZES " + std::to_string(std::max(0, frozen)) + " / " + std::to_string(target);
}

std::string MatchEnd::TimeText(int seconds) {
    seconds = std::max(0, seconds);
    char text[32];
    std::snprintf(text, sizeof text, "TIME %d:%02d", seconds / 60, seconds % 60);
    return text;
}

void MatchEnd::describeResult(bool victory, int coins) {
    const ResultLines outcome = director_.game_state == GameState::Seek ? classicOutcome(victory)
                                                                        : knockOutOutcome(victory);
    auto show = [](const Ref<Text>& label, const std::string& text) {
        if (!label) return;
        label->setText(text);
        label->gameObject().SetActive(!text.empty());
    };
    if (victory && director_.game_state == GameState::KnockOut && director_.resultsTitleText)
        director_.resultsTitleText->setText("CHAMPION!");
    show(director_.resultsCaptionText, outcome.caption);
    show(director_.knockOutSummaryText, outcome.detail);
    show(director_.resultsFreezesText, outcome.freezes);
    show(director_.timeTakenText, outcome.time);
    show(director_.coinsEarnedText, "+" + std::to_string(coins));
}

MatchEnd::ResultLines MatchEnd::classicOutcome(bool victory) const {
    ResultLines out;
    const MatchState::Level* level = director_.currentLevel();
    const int target = level ? level->no_of_AI : 0;
    if (victory) {
        out.caption = "LEVEL " + std::to_string(director_.current_level) + " CLEARED";
    } else {
        // A classic level is lost only on the clock.
        out.caption = "TIME'S UP";
        out.detail = "Freeze all " + std::to_string(target) + " hiders in time";
    }
    if (!level) return out;
    out.freezes = FreezesText(std::min(director_.total_ai_freezed_num, target), target);
    out.time = TimeText(ClassicClockHere(*level) - director_.total_time_left);
    return out;
}

MatchEnd::ResultLines MatchEnd::knockOutOutcome(bool victory) const {
    ResultLines out;
    const int stageNo = director_.stageNo;
    out.caption =
        victory ? KnockOutWinText(stageNo + 1) : "OUT IN STAGE " + std::to_string(stageNo + 1);
    if (stageNo < 0 || static_cast<size_t>(stageNo) >= director_.stage.size()) return out;
    const MatchState::Stage& stage = director_.stage[static_cast<size_t>(stageNo)];
    if (!victory) out.detail = KnockOutLossText(stage.totalPlayersWhoCanQualify);
    const IceAttack* player = director_.playerIceAttack.get();
    out.freezes =
        FreezesText(player ? player->myScore : 0, static_cast<int>(std::ceil(stage.scoreToAchive)));
    if (stage.timeLimit > 0)
        out.time =
            TimeText(static_cast<int>(std::lround(stage.timeLimit - director_.stageTimeLeft)));
    return out;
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
    resultsLeft();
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
