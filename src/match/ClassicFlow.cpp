#include "match/ClassicFlow.h"

#include <string>

#include "combat/ChangeAIPath.h"
#include "combat/EnemyManager.h"
#include "combat/EnemyTurn.h"
#include "combat/IceAttack.h"
#include "match/GameController.h"
#include "match/MatchHud.h"
#include "meta/MenuManager.h"
#include "meta/SoundManager.h"
#include "meta/StoredProgress.h"
#include "platform/core/ActiveSwitch.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "player/ArenaPickups.h"
#include "player/PlayerManager.h"
#include "rules/CurrentArena.h"
#include "rules/EnvironmentSpawnAndWayPoints.h"
#include "rules/TutorialScenes.h"
#include "services/AnalyticsLog.h"

namespace icetag {
namespace {

using GameState = MatchState::GameState;

// Where the player stands beside the arena list, facing the camera.
constexpr float kStageSelectPlayerX = MenuManager::kHomePlayerX;
constexpr float kStageSelectPlayerYaw = -180;
constexpr double kCountDownStepSeconds = 1;
constexpr double kClockStepSeconds = 1;

void setSoundState(SoundManager::GameState state) {
    if (SoundManager* sound = SoundManager::instance()) sound->OnChangeGameState(state);
}

// The arena record at `index`, or null when the list has no live arena there.
EnvironmentSpawnAndWayPoints* arenaAt(const std::vector<Ref<EnvironmentSpawnAndWayPoints>>& arenas,
                                      int index) {
    if (index < 0 || static_cast<size_t>(index) >= arenas.size()) return nullptr;
    return arenas[static_cast<size_t>(index)].get();
}

}  // namespace

void ClassicFlow::OnClickSeek() {
    Engine& engine = director_.engine();
    // Until the classic tutorial has been played it is the way into the classic mode.
    if (StoredProgress(engine).read(StoredKeys::ClassicTutPlayed) == 0 &&
        engine.hasScene(TutorialScenes::kClassic)) {
        director_.TurnOffButtons();
        LogAnalyticsEvent(engine, "classic_mode_selected");
        engine.LoadSceneAsync(TutorialScenes::kClassic);
        return;
    }
    if (director_.loadingStageCanvas) {
        director_.loadingStageRaycaster = director_.loadingStageCanvas;
        director_.loadingStageRaycaster->raycasterEnabled = true;
    }
    director_.TurnOffButtons();
    director_.game_state = GameState::Seek;
    LogAnalyticsEvent(engine, "classic_mode_selected");
    director_.StartRoutine(LoadingClassicStage());
}

Routine ClassicFlow::LoadingClassicStage() {
    // The arena list always has a way back home.
    if (director_.backBtn) director_.backBtn->setEnabled(true);
    setObjectActive(director_.classicScrollRect, true);
    setObjectActive(director_.onlineScrollRect, false);
    setObjectActive(director_.changeAIPath, true);
    setObjectActive(director_.stageSelectText, true);
    if (director_.stageNoText)
        if (GameObject* panel = director_.stageNoText->gameObject().parent())
            panel->SetActive(false);
    if (director_.loadingStageCanvas) director_.loadingStageCanvas->setEnabled(true);
    if (director_.menuManager) director_.menuManager->ShowPlayerAtHome();
    setSoundState(SoundManager::GameState::stageSelection);
    if (director_.pm) {
        Transform& player = director_.pm->transform();
        const Vec3 at = player.position();
        player.setPosition({kStageSelectPlayerX, at.y, at.z});
        player.setEulerAngles({0, kStageSelectPlayerYaw, 0});
    }
    co_return;
}

void ClassicFlow::StageSelect(int stageNo) {
    if (director_.game_state == GameState::KnockOut) return;
    // A button that names no arena builds nothing rather than a match without one.
    if (!arenaAt(director_.envLevels, stageNo)) return;
    director_.spawnLevelIndex = stageNo;
    if (director_.mainCam) director_.mainCam->setEnabled(true);
    setActive(director_.menuCam, false);
    if (director_.pm)
        if (auto* body = director_.pm->GetComponent<Rigidbody>()) body->setIsKinematic(false);
    SpawnLevel(director_.spawnLevelIndex);
    if (director_.mainCanvas) director_.mainCanvas->renderMode = Canvas::RenderMode::ScreenOverlay;
    if (director_.menuManager) director_.menuManager->HideBackground();
    director_.StartRoutine(LoadClassic());
}

void ClassicFlow::SpawnLevel(int index) {
    EnvironmentSpawnAndWayPoints* arena = arenaAt(director_.envLevels, index);
    if (!arena) return;
    for (const Ref<EnvironmentSpawnAndWayPoints>& other : director_.envLevels)
        setObjectActive(other, false);
    arena->gameObject().SetActive(true);
    // Whatever the last level here took is back.
    if (auto* pickups = arena->GetComponent<ArenaPickups>()) pickups->MakeWhole();

    director_.spawn_points = arena->spawn_points;
    std::vector<MatchState::Points>& routes = director_.way_points;
    for (size_t i = 0; i < routes.size() && i < arena->way_points.size(); ++i) {
        routes[i].points = arena->way_points[i].points;
        routes[i].current_point = arena->way_points[i].current_point;
    }
    std::vector<Ref<GameObject>>& icePoints = director_.iceCubeSpawnPoints;
    for (size_t i = 0; i < icePoints.size() && i < arena->ice_points.size(); ++i)
        icePoints[i] = arena->ice_points[i];
    if (director_.pm && arena->playerSpawnPoint)
        director_.pm->transform().setPosition(arena->playerSpawnPoint->transform().position());

    // Hiders re-read the routes just copied; characters of an earlier level may be gone.
    for (const Ref<IceAttack>& entry : director_.iceAttacks)
        if (entry)
            if (auto* hider = entry->GetComponent<EnemyManager>()) hider->ResetPoints();

    // The arena's seeker put itself away when the last level ended; it hunts in this one too.
    if (auto* seeker = arena->gameObject().getComponentInChildren<EnemyTurn>(true))
        seeker->gameObject().SetActive(true);

    setActive(director_.mainEnv, false);
    if (director_.loadingStageCanvas) director_.loadingStageCanvas->setEnabled(false);
    setSoundState(SoundManager::GameState::gamePlay);
}

Routine ClassicFlow::LoadClassic() {
    director_.startCountDown = true;
    if (director_.count_down_started) co_return;
    director_.count_down_started = true;
    co_await CountDown();
}

Routine ClassicFlow::CountDown() {
    if (director_.count_down_text) {
        director_.count_down_text->gameObject().SetActive(true);
        director_.count_down_text->setText(std::to_string(director_.count_down_num));
    }
    SoundManager::Play(SoundManager::Sfx::CountTick);
    // The countdown can be paused like the match it leads into.
    setActive(director_.pause_icon, true);
    co_await WaitSeconds{kCountDownStepSeconds};
    if (director_.count_down_num > 1) {
        director_.count_down_num -= 1;
        director_.count_down_started = false;
        co_return;
    }
    if (director_.count_down_text) director_.count_down_text->setText("GO");
    SoundManager::Play(SoundManager::Sfx::CountGo);
    director_.level_completed = false;
    director_.newLevelComplete = false;
    co_await WaitSeconds{kCountDownStepSeconds};

    director_.total_ai_freezed_num = 0;
    setObjectActive(director_.count_down_text, false);
    if (director_.game_state == GameState::KnockOut) {
        setActive(director_.pause_icon, true);
        setActive(director_.freeze_text_parent, true);
        setObjectActive(director_.timer_text, false);
        setObjectActive(director_.level_no, false);
        // The counters show the fresh stage from "GO", not the last stage's score until the
        // next refresh of the HUD.
        hud_.showFreshStageCounters();
        director_.totalPlayersQualified = 0;
    } else {
        setActive(director_.freeze_text_parent, true);
        setObjectActive(director_.total_ai_freezed, true);
        setObjectActive(director_.freeze_num, true);
        if (const MatchState::Level* level = director_.currentLevel()) {
            director_.total_time_left = ClassicClockHere(*level);
            if (director_.freeze_num)
                director_.freeze_num->setText(std::to_string(level->no_of_AI));
        }
        if (PlayerManager* player = PlayerManager::instance()) setActive(player->crown, true);
        setActive(director_.pause_icon, true);
        // The clock runs from "GO"; the frame tick starts its first step.
        director_.time_sec = false;
        hud_.showTimeLeft();
        setObjectActive(director_.timer_text, true);
        if (director_.level_no) {
            director_.level_no->setText("LEVEL " + std::to_string(director_.current_level));
            director_.level_no->gameObject().SetActive(true);
        }
    }
    director_.game_started = true;
    director_.level_completed = false;
    setActive(director_.ice_attack_btn, director_.game_state == GameState::KnockOut);
    director_.StartRoutine(director_.SpawnEnemies());
}

Routine ClassicFlow::TimeSec() {
    co_await WaitSeconds{kClockStepSeconds};
    // A level won or left during the wait keeps the time it had.
    if (!director_.game_started) co_return;
    if (director_.total_time_left > 0) {
        director_.total_time_left -= 1;
        hud_.showTimeLeft();
        director_.time_sec = false;
    } else if (director_.game_state == GameState::Seek) {
        director_.game_started = false;
        director_.level_completed = true;
        LogAnalyticsEvent(director_.engine(), "defeat_in_classic_lvl_" +
                                                  std::to_string(director_.current_level) + "_s_" +
                                                  std::to_string(director_.total_ai_freezed_num));
        director_.Invoke("Defeat", 0.5);
    }
}

Routine ClassicFlow::SpawnHiders() {
    const MatchState::Level* level = director_.currentLevel();
    const int hiders = level ? level->no_of_AI : 0;
    Engine& engine = director_.engine();
    const std::vector<Prefab>& templates = director_.enemies;
    const std::vector<Ref<GameObject>>& points = director_.spawn_points;
    const float pace = level ? ClassicPaceHere(*level) : 1;
    for (int spawned = 0; spawned < hiders; ++spawned) {
        if (templates.empty() || points.empty()) co_return;
        const Prefab& hider = templates[static_cast<size_t>(
            engine.random().Range(0, static_cast<int>(templates.size())))];
        const Ref<GameObject>& point =
            points[static_cast<size_t>(engine.random().Range(0, static_cast<int>(points.size())))];
        const Vec3 at = point ? point->transform().position() : director_.transform().position();
        GameObject& made = engine.Instantiate(hider, at, Quat::identity());
        // Hiders run and rescue; only knock-out characters start with ice balls to throw.
        if (auto* attack = made.getComponent<IceAttack>()) attack->Disarm();
        // Before the hider's first frame, where it takes its speed as the one mud returns to.
        if (auto* agent = made.getComponent<NavMeshAgent>()) agent->setSpeed(agent->speed() * pace);
        director_.seekEnemies.emplace_back(&made);
        co_await NextFrame{};
    }
}

void ClassicFlow::Tick() {
    // The clock: one step a second while play runs.
    if (!director_.time_sec) {
        director_.time_sec = true;
        director_.StartRoutine(TimeSec());
    }
    // A level number outside the table has no target to reach, so it is never won.
    const MatchState::Level* level = director_.currentLevel();
    if (!level) return;
    if (director_.total_ai_freezed_num >= level->no_of_AI && !director_.newLevelComplete) {
        director_.newLevelComplete = true;
        director_.level_completed = true;
        director_.game_started = false;
        LogAnalyticsEvent(director_.engine(),
                          "victory_in_classic_lvl_" + std::to_string(director_.current_level));
        director_.Invoke("Victory", 1);
    }
}

}  // namespace icetag
