#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Singleton.h"
#include "platform/math/Vec3.h"
#include "rules/MatchDirector.h"
#include "rules/MatchState.h"

namespace icetag {

class IceAttack;

// The match director of the main scene: the chosen mode, the built arena, the running level or
// stage, the roster of characters and the HUD. Its frame tick starts countdown steps, refreshes
// the HUD every 30th frame and takes the match's end decisions. Scene fields are set by the
// scene builder; everything else starts at zero.
class GameController : public MatchDirector, public MatchState {
  public:
    static GameController* instance() { return Singleton<GameController>::Get(); }

    const MatchState& state() const override { return *this; }
    void JoinRoster(IceAttack& attack) override;
    void HiderFrozen() override;
    void HiderRescued() override;
    void PlayerCaught() override;
    void PlayerScored(int score) override;
    void CharacterQualified() override;
    Ref<GameObject> PlaceNewIcePickUp() override;
    Ref<GameObject> PlaceNewIcePickUp2() override;

    void Awake() override;
    void Update() override;
    const OperationTable& operations() const override;

    // Small operations.
    void OnClickSelectedMode();
    void TurnOffButtons();
    void OnClickPause();
    void OnClickResume();
    void ShowInterstitial();

    // Classic flow.
    void OnClickSeek();
    Routine LoadingClassicStage();
    void StageSelect(int stageNo);
    void SpawnLevel(int index);
    Routine LoadClassic();
    Routine CountDown();
    // The knock-out counters of the coming stage: nobody frozen or through yet, its quotas.
    void showFreshStageCounters();
    Routine TimeSec();
    Routine SpawnEnemies();

    // Knock-out flow.
    void OnClickHide() override;
    void MatchMaking();
    Routine Population();
    Routine LoadingStageCanvas();
    Routine FindNearestPlayer();
    Routine FallPlayers();
    // The lobby label for this many characters: "POPULATING n / 20".
    static std::string LobbyText(int count);

    // Ice pickups.
    void SpawnIceCollectable();
    void AddIcePickUp() override;
    void RemoveIcePickUp() override;
    // A copy of the pickup at a random pickup point of the built arena; none without points.
    Ref<GameObject> PlaceIcePickUp();
    // Makes a pickup a child of the current arena, so that it is hidden with it.
    void ParentToArena(const Ref<GameObject>& pickUp) override;

    // Match end and navigation.
    void Victory();
    void Defeat();
    Routine ShowVictoryAd();
    Routine ShowDefeatAd();
    void OnLevelComplete();
    void OnClickRestartOrDefeat();
    void OnClickRestartAfterGame();
    void OnClickRestart();
    void OnClickHome();
    void OnClickBack();

  private:
    void knockOutTick();
    void classicTick();
    void endKnockOutStage();
    // The classic time left in `timer_text`, red for the last seconds.
    void showTimeLeft();
    // The running classic level's row, or null when `current_level` is outside the table.
    const Level* currentLevel() const;
    // Results staging shared by victory and defeat.
    void stageResultsPlayer(const Controller& controller, bool withConfetti);
    void stageResultsView(bool defeat);
    void showTimeTaken();
    void hideMatchMarkers();
    void beginFirstRunCustomization();
    void resetPlayerForNewRun(IceAttack& player);
    void closeResultsScreen();
    // Waits that long on the defeat results, or less once the player taps to continue.
    Routine waitUnlessTapped(double seconds);
    bool tappedToContinue() const;
    bool resultsTapped_ = false;
    void rejoinRoster();
    // Where the playing character waited when the first lobby opened.
    Vec3 lobbySpot_;
    bool lobbySpotKnown_ = false;
    Routine spawnKnockOutCharacters();
    void resetForNextStage(IceAttack& entry);
};

}  // namespace icetag
