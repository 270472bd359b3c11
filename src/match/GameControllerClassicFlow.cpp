// The classic match flow: mode button, arena list, arena building, the countdown and the
// hiders of the level.
#include <charconv>
#include <string>

#include "combat/ChangeAIPath.h"
#include "combat/EnemyManager.h"
#include "combat/IceAttack.h"
#include "match/GameController.h"
#include "meta/MenuManager.h"
#include "meta/SoundManager.h"
#include "meta/StoredProgress.h"
#include "platform/core/ActiveSwitch.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "player/PlayerManager.h"
#include "rules/EnvironmentSpawnAndWayPoints.h"
#include "rules/TutorialScenes.h"
#include "services/AnalyticsLog.h"

namespace icetag {
namespace {

// Where the player stands beside the arena list, facing the camera.
constexpr float kStageSelectPlayerX = MenuManager::kHomePlayerX;
constexpr float kStageSelectPlayerYaw = -180;
constexpr double kCountDownStepSeconds = 1;
constexpr double kClockStepSeconds = 1;

void setSoundState(SoundManager::GameState state) {
    if (SoundManager* sound = SoundManager::instance()) sound->OnChangeGameState(state);
}

// A float in its shortest decimal form: "3" for 3.0, "2.5" for 2.5.
std::string formatShortest(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// The arena record at `index`, or null when the list has no live arena there.
EnvironmentSpawnAndWayPoints* arenaAt(const std::vector<Ref<EnvironmentSpawnAndWayPoints>>& arenas,
                                      int index) {
    if (index < 0 || static_cast<size_t>(index) >= arenas.size()) return nullptr;
    return arenas[static_cast<size_t>(index)].get();
}

}  // namespace

void GameController::OnClickSeek() {
    // Until the classic tutorial has been played it is the way into the classic mode.
    if (StoredProgress(engine()).read(StoredKeys::ClassicTutPlayed) == 0 &&
        engine().hasScene(TutorialScenes::kClassic)) {
        TurnOffButtons();
        LogAnalyticsEvent(engine(), "classic_mode_selected");
        engine().LoadSceneAsync(TutorialScenes::kClassic);
        return;
    }
    if (loadingStageCanvas) {
        loadingStageRaycaster = loadingStageCanvas;
        loadingStageRaycaster->raycasterEnabled = true;
    }
    TurnOffButtons();
    game_state = GameState::Seek;
    LogAnalyticsEvent(engine(), "classic_mode_selected");
    StartRoutine(LoadingClassicStage());
}

Routine GameController::LoadingClassicStage() {
    // The arena list always has a way back home.
    if (backBtn) backBtn->setEnabled(true);
    setObjectActive(classicScrollRect, true);
    setObjectActive(onlineScrollRect, false);
    setObjectActive(changeAIPath, true);
    setObjectActive(stageSelectText, true);
    if (stageNoText)
        if (GameObject* panel = stageNoText->gameObject().parent()) panel->SetActive(false);
    if (loadingStageCanvas) loadingStageCanvas->setEnabled(true);
    if (menuManager) menuManager->ShowPlayerAtHome();
    setSoundState(SoundManager::GameState::stageSelection);
    if (pm) {
        Transform& player = pm->transform();
        const Vec3 at = player.position();
        player.setPosition({kStageSelectPlayerX, at.y, at.z});
        player.setEulerAngles({0, kStageSelectPlayerYaw, 0});
    }
    co_return;
}

void GameController::StageSelect(int stageNo) {
    if (game_state == GameState::KnockOut) return;
    // A button that names no arena builds nothing rather than a match without one.
    if (!arenaAt(envLevels, stageNo)) return;
    spawnLevelIndex = stageNo;
    if (mainCam) mainCam->setEnabled(true);
    setActive(menuCam, false);
    if (pm)
        if (auto* body = pm->GetComponent<Rigidbody>()) body->setIsKinematic(false);
    SpawnLevel(spawnLevelIndex);
    if (mainCanvas) mainCanvas->renderMode = Canvas::RenderMode::ScreenOverlay;
    if (menuManager) menuManager->HideBackground();
    StartRoutine(LoadClassic());
}

void GameController::SpawnLevel(int index) {
    EnvironmentSpawnAndWayPoints* arena = arenaAt(envLevels, index);
    if (!arena) return;
    for (const Ref<EnvironmentSpawnAndWayPoints>& other : envLevels) setObjectActive(other, false);
    arena->gameObject().SetActive(true);

    spawn_points = arena->spawn_points;
    for (size_t i = 0; i < way_points.size() && i < arena->way_points.size(); ++i) {
        way_points[i].points = arena->way_points[i].points;
        way_points[i].current_point = arena->way_points[i].current_point;
    }
    for (size_t i = 0; i < iceCubeSpawnPoints.size() && i < arena->ice_points.size(); ++i)
        iceCubeSpawnPoints[i] = arena->ice_points[i];
    if (pm && arena->playerSpawnPoint)
        pm->transform().setPosition(arena->playerSpawnPoint->transform().position());

    // Hiders re-read the routes just copied; characters of an earlier level may be gone.
    for (const Ref<IceAttack>& entry : iceAttacks)
        if (entry)
            if (auto* hider = entry->GetComponent<EnemyManager>()) hider->ResetPoints();

    setActive(mainEnv, false);
    if (loadingStageCanvas) loadingStageCanvas->setEnabled(false);
    setSoundState(SoundManager::GameState::gamePlay);
}

Routine GameController::LoadClassic() {
    startCountDown = true;
    if (count_down_started) co_return;
    count_down_started = true;
    co_await CountDown();
}

Routine GameController::CountDown() {
    if (count_down_text) {
        count_down_text->gameObject().SetActive(true);
        count_down_text->setText(std::to_string(count_down_num));
    }
    // The countdown can be paused like the match it leads into.
    setActive(pause_icon, true);
    co_await WaitSeconds{kCountDownStepSeconds};
    if (count_down_num > 1) {
        count_down_num -= 1;
        count_down_started = false;
        co_return;
    }
    if (count_down_text) count_down_text->setText("GO");
    level_completed = false;
    newLevelComplete = false;
    co_await WaitSeconds{kCountDownStepSeconds};

    total_ai_freezed_num = 0;
    setObjectActive(count_down_text, false);
    if (game_state == GameState::KnockOut) {
        setActive(pause_icon, true);
        setActive(freeze_text_parent, true);
        setObjectActive(timer_text, false);
        setObjectActive(level_no, false);
        // The counters show the fresh stage from "GO", not the last stage's score until the
        // next refresh of the HUD.
        showFreshStageCounters();
        totalPlayersQualified = 0;
    } else {
        setActive(freeze_text_parent, true);
        setObjectActive(total_ai_freezed, true);
        setObjectActive(freeze_num, true);
        if (const Level* level = currentLevel()) {
            total_time_left = level->time_limit;
            if (freeze_num) freeze_num->setText(std::to_string(level->no_of_AI));
        }
        if (PlayerManager* player = PlayerManager::instance()) setActive(player->crown, true);
        setActive(pause_icon, true);
        // The clock runs from "GO"; the frame tick starts its first step.
        time_sec = false;
        showTimeLeft();
        setObjectActive(timer_text, true);
        if (level_no) {
            level_no->setText("LEVEL " + std::to_string(current_level));
            level_no->gameObject().SetActive(true);
        }
    }
    game_started = true;
    level_completed = false;
    setActive(ice_attack_btn, game_state == GameState::KnockOut);
    StartRoutine(SpawnEnemies());
}

void GameController::showFreshStageCounters() {
    if (stageNo < 0 || static_cast<size_t>(stageNo) >= stage.size()) return;
    const Stage& rules = stage[static_cast<size_t>(stageNo)];
    if (freeze_num) freeze_num->setText(formatShortest(rules.scoreToAchive));
    if (total_ai_freezed) total_ai_freezed->setText("0");
    if (totalPlayersQualifiedText) totalPlayersQualifiedText->setText("0");
    if (totalPlayersWhoCanQualify)
        totalPlayersWhoCanQualify->setText(std::to_string(rules.totalPlayersWhoCanQualify));
}

Routine GameController::TimeSec() {
    co_await WaitSeconds{kClockStepSeconds};
    // A level won or left during the wait keeps the time it had.
    if (!game_started) co_return;
    if (total_time_left > 0) {
        total_time_left -= 1;
        showTimeLeft();
        time_sec = false;
    } else if (game_state == GameState::Seek) {
        game_started = false;
        level_completed = true;
        LogAnalyticsEvent(engine(), "defeat_in_classic_lvl_" + std::to_string(current_level) +
                                        "_s_" + std::to_string(total_ai_freezed_num));
        Invoke("Defeat", 0.5);
    }
}

Routine GameController::SpawnEnemies() {
    if (game_state == GameState::KnockOut) {
        co_await spawnKnockOutCharacters();
        co_return;
    }
    const Level* level = currentLevel();
    const int hiders = level ? level->no_of_AI : 0;
    for (int spawned = 0; spawned < hiders; ++spawned) {
        if (enemies.empty() || spawn_points.empty()) co_return;
        const Prefab& hider = enemies[static_cast<size_t>(
            engine().random().Range(0, static_cast<int>(enemies.size())))];
        const Ref<GameObject>& point = spawn_points[static_cast<size_t>(
            engine().random().Range(0, static_cast<int>(spawn_points.size())))];
        const Vec3 at = point ? point->transform().position() : transform().position();
        GameObject& made = engine().Instantiate(hider, at, Quat::identity());
        // Hiders run and rescue; only knock-out characters start with ice balls to throw.
        if (auto* attack = made.getComponent<IceAttack>()) attack->iceBallsLeft = 0;
        seekEnemies.emplace_back(&made);
        co_await NextFrame{};
    }
}

}  // namespace icetag
