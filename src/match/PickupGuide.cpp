#include "match/PickupGuide.h"

#include <limits>

#include "combat/IceAttack.h"
#include "match/IcePickup.h"
#include "platform/core/Engine.h"
#include "platform/nav/NavigationWorld.h"
#include "platform/render/LineRenderer.h"
#include "rules/MatchDirector.h"

namespace icetag {

bool PickupGuide::needed() const {
    if (!director) return false;
    const MatchState& match = director->state();
    if (match.game_state != MatchState::GameState::KnockOut || !match.game_started) return false;
    const IceAttack* player = match.playerIceAttack.get();
    return player && player->iceBallsLeft <= 0 && !player->isFreezed && !player->stageCompleted;
}

Ref<GameObject> PickupGuide::nearestPickup() const {
    const IceAttack* player = director->state().playerIceAttack.get();
    const Vec3 from = player->transform().position();
    Ref<GameObject> best;
    float bestDistance = std::numeric_limits<float>::max();
    for (IcePickup* pickup : engine().FindObjectsOfType<IcePickup>()) {
        const float d = distance(pickup->transform().position(), from);
        if (d < bestDistance) {
            bestDistance = d;
            best = &pickup->gameObject();
        }
    }
    return best;
}

void PickupGuide::Update() {
    const bool wanted = needed();
    if (wanted) {
        sinceReplan_ += static_cast<float>(engine().time().deltaTime());
        if (sinceReplan_ >= kReplanSeconds || !target_ || !target_->activeInHierarchy()) {
            sinceReplan_ = 0;
            target_ = nearestPickup();
            if (target_) {
                const Vec3 from = director->state().playerIceAttack->transform().position();
                const Vec3 to = target_->transform().position();
                path_ = engine().service<NavigationWorld>().CalculatePath(from, to);
                // Off the navigation mesh a straight line still points the way.
                if (path_.corners.size() < 2) path_.corners = {from, to};
            }
        }
    } else {
        target_ = Ref<GameObject>();
        sinceReplan_ = kReplanSeconds;
    }
    const bool guiding = wanted && target_;
    if (hint && hint->activeSelf() != wanted) hint->SetActive(wanted);
    if (!line) return;
    if (!guiding) {
        line->setPositionCount(0);
        return;
    }
    drawPath();
}

void PickupGuide::drawPath() {
    // The line starts at the player's feet as they move, not where the last plan began.
    std::vector<Vec3> points = path_.corners;
    points.front() = director->state().playerIceAttack->transform().position();
    for (Vec3& p : points) p.y += kLineLift;
    line->SetPositions(std::move(points));
}

}  // namespace icetag
