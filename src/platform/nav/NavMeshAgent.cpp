/*
 * Passes movement commands to the NavigationWorld and reads progress back from the crowd agent
 * that world keeps for this component. Enabling registers the agent, and the world then fills
 * world_ and crowdIndex_; null and -1 mean not registered and not in a crowd. The world shares
 * hasDestination_ and arrived_ and sets arrived_ while stepping. The queries combine these flags
 * with Detour's target state.
 */
#include "platform/nav/NavMeshAgent.h"

#include <DetourCrowd.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavigationWorld.h"

namespace icetag {

// The world keeps a raw pointer to this agent, so it must drop it before the memory goes.
NavMeshAgent::~NavMeshAgent() {
    if (world_) world_->removeAgent(*this);
}

void NavMeshAgent::OnEnable() { engine().service<NavigationWorld>().addAgent(*this); }

void NavMeshAgent::OnDisable() {
    if (world_) world_->removeAgent(*this);
}

bool NavMeshAgent::SetDestination(const Vec3& target) {
    if (!world_ || crowdIndex_ < 0) return false;
    destination_ = target;
    hasDestination_ = true;
    arrived_ = false;
    if (isStopped_) return true;  // planned when it walks on
    // This also replaces destination_ with the mesh point nearest to the target.
    if (!world_->requestDestination(*this)) {
        hasDestination_ = false;
        return false;
    }
    return true;
}

bool NavMeshAgent::Warp(const Vec3& position) {
    if (!world_ || !world_->navMesh()) return false;
    Vec3 onMesh;
    if (!world_->navMesh()->nearestPoly(position, &onMesh)) return false;
    // nearestPoly answers in mesh space, while the transform and placeAgent take world space.
    onMesh = world_->navMesh()->toWorld(onMesh);
    // Moved before placeAgent, which records the transform version; otherwise the next step would
    // take this write for an outside move.
    transform().setPosition(onMesh);
    world_->placeAgent(*this, onMesh);
    hasDestination_ = arrived_ = false;
    return true;
}

void NavMeshAgent::ResetPath() {
    if (!world_) return;
    hasDestination_ = arrived_ = false;
    world_->stopAgent(*this);
}

void NavMeshAgent::setSpeed(float s) {
    speed_ = s;
    if (world_) world_->updateAgentParameters(*this);
}

void NavMeshAgent::setAcceleration(float a) {
    acceleration_ = a;
    if (world_) world_->updateAgentParameters(*this);
}

void NavMeshAgent::setIsStopped(bool stopped) {
    if (!world_ || isStopped_ == stopped) return;
    isStopped_ = stopped;
    // Only the crowd's target is dropped. hasDestination_ stays set, so walking on can plan to the
    // same point again.
    if (stopped)
        world_->stopAgent(*this);
    else if (hasDestination_ && !arrived_)
        world_->requestDestination(*this);
}

bool NavMeshAgent::isOnNavMesh() const {
    const dtCrowdAgent* ag = world_ ? world_->crowdAgent(*this) : nullptr;
    return ag && ag->state == DT_CROWDAGENT_STATE_WALKING;
}

bool NavMeshAgent::pathPending() const {
    const dtCrowdAgent* ag = world_ ? world_->crowdAgent(*this) : nullptr;
    if (!ag || !hasDestination_) return false;
    return ag->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
           ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

bool NavMeshAgent::hasPath() const {
    const dtCrowdAgent* ag = world_ ? world_->crowdAgent(*this) : nullptr;
    // Arrival resets the crowd target, so arrived_ has to stand in for the valid state.
    return ag && hasDestination_ && (arrived_ || ag->targetState == DT_CROWDAGENT_TARGET_VALID);
}

float NavMeshAgent::remainingDistance() const {
    const dtCrowdAgent* ag = world_ ? world_->crowdAgent(*this) : nullptr;
    if (!ag || !hasDestination_) return 0;
    const NavMesh& mesh = *world_->navMesh();
    const Vec3 here = mesh.toWorld({ag->npos[0], ag->npos[1], ag->npos[2]});
    if (arrived_ || isStopped_) return distance(here, destination_);
    if (pathPending() || ag->targetState != DT_CROWDAGENT_TARGET_VALID)
        return std::numeric_limits<float>::infinity();
    float sum = 0;
    Vec3 at = here;
    for (int i = 0; i < ag->ncorners; ++i) {
        const Vec3 corner = mesh.toWorld(
            {ag->cornerVerts[i * 3], ag->cornerVerts[i * 3 + 1], ag->cornerVerts[i * 3 + 2]});
        sum += distance(at, corner);
        at = corner;
    }
    // The crowd knows just the next few corners. If the last one is not the path's end, a straight
    // line stands in for the rest, so the sum can be too short.
    if (ag->ncorners == 0 || !(ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END))
        sum += distance(at, destination_);
    return sum;
}

Vec3 NavMeshAgent::velocity() const {
    const dtCrowdAgent* ag = world_ ? world_->crowdAgent(*this) : nullptr;
    return ag ? Vec3{ag->vel[0], ag->vel[1], ag->vel[2]} : Vec3{};
}

}  // namespace icetag
