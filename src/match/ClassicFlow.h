#pragma once

#include "platform/core/Routine.h"

namespace icetag {

class GameController;
class MatchHud;

// The classic match: the mode button, the arena list, building the chosen arena, the countdown
// (which a knock-out stage shares), the clock, the level's hiders and the level won.
class ClassicFlow {
  public:
    ClassicFlow(GameController& director, MatchHud& hud) : director_(director), hud_(hud) {}

    void OnClickSeek();
    Routine LoadingClassicStage();
    void StageSelect(int stageNo);
    void SpawnLevel(int index);
    Routine LoadClassic();
    Routine CountDown();
    Routine TimeSec();
    Routine SpawnHiders();
    // The frame tick of a level in play: the clock's next step and the victory check.
    void Tick();

  private:
    GameController& director_;
    MatchHud& hud_;
};

}  // namespace icetag
