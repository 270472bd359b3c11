// The classic match flow: mode button, arena list, arena building and the countdown.
// Declared with the director so that its buttons and routines exist; the flow itself lands
// with the classic match work.
#include "match/GameController.h"

namespace icetag {

void GameController::OnClickSeek() {}

Routine GameController::LoadingClassicStage() { co_return; }

void GameController::StageSelect(int /*stageNo*/) {}

void GameController::SpawnLevel(int /*index*/) {}

Routine GameController::LoadClassic() { co_return; }

// Until the countdown lands, a started step never ends, so the trigger fires once.
Routine GameController::CountDown() { co_return; }

Routine GameController::TimeSec() { co_return; }

Routine GameController::SpawnEnemies() { co_return; }

}  // namespace icetag
