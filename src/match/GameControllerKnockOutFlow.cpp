// The knock-out flow: lobby, stage loading, target search and the falling-players transition.
// Declared with the director so that the frame tick can start them; the flow itself lands
// with the knock-out match work.
#include "match/GameController.h"

namespace icetag {

void GameController::OnClickHide() {}

void GameController::MatchMaking() {}

Routine GameController::Population() { co_return; }

Routine GameController::LoadingStageCanvas() { co_return; }

Routine GameController::FindNearestPlayer() { co_return; }

Routine GameController::FallPlayers() { co_return; }

}  // namespace icetag
