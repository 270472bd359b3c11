#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "content/ContentLimits.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec3.h"
#include "rules/ClassicLadder.h"

namespace icetag {

class AnimatorController;
class Camera;
class Canvas;
class ChangeAIPath;
class EnvironmentSpawnAndWayPoints;
class FallingPlayers;
class IceAttack;
class Image;
class MenuManager;
class PlayerManager;
class ScrollView;
class Text;

// What the match director knows: the chosen mode, the built arena, the running level or
// stage, the roster of characters and the scene objects of its screens. The director owns it;
// every other part reads it through `MatchDirector::state()` and changes it only through the
// director's events. Scene fields are set by the scene builder; everything else starts at zero.
struct MatchState {
    struct Points {
        std::vector<Ref<GameObject>> points;
        int32_t current_point = 0;
    };
    struct Level {
        int time_limit = 0;
        int time_limit_for_ai = 0;
        int no_of_AI = 0;
        float hider_pace = 1;
    };
    struct Stage {
        float scoreToAchive = 0;
        float aiScore = 0;
        int totalPlayersWhoCanQualify = 0;
        // Seconds of play; when they run out the quota is filled by rank.
        int timeLimit = 0;
    };
    enum class GameState : int32_t { Seek = 0, KnockOut = 1 };

    using Controller = std::shared_ptr<const AnimatorController>;

    std::vector<Points> way_points;
    std::vector<Level> levels;
    int current_level = 0;
    int max_levels = 0;
    // Past the last level, how many of the hardest rows the player goes round.
    int encore_rows = 1;
    std::vector<Ref<GameObject>> spawn_points;
    std::vector<Prefab> enemies;
    Ref<GameObject> enemy_player;
    Ref<GameObject> hide_btn;
    Ref<GameObject> seek_btn;
    Ref<GameObject> ice_attack_btn;
    Ref<Text> count_down_text;
    Ref<Text> total_ai_freezed;
    Ref<Text> freeze_num;
    Ref<Text> totalPlayersWhoCanQualify;
    Ref<Text> totalPlayersQualifiedText;
    Ref<Text> timer_text;
    Ref<GameObject> freeze_text_parent;
    Ref<GameObject> tap_to_continue;
    Ref<GameObject> pause_icon;
    Ref<Text> level_no;
    Ref<Image> backBtn;
    Ref<ScrollView> classicScrollRect;
    Ref<ScrollView> onlineScrollRect;
    std::vector<Ref<Image>> lastImage;
    bool game_started = false;
    bool count_down_started = false;
    bool level_completed = false;
    bool time_sec = false;
    Ref<GameObject> confetii;
    Controller victory_controller;
    Controller defeat_controller;
    Ref<GameObject> victory_virtual_cam;
    Vec3 vic_pos;
    Ref<GameObject> enemy_player_point;
    int count_down_num = 0;
    int total_ai_freezed_num = 0;
    int total_time_left = 0;
    int totalPlayers = 0;
    // The knock-out lobby starts the first stage once this many characters are in.
    int lobbySize = ContentLimits::kDefaultLobbySize;
    Ref<Text> populatingText;
    // The lobby's way back home, up while the lobby fills.
    Ref<GameObject> lobbyBack;
    Ref<GameObject> matchMakingCam;
    Ref<GameObject> mainEnv;
    std::vector<Ref<EnvironmentSpawnAndWayPoints>> envLevels;
    int spawnLevelIndex = 0;
    std::vector<Ref<GameObject>> iceCubeSpawnPoints;
    Prefab iceCubeCollectable;
    Ref<GameObject> newIcePickUp;
    Ref<GameObject> newIcePickUp2;
    std::vector<Ref<IceAttack>> iceAttacks;
    std::vector<Ref<GameObject>> seekEnemies;
    Ref<IceAttack> playerIceAttack;
    int stageNo = 0;
    Ref<Canvas> loadingStageCanvas;
    // The stage canvas's input raycaster is its canvas's raycaster switch.
    Ref<Canvas> loadingStageRaycaster;
    Ref<Text> stageNoText;
    Ref<Text> stageSelectText;
    int totalPlayersQualified = 0;
    Ref<Canvas> mainCanvas;
    Ref<Camera> mainCam;
    Ref<GameObject> menuCam;
    Ref<ScrollView> stageScroll;
    Controller fallPlayers;
    Controller enemyController;
    Ref<Canvas> worldCanvas;
    Ref<GameObject> defeatVicPanel;
    Ref<MenuManager> menuManager;
    Ref<ChangeAIPath> changeAIPath;
    float initialScrollPos = 0;
    std::vector<Stage> stage;
    Ref<FallingPlayers> fallingPlayers;
    Controller fallAnimator;
    Controller playerAnimator;
    Ref<PlayerManager> pm;
    Ref<GameObject> customizationArrow;
    GameState game_state = GameState::Seek;
    bool populating = false;
    bool startCountDown = false;
    bool hasWon = false;
    bool newLevelComplete = false;
    bool findNearPlayer = false;
    // The results' time taken on a classic level.
    Ref<Text> timeTakenText;
    // Knock-out results: the results title, and why the run ended where it did.
    Ref<Text> resultsTitleText;
    Ref<Text> knockOutSummaryText;
    // Every result: what happened (under the title), the freezes against the target, and the
    // coins the match paid, beside the balance counting up.
    Ref<Text> resultsCaptionText;
    Ref<Text> resultsFreezesText;
    Ref<Text> coinsEarnedText;
    // The results stand: the gold step is the winner's; a lost match stands on the plain one.
    Ref<GameObject> winnerStep;
    Ref<GameObject> plainStep;
    // The knock-out stage clock: seconds of play left in the running stage, and its label.
    double stageTimeLeft = 0;
    Ref<Text> stageClockText;

    // The running classic level's row (past the last level, one of the hardest rows), or
    // null when `current_level` is below 1 or the table has no row for it.
    const Level* currentLevel() const {
        const int rows = static_cast<int>(levels.size());
        const int count = max_levels > 0 ? std::min(max_levels, rows) : rows;
        const int row = ClassicLadder{count, encore_rows}.rowFor(current_level);
        if (row < 1) return nullptr;
        return &levels[static_cast<size_t>(row - 1)];
    }
};

}  // namespace icetag
