#pragma once

#include "platform/core/Routine.h"

namespace icetag {

class GameController;
class IceAttack;
class MatchHud;

// The three knock-out stages: loading a stage behind the track slide, its characters, the
// player's nearest target, the stage's end when its quota is filled, and the falling-players
// transition that drops the characters who did not qualify.
class KnockOutStages {
  public:
    KnockOutStages(GameController& director, MatchHud& hud) : director_(director), hud_(hud) {}

    Routine LoadingStageCanvas();
    // The stage's characters: the lobby's AIs for the first stage, the qualified ones reset
    // for a later one.
    Routine SpawnCharacters();
    Routine FindNearestPlayer();
    Routine FallPlayers();
    // On a HUD refresh frame of a stage in play: the stage ends once its quota is filled;
    // until then the player's target is looked up again.
    void CheckStageEnd();

  private:
    void endStage();
    void resetForNextStage(IceAttack& entry);

    GameController& director_;
    MatchHud& hud_;
};

}  // namespace icetag
