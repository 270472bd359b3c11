#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "match/ClassicFlow.h"
#include "match/IcePickupSpawner.h"
#include "match/KnockOutLobby.h"
#include "match/KnockOutStages.h"
#include "match/MatchEnd.h"
#include "match/MatchHud.h"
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
// stage, the roster of characters and the HUD. It holds the match's state and its frame tick,
// and its operations (bound to buttons, reached by delayed calls and routines) hand on to the
// part that carries each flow: the classic match, the knock-out lobby and stages, the ice
// pickups, the match end and the HUD. Its routines all run on this component, so deactivating
// it ends them. Scene fields are set by the scene builder; everything else starts at zero.
class GameController : public MatchDirector, public MatchState {
  public:
    static GameController* instance() { return Singleton<GameController>::Get(); }

    const MatchState& state() const override { return *this; }
    void JoinRoster(IceAttack& attack) override;
    void HiderFrozen() override;
    void HiderRescued() override;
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
    Routine TimeSec();
    Routine SpawnEnemies();

    // Knock-out flow.
    void OnClickHide() override;
    void MatchMaking();
    Routine Population();
    Routine LoadingStageCanvas();
    Routine FindNearestPlayer();
    Routine FallPlayers();
    // The skip button: a player through the stage goes on to what follows it at once.
    void OnClickSkipStage();

    // Ice pickups.
    void SpawnIceCollectable();
    void AddIcePickUp() override;
    void RemoveIcePickUp() override;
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
    MatchHud hud_{*this};
    ClassicFlow classic_{*this, hud_};
    KnockOutLobby lobby_{*this};
    KnockOutStages stages_{*this, hud_};
    IcePickupSpawner pickups_{*this};
    MatchEnd end_{*this};
    // A pause during the seeker's slow motion resumes into it, not at full speed.
    float timeScaleBeforePause_ = 1;
};

}  // namespace icetag
