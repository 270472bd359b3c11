#include "meta/MenuManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include "meta/SoundManager.h"
#include "meta/StoredProgress.h"
#include "meta/UnlockedItems.h"
#include "platform/core/ActiveSwitch.h"
#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "rules/MatchDirector.h"
#include "rules/TutorialScenes.h"
#include "services/AdsManager.h"
#include "services/AnalyticsLog.h"

namespace icetag {
namespace {

void setSoundState(SoundManager::GameState state) {
    if (SoundManager* sound = SoundManager::instance()) sound->OnChangeGameState(state);
}

// The label's whole number; a label that holds none counts from 0.
int labelValue(const Text& label) {
    const std::string& text = label.text();
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be a number: "120" gives 120, while "120 coins" and an empty label
    // give 0.
    return error == std::errc{} && end == text.data() + text.size() ? value : 0;
}

// The coin label's next value on the results screen: eased towards the balance by the gap
// times the frame time. Rounded, that step reaches 0 while the label is still short of the
// balance and would leave it there, so it moves at least one coin and never past the balance.
int nextShownCoins(int shown, int balance, float delta) {
    const long gap = static_cast<long>(balance) - shown;
    if (gap == 0) return shown;
    // With a frame time of 0.02, a gap of 100 moves the label by 2. A gap of 20 gives 0.4, which
    // rounds to 0 and is raised to 1 below.
    long step = std::lround(static_cast<float>(gap) * std::clamp(delta, 0.f, 1.f));
    if (step == 0) step = gap > 0 ? 1 : -1;
    if (std::labs(step) > std::labs(gap)) step = gap;
    return static_cast<int>(shown + step);
}

}  // namespace

const OperationTable& MenuManager::operations() const {
    static const OperationTable table = [] {
        OperationTable t;
        t.add("ActiveStartBtn", &MenuManager::ActiveStartBtn)
            .add("ShowPrice", &MenuManager::ShowPrice)
            .add("OnLevelComplete", &MenuManager::OnLevelComplete)
            .add("TurnOffConfetti", &MenuManager::TurnOffConfetti)
            .add("TurnOff", &MenuManager::TurnOff)
            .add("OnClickOk", &MenuManager::OnClickOk)
            .add("ResetValues", &MenuManager::ResetValues)
            .add("GamePlay", &MenuManager::GamePlay)
            .add("OnClickModeSelection", &MenuManager::OnClickModeSelection)
            .add("OnClickBackToHome", &MenuManager::OnClickBackToHome)
            .add("OnClickKnockOut", &MenuManager::OnClickKnockOut)
            .add("OpenKnockOutLobby", &MenuManager::OpenKnockOutLobby);
        return t;
    }();
    return table;
}

void MenuManager::Awake() {
    ShowPrice();
    LogAnalyticsEvent(engine(), "game_started");
}

void MenuManager::Start() {
    // The home screen comes whole: its mode buttons are there from the first frame, not
    // after the rest of it.
    setActive(startBtn, true);
    if (AdsManager* ads = AdsManager::instance()) ads->ShowBanner();
    StoredProgress progress(engine());
    if (progress.read(StoredKeys::LobbyAfterMulTut) == 1) {
        // Read once: a tutorial left half-way, or a lobby left since, ends on the home screen.
        progress.write(StoredKeys::LobbyAfterMulTut, 0);
        if (KnockOutTutorialPlayed(progress)) Invoke("OpenKnockOutLobby", 0);
    }
}

bool MenuManager::KnockOutTutorialPlayed(const StoredProgress& progress) {
    // A reward paid means the tutorial was played to its end before this key was kept.
    return progress.read(StoredKeys::MulTutPlayed) == 1 ||
           progress.read(StoredKeys::MulTutReward) == 1;
}

void MenuManager::OnClickKnockOut() {
    Engine& e = engine();
    StoredProgress progress(e);
    if (!KnockOutTutorialPlayed(progress) && e.hasScene(TutorialScenes::kKnockOut)) {
        progress.write(StoredKeys::LobbyAfterMulTut, 1);
        e.LoadSceneAsync(TutorialScenes::kKnockOut);
        return;
    }
    if (gameController) gameController->OnClickHide();
}

void MenuManager::OpenKnockOutLobby() {
    setActive(home, false);
    if (totalCoinsTextMain)
        if (GameObject* coins = totalCoinsTextMain->gameObject().parent()) coins->SetActive(false);
    if (gameController) gameController->OnClickHide();
}

void MenuManager::Update() {
    const float delta = static_cast<float>(engine().time().deltaTime());
    posePlayer(delta);
    if (!levelCompleted) return;
    resultsSeconds_ += engine().time().deltaTime();
    // A whole second of frames adds up to a hair under one.
    if (resultsSeconds_ + 1e-6 >= kCoinCountDelay) countCoinsUp(delta);
}

void MenuManager::posePlayer(float delta) {
    if (!player) return;
    Transform& body = player->transform();
    const Vec3 at = body.position();
    // Each frame covers a share of the remaining distance, so the movement slows towards the end:
    // at 0.1, going from 0 to 10 gives 1, then 1.9. Only x is eased; the mode pose sets height,
    // depth and rotation at once.
    const float ease = kPoseEaseRate * delta;
    if (menu == Menu::home) {
        body.setPosition({Lerp(at.x, kHomePlayerX, ease), at.y, at.z});
    } else if (menu == Menu::mode) {
        body.setPosition({Lerp(at.x, modeSelectionPlayerPos.x, ease), modeSelectionPlayerPos.y,
                          modeSelectionPlayerPos.z});
        body.setEulerAngles({0, kModeYaw, 0});
    }
}

void MenuManager::countCoinsUp(float delta) {
    if (!totalCoinsTextMain) return;
    // The label itself holds the progress of the count, so any other text written to it restarts
    // the count from 0. The second label just repeats the result.
    const int shown = labelValue(*totalCoinsTextMain);
    const int balance = StoredProgress(engine()).read(StoredKeys::TotalCoins);
    const std::string text = std::to_string(nextShownCoins(shown, balance, delta));
    totalCoinsTextMain->setText(text);
    if (totalCoinsText) totalCoinsText->setText(text);
}

void MenuManager::ActiveStartBtn() { setActive(startBtn, true); }

// Jumps straight to the stored balance, without the easing of countCoinsUp.
void MenuManager::ShowPrice() {
    if (totalCoinsTextMain)
        totalCoinsTextMain->setText(
            std::to_string(StoredProgress(engine()).read(StoredKeys::TotalCoins)));
}

void MenuManager::OnLevelComplete(bool value) {
    if (mainCanvas) mainCanvas->renderMode = Canvas::RenderMode::Camera;
    menu = Menu::mode;
    won = value;
    setActive(bg, true);
    levelCompleted = true;
    resultsSeconds_ = 0;
    // The balance before the count-up starts, on both labels at once.
    if (totalCoinsText && totalCoinsTextMain) totalCoinsText->setText(totalCoinsTextMain->text());
    if (pillar) pillar->gameObject().SetActive(true);
    if (totalCoinsText)
        if (GameObject* parent = totalCoinsText->gameObject().parent()) parent->SetActive(true);
    if (won)
        showVictory();
    else
        showDefeat();
}

void MenuManager::showVictory() {
    setActive(player, false);
    if (gameOverText) gameOverText->setText("VICTORY");
    setActive(levelCompleteUI, true);
    // A defeat earlier in this scene's life hid the prize; a victory shows it again.
    setActive(_1stPrize, true);
    // Starts a chain of two timers: TurnOffConfetti switches the confetti on, and TurnOff ends it.
    Invoke("TurnOffConfetti", kConfettiDelay);
    setSoundState(SoundManager::GameState::victory);
    setActive(unlockedItemUI, true);

    StoredProgress progress(engine());
    // Read before the increment: the third victory picks the unlock for 2 and then stores 3.
    const int wins = progress.read(StoredKeys::UserVictories);
    grantWinUnlock(progress, wins);
    progress.add(StoredKeys::UserVictories, 1);
}

void MenuManager::grantWinUnlock(StoredProgress& progress, int wins) {
    if (!unlockedItems) {
        if (const auto ladderKey = StoredProgress::winUnlockKey(wins))
            progress.SetInt(*ladderKey, 1);
        return;
    }
    // Between unlocks a victory grants nothing, and the new-item panel stays down.
    const std::optional<int> step = unlockedItems->stepFor(wins);
    if (!step) {
        setActive(unlockedItemUI, false);
        return;
    }
    const auto ladderKey = StoredProgress::winUnlockKey(*step);
    // The ladder runs past the shop's lists: the unlock is never an item that does not exist.
    const auto grant = unlockedItems->grantFor(progress, wins);
    std::optional<std::string> key;
    if (grant) key = ItemCategory::at(grant->category)->ownershipKey(grant->item);
    if (auto entry = unlockedItems->displayFor(wins)) {
        if (ladderKey && key != ladderKey) unlockedItems->describe(*entry, grant);
        setActive(unlockedItems->items[*entry], true);
    }
    if (key) progress.SetInt(*key, 1);
}

void MenuManager::showDefeat() {
    // The body stays kinematic after a defeat until GamePlay releases it.
    setPlayerKinematic(true);
    if (gameOverText) gameOverText->setText("GAME OVER");
    setActive(levelCompleteUI, true);
    setActive(_1stPrize, false);
    setSoundState(SoundManager::GameState::fail);
    setActive(unlockedItemUI, false);
}

// Switches the confetti on, despite its name, and leaves switching it off to TurnOff.
void MenuManager::TurnOffConfetti() {
    setActive(confetti, true);
    Invoke("TurnOff", kConfettiSeconds);
}

void MenuManager::TurnOff() { setActive(confetti, false); }

void MenuManager::OnClickOk() {
    // The entry the last victory showed; before any victory there is none to hide.
    const int wins = StoredProgress(engine()).read(StoredKeys::UserVictories);
    if (unlockedItems)
        if (auto entry = unlockedItems->displayFor(wins - 1))
            setActive(unlockedItems->items[*entry], false);
    // The panel goes with its item: left up, it would show an empty frame with OK on it.
    setActive(unlockedItemUI, false);
    // showVictory hid the player, so closing the panel has to bring it back.
    setActive(player, true);
}

void MenuManager::ResetValues() {
    levelCompleted = false;
    menu = Menu::home;
}

// Takes back what the results screen changed: the canvas leaves camera mode and the player's body
// moves under physics again.
void MenuManager::GamePlay() {
    if (mainCanvas) mainCanvas->renderMode = Canvas::RenderMode::ScreenOverlay;
    setPlayerKinematic(false);
}

void MenuManager::OnClickModeSelection() {
    menu = Menu::mode;
    if (!player) return;
    const Vec3 angles = player->transform().eulerAngles();
    player->transform().setEulerAngles({angles.x, kModeYaw, angles.z});
}

void MenuManager::OnClickBackToHome() {
    menu = Menu::home;
    if (!player) return;
    const Vec3 angles = player->transform().eulerAngles();
    // The yaw is set here because posePlayer does not touch the rotation in the home state;
    // without this the player would keep the mode screen's angle.
    player->transform().setEulerAngles({angles.x, kHomeYaw, angles.z});
}

void MenuManager::ShowPlayerAtHome() {
    setActive(player, true);
    menu = Menu::home;
}

void MenuManager::PosePlayerForLobby(const GameObject* playingCharacter) {
    if (!player || player.get() == playingCharacter) return;
    Transform& shown = player->transform();
    const Vec3 at = shown.position();
    shown.setPosition({kHomePlayerX, at.y, at.z});
    shown.setEulerAngles({0, kHomeYaw, 0});
}

void MenuManager::HideBackground() { setActive(bg, false); }

void MenuManager::ShowResults(bool victory) {
    setEnabled(true);
    OnLevelComplete(victory);
}

void MenuManager::HideResultsButtons() { setActive(levelCompleteBtns, false); }

void MenuManager::OfferWaysOn(const ResultsWays& ways) {
    const bool lostLevel = ways.classic && !ways.won;
    setActive(nextBtn, !lostLevel);
    if (nextBtn)
        if (auto* button = nextBtn->getComponent<Button>())
            button->label = ways.classic ? "NEXT LEVEL" : "PLAY AGAIN";
    setActive(replayBtn, lostLevel);
    setActive(playAgainBtn, ways.classic && ways.won);
    setActive(shopHint, ways.shopFirst);
}

void MenuManager::ShowResultsButtons() { setActive(levelCompleteBtns, true); }

void MenuManager::HidePlayerAndConfetti() {
    setActive(player, false);
    setActive(confetti, false);
}

void MenuManager::SwitchOffForMatch() {
    setEnabled(false);
    setActive(confetti, false);
}

void MenuManager::HideResultsScreen() {
    setActive(levelCompleteBtns, false);
    setActive(unlockedItemUI, false);
    if (pillar) pillar->gameObject().SetActive(false);
    if (totalCoinsText)
        if (GameObject* coins = totalCoinsText->gameObject().parent()) coins->SetActive(false);
}

void MenuManager::ReturnToModeChoice() {
    setEnabled(true);
    menu = Menu::mode;
}

void MenuManager::setPlayerKinematic(bool kinematic) {
    if (!player) return;
    if (auto* body = player->getComponent<Rigidbody>()) body->setIsKinematic(kinematic);
}

}  // namespace icetag
