#include "match/QualifiedBadge.h"

#include "combat/IceAttack.h"
#include "match/GameController.h"

namespace icetag {

void QualifiedBadge::Update() {
    const GameController* d = GameController::instance();
    const bool through = d && d->game_state == GameController::GameState::KnockOut &&
                         d->game_started && d->playerIceAttack && d->playerIceAttack->isQualified;
    if (badge && badge->activeSelf() != through) badge->SetActive(through);
}

}  // namespace icetag
