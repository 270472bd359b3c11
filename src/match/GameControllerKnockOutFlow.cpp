// The knock-out flow: lobby, stage loading, the stage's characters, the target search and the
// falling-players transition.
#include <algorithm>
#include <string>

#include "combat/ChangeAIPath.h"
#include "combat/EnemyManager.h"
#include "combat/IceAttack.h"
#include "match/FallingPlayers.h"
#include "match/GameController.h"
#include "meta/MenuManager.h"
#include "meta/SoundManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/ActiveSwitch.h"
#include "platform/core/Random.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/OffscreenIndicatorTarget.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "player/PlayerManager.h"
#include "player/PlayerMovement.h"
#include "rules/EnvironmentSpawnAndWayPoints.h"
#include "services/AnalyticsLog.h"

namespace icetag {
namespace {

constexpr int kLobbySize = 20;
constexpr float kLobbyStepMaxSeconds = 1.5f;
constexpr float kLobbyPlayerX = MenuManager::kHomePlayerX;
constexpr float kLobbyPlayerYaw = -180;
// The track slide lasts as long as 299 frames at 60 a second (a counter passing 30 in steps of
// 0.1 a frame), whatever the frame rate: each step moves the view by its frame's time, so a
// slide that counted frames would overshoot the stage's marker at 30 frames a second and stop
// short of it at 144.
constexpr float kSlideCounterStep = 0.1f, kSlideCounterEnd = 30;
constexpr double kSlideFrameRate = 60;
constexpr float kSlideRate = 0.00005f;
constexpr double kFirstStageExtraSeconds = 1;
constexpr double kIcePickupDelaySeconds = 3;
constexpr double kTargetSearchSeconds = 1;
constexpr float kPlatformLift = 0.35f;
constexpr double kPlatformShowSeconds = 3;
constexpr double kDropSeconds = 2;
constexpr double kAfterDropsSeconds = 2;

template <class T>
void setParentActive(const Ref<T>& component, bool active) {
    if (component)
        if (GameObject* parent = component->gameObject().parent()) parent->SetActive(active);
}

void setSoundState(SoundManager::GameState state) {
    if (SoundManager* sound = SoundManager::instance()) sound->OnChangeGameState(state);
}

void givePlayerController(const GameController::Controller& controller) {
    if (PlayerMovement* movement = PlayerMovement::instance())
        if (movement->_animator) movement->_animator->runtimeAnimatorController = controller;
}

void setBoxMarker(const IceAttack& entry, bool on) {
    if (entry.em && entry.em->indicatorUI) entry.em->indicatorUI->showBox = on;
}

}  // namespace

std::string GameController::LobbyText(int count) {
    return "POPULATING " + std::to_string(count) + " / " + std::to_string(kLobbySize);
}

void GameController::OnClickHide() {
    // The stage canvas takes no touches for the whole run: the track is only shown.
    if (loadingStageCanvas) {
        loadingStageRaycaster = loadingStageCanvas;
        loadingStageRaycaster->raycasterEnabled = false;
    }
    TurnOffButtons();
    LogAnalyticsEvent(engine(), "multiplayer_mode_selected");
    game_state = GameState::KnockOut;
    setObjectActive(timer_text, false);
    setObjectActive(populatingText, true);
    setObjectActive(count_down_text, false);
    if (populatingText) populatingText->setText(LobbyText(1));
    MatchMaking();
}

void GameController::MatchMaking() {
    if (menuManager) menuManager->ShowPlayerAtHome();
    rejoinRoster();
    populating = true;
    givePlayerController(fallAnimator);
    // A restart comes from the results: the lobby opens in the menu corner as the first one
    // did, with the playing character back where it waited then, out of the menu's view.
    setActive(mainEnv, true);
    for (const Ref<EnvironmentSpawnAndWayPoints>& arena : envLevels) setObjectActive(arena, false);
    // The lobby label in front of the menu corner, as the results left it behind.
    if (mainCanvas) mainCanvas->renderMode = Canvas::RenderMode::ScreenOverlay;
    if (menuManager) menuManager->PosePlayerForLobby(pm ? &pm->gameObject() : nullptr);
    if (pm) {
        Transform& player = pm->transform();
        if (!lobbySpotKnown_) lobbySpot_ = player.position();
        lobbySpotKnown_ = true;
        const Vec3 at = lobbySpot_;
        player.setPosition({kLobbyPlayerX, at.y, at.z});
        player.setEulerAngles({0, kLobbyPlayerYaw, 0});
    }
}

void GameController::rejoinRoster() {
    // The home screen shows a display character, so switching the menu's character on does not
    // bring the playing character's attack back into an emptied roster: it rejoins here, first.
    if (!playerIceAttack) return;
    GameObject& player = playerIceAttack->gameObject();
    player.SetActive(true);
    const bool listed =
        std::find(iceAttacks.begin(), iceAttacks.end(), playerIceAttack) != iceAttacks.end();
    if (listed) return;
    if (playerIceAttack->enabled()) playerIceAttack->setEnabled(false);
    playerIceAttack->setEnabled(true);
}

Routine GameController::Population() {
    co_await WaitSeconds{engine().random().Range(0.0f, kLobbyStepMaxSeconds)};
    if (totalPlayers >= kLobbySize) {
        setObjectActive(populatingText, false);
        givePlayerController(playerAnimator);
        co_await LoadingStageCanvas();
        co_return;
    }
    totalPlayers += 1;
    if (populatingText)
        populatingText->setText(totalPlayers == kLobbySize ? "STARTING!!!"
                                                           : LobbyText(totalPlayers));
    populating = true;
}

Routine GameController::LoadingStageCanvas() {
    count_down_started = false;
    // The countdown of the last stage ended with its trigger armed; left so, the frame tick
    // would start the next stage's countdown during the track slide.
    startCountDown = false;
    if (mainCanvas) mainCanvas->setEnabled(true);
    setObjectActive(changeAIPath, false);
    setSoundState(SoundManager::GameState::stageSelection);
    if (backBtn) backBtn->setEnabled(false);
    setObjectActive(classicScrollRect, false);
    setObjectActive(onlineScrollRect, true);
    setObjectActive(stageSelectText, false);
    setParentActive(stageNoText, true);
    if (loadingStageCanvas) loadingStageCanvas->setEnabled(true);
    if (fallingPlayers) fallingPlayers->gameObject().SetActive(false);
    setParentActive(totalPlayersQualifiedText, true);
    if (stageNoText) stageNoText->setText(std::to_string(stageNo + 1));
    // The coming stage's quotas are known already, from the stage card through the
    // countdown: nobody is frozen or through yet.
    showFreshStageCounters();

    const bool stageKnown = stageNo >= 0 && static_cast<size_t>(stageNo) < lastImage.size();
    float counter = kSlideCounterStep;
    while (true) {
        if (stageScroll && stageKnown && lastImage[static_cast<size_t>(stageNo)]) {
            const float target = lastImage[static_cast<size_t>(stageNo)]->transform().position().x;
            const auto factor = static_cast<float>(engine().time().scaledDeltaTime()) * kSlideRate;
            stageScroll->horizontalNormalizedPosition =
                Lerp(stageScroll->horizontalNormalizedPosition, target, factor);
        }
        co_await NextFrame{};
        if (!(counter < kSlideCounterEnd)) break;
        counter += kSlideCounterStep *
                   static_cast<float>(engine().time().scaledDeltaTime() * kSlideFrameRate);
    }
    if (stageNo == 0) co_await WaitSeconds{kFirstStageExtraSeconds};

    setObjectActive(total_ai_freezed, true);
    setObjectActive(timer_text, false);
    if (pm)
        if (auto* body = pm->GetComponent<Rigidbody>()) body->setIsKinematic(false);
    if (mainCam) mainCam->setEnabled(true);
    setActive(menuCam, false);
    if (mainCanvas) mainCanvas->renderMode = Canvas::RenderMode::ScreenOverlay;
    if (menuManager) menuManager->HideBackground();
    SpawnLevel(spawnLevelIndex);

    setObjectActive(count_down_text, true);
    count_down_started = true;
    count_down_num = 3;
    total_ai_freezed_num = 0;
    co_await CountDown();

    startCountDown = true;
    if (stageScroll) stageScroll->horizontalNormalizedPosition = initialScrollPos;
    Invoke("SpawnIceCollectable", kIcePickupDelaySeconds);
}

Routine GameController::spawnKnockOutCharacters() {
    if (stageNo == 0) {
        for (int spawned = 0; spawned < totalPlayers - 1; ++spawned) {
            if (enemies.empty() || spawn_points.empty()) co_return;
            const Prefab& ai = enemies[static_cast<size_t>(
                engine().random().Range(0, static_cast<int>(enemies.size())))];
            const Ref<GameObject>& point = spawn_points[static_cast<size_t>(
                engine().random().Range(0, static_cast<int>(spawn_points.size())))];
            const Vec3 at = point ? point->transform().position() : transform().position();
            engine().Instantiate(ai, at, Quat::identity());
            co_await NextFrame{};
        }
        co_return;
    }
    if (spawnLevelIndex >= 0 && static_cast<size_t>(spawnLevelIndex) < envLevels.size() &&
        envLevels[static_cast<size_t>(spawnLevelIndex)])
        spawn_points = envLevels[static_cast<size_t>(spawnLevelIndex)]->spawn_points;
    for (size_t i = 0; i < iceAttacks.size(); ++i) {
        // Entries are read afresh each frame: the roster may change while this runs.
        if (IceAttack* entry = iceAttacks[i].get(); entry && entry->isQualified)
            resetForNextStage(*entry);
        co_await NextFrame{};
    }
}

void GameController::resetForNextStage(IceAttack& entry) {
    if (entry.meshAgent) {
        entry.meshAgent->setEnabled(true);
        if (!spawn_points.empty()) {
            const Ref<GameObject>& point = spawn_points[static_cast<size_t>(
                engine().random().Range(0, static_cast<int>(spawn_points.size())))];
            if (point) entry.transform().setPosition(point->transform().position());
        }
        entry.transform().setRotation(Quat::identity());
    }
    if (entry.pm) {
        entry.pm->setEnabled(true);
        if (entry.rb) entry.rb->setIsKinematic(false);
    }
    entry.myScore = 0;
    entry.isQualified = false;
    entry.stageCompleted = false;
    entry.isFreezed = false;
    entry.UnFreezed = false;
    entry.canAttack = false;
    if (entry.meshAgent) {
        entry.meshAgent->setEnabled(false);
        entry.meshAgent->setEnabled(true);
        if (entry.animator) entry.animator->runtimeAnimatorController = enemyController;
    }
}

Routine GameController::FindNearestPlayer() {
    co_await WaitSeconds{kTargetSearchSeconds};
    // The nearest unfrozen opponent, ties to the earlier one; with none, the last target stays.
    // A search whose wait outlasted the stage marks nobody.
    if (game_started && iceAttacks.size() >= 2 && playerIceAttack) {
        const Vec3 from = playerIceAttack->transform().position();
        IceAttack* candidate = nullptr;
        float nearest = 0;
        for (size_t j = 1; j < iceAttacks.size(); ++j) {
            IceAttack* entry = iceAttacks[j].get();
            if (!entry || entry->isFreezed || entry == playerIceAttack.get()) continue;
            const float toEntry = distance(from, entry->transform().position());
            if (candidate && !(toEntry < nearest)) continue;
            candidate = entry;
            nearest = toEntry;
        }
        if (candidate) playerIceAttack->targetAI = candidate;
        // One marker only: on the character the player's throws go to.
        for (size_t j = 1; j < iceAttacks.size(); ++j)
            if (const IceAttack* entry = iceAttacks[j].get())
                setBoxMarker(*entry, entry == playerIceAttack->targetAI.get());
    }
    findNearPlayer = false;
}

Routine GameController::FallPlayers() {
    setParentActive(totalPlayersQualifiedText, false);
    setSoundState(SoundManager::GameState::stageFall);
    if (mainCanvas) mainCanvas->setEnabled(false);
    const std::vector<Ref<GameObject>> noPlatforms;
    const std::vector<Ref<GameObject>>& platforms =
        fallingPlayers ? fallingPlayers->cubes : noPlatforms;
    const auto platform = [&platforms](size_t i) -> GameObject* {
        return i < platforms.size() ? platforms[i].get() : nullptr;
    };
    for (size_t i = 0; i < iceAttacks.size(); ++i) {
        IceAttack* entry = iceAttacks[i].get();
        GameObject* cube = platform(i);
        if (cube) cube->SetActive(true);
        if (!entry) continue;
        setBoxMarker(*entry, false);
        if (entry->meshAgent) entry->meshAgent->setEnabled(false);
        if (entry->pm) entry->pm->setEnabled(false);
        entry->stageCompleted = true;
        setActive(entry->iceBox, false);
        entry->gameObject().SetActive(true);
        if (cube)
            entry->transform().setPosition(cube->transform().position() +
                                           Vec3{0, kPlatformLift, 0});
        entry->transform().setEulerAngles({0, 90, 0});
    }
    co_await WaitSeconds{kPlatformShowSeconds};

    const std::vector<Ref<IceAttack>> snapshot = iceAttacks;
    iceAttacks.clear();
    for (size_t i = 0; i < snapshot.size(); ++i) {
        IceAttack* entry = snapshot[i].get();
        if (!entry) continue;
        if (entry->isQualified) {
            iceAttacks.emplace_back(entry);
            continue;
        }
        if (GameObject* cube = platform(i)) cube->SetActive(false);
        entry->stageCompleted = false;
        if (entry->rb) entry->rb->setIsKinematic(false);
        entry->setEnabled(false);
        if (entry->animator) entry->animator->SetBool("Fall", true);
        if (SoundManager* sound = SoundManager::instance())
            sound->PlayAudio(SoundManager::Sfx::DropOut);
        co_await WaitSeconds{kDropSeconds};
        // The character may have been destroyed meanwhile (a restart, a scene load).
        if (snapshot[i]) snapshot[i]->gameObject().SetActive(false);
    }
    co_await WaitSeconds{kAfterDropsSeconds};

    spawnLevelIndex += 1;
    ShowInterstitial();
    co_await LoadingStageCanvas();
}

}  // namespace icetag
