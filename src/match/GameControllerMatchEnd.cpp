// Match end and navigation: results, restarts and the ways home. The results staging, the
// rewards and the scene reloads land with the match-end work; the end flag is set here so that
// everything reading it sees the match as over.
#include "match/GameController.h"

namespace icetag {

void GameController::Victory() { level_completed = true; }

void GameController::Defeat() { level_completed = true; }

Routine GameController::ShowVictoryAd() { co_return; }

Routine GameController::ShowDefeatAd() { co_return; }

void GameController::OnLevelComplete() {}

void GameController::OnClickRestartOrDefeat() {}

void GameController::OnClickRestartAfterGame() {}

void GameController::OnClickRestart() {}

void GameController::OnClickHome() {}

void GameController::OnClickBack() {}

}  // namespace icetag
