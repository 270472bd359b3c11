#include "match/StageSkip.h"

#include "combat/IceAttack.h"
#include "match/GameController.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"

namespace icetag {

void StageSkip::Update() {
    GameController* d = GameController::instance();
    const bool offered = d && d->game_state == GameController::GameState::KnockOut &&
                         d->game_started && d->playerIceAttack && d->playerIceAttack->isQualified;
    if (button && button->activeSelf() != offered) button->SetActive(offered);
    // Not while paused: the pause panel is over the match.
    if (offered && engine().time().timeScale() > 0 && engine().input().GetKeyDown(kSkipKey))
        d->OnClickSkipStage();
}

}  // namespace icetag
