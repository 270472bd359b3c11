#pragma once

#include "platform/core/Routine.h"
#include "rules/MatchState.h"

namespace icetag {

class GameController;
class IceAttack;
class MatchHud;

// The three knock-out stages: loading a stage behind the track slide, its characters, the
// player's nearest target, the stage clock, the stage's end when its quota is filled or its
// clock runs out, and the falling-players transition that drops the characters who did not
// qualify.
class KnockOutStages {
  public:
    KnockOutStages(GameController& director, MatchHud& hud) : director_(director), hud_(hud) {}

    Routine LoadingStageCanvas();
    // The stage's characters: the lobby's AIs for the first stage, the qualified ones reset
    // for a later one.
    Routine SpawnCharacters();
    Routine FindNearestPlayer();
    Routine FallPlayers();
    // Every frame of a stage in play: the clock runs down.
    void Tick();
    // On a HUD refresh frame of a stage in play: the stage ends once its quota is filled or its
    // clock has run out; until then the player's target is looked up again.
    void CheckStageEnd();
    // The player, through already, moves on at once: the places left go by rank, as when the
    // clock runs out. Nothing happens before the player is through or outside play.
    void SkipStage();

  private:
    const MatchState::Stage* currentStage() const;
    // The places the quota has left go to the best of the characters not through yet.
    void fillQuotaByRank();
    void endStage();
    void resetForNextStage(IceAttack& entry);

    GameController& director_;
    MatchHud& hud_;
};

}  // namespace icetag
