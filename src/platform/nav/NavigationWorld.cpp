/*
 * Keeps agents and obstacles in step with one navigation mesh and its Detour crowd. Components
 * register themselves, and the world writes its bookkeeping, such as crowd index, obstacle id and
 * transform version, straight into them. Each step first re-carves obstacles whose transform
 * version changed, then re-places agents moved from outside, runs the crowd and writes the results
 * to the transforms. Replacing the mesh rebuilds the crowd and carves the obstacles again, since
 * indices and ids belong to the old one. The mesh must outlive the crowd that points into it.
 */
#include "platform/nav/NavigationWorld.h"

#include <DetourCrowd.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshObstacle.h"

namespace icetag {

namespace {

constexpr int kMinCrowdCapacity = 64;
constexpr unsigned char kCrowdFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS |
                                      DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_OBSTACLE_AVOIDANCE |
                                      DT_CROWD_SEPARATION;

float radians(float degrees) { return degrees * std::numbers::pi_v<float> / 180.0f; }
float degrees(float radians) { return radians * 180.0f / std::numbers::pi_v<float>; }

// Turns the object about the vertical axis towards `heading`, at most `maxDegrees`.
void turnTowards(Transform& t, const Vec3& heading, float maxDegrees) {
    const Vec3 f = t.forward();
    const float current = degrees(std::atan2(f.x, f.z));
    const float target = degrees(std::atan2(heading.x, heading.z));
    // Takes the short way round: facing 170 and heading for -170, the raw difference of -340
    // becomes 20.
    float delta = std::remainder(target - current, 360.0f);
    delta = std::clamp(delta, -maxDegrees, maxDegrees);
    const float yaw = radians(current + delta);
    // The rotation is rebuilt from yaw alone, so pitch and roll are dropped.
    t.setRotation(Quat::lookRotation({std::sin(yaw), 0, std::cos(yaw)}));
}

}  // namespace

void NavigationWorld::CrowdDeleter::operator()(dtCrowd* c) const { dtFreeCrowd(c); }

NavigationWorld::NavigationWorld(Engine& engine) : EngineService(engine) {}

NavigationWorld::~NavigationWorld() {
    // Components may outlive this service, and their destructors call the world if world_ is set,
    // so the back pointers are cleared here.
    for (NavMeshAgent* a : agents_) {
        a->world_ = nullptr;
        a->crowdIndex_ = -1;
    }
    for (NavMeshObstacle* o : obstacles_) {
        o->world_ = nullptr;
        o->obstacle_ = 0;
    }
    crowd_.reset();
}

// Drops mesh and crowd but keeps the registrations, so components still leave through their own
// OnDisable or destructor.
void NavigationWorld::beforeSceneUnload() { setNavMesh(nullptr); }

void NavigationWorld::setNavMesh(std::unique_ptr<NavMesh> mesh) {
    for (NavMeshAgent* a : agents_) a->crowdIndex_ = -1;
    // Old ids mean nothing to the new mesh; left in place, placeObstacle would ask it to remove
    // obstacles it never had.
    for (NavMeshObstacle* o : obstacles_) o->obstacle_ = 0;
    // The crowd goes before the mesh it refers to.
    crowd_.reset();
    mesh_ = std::move(mesh);
    rebuildCrowd();
    for (NavMeshObstacle* o : obstacles_) placeObstacle(*o);
    // Carves right away, so path queries need not wait for the next step.
    if (mesh_) mesh_->update();
    obstaclesDirty_ = false;
}

NavPath NavigationWorld::CalculatePath(const Vec3& from, const Vec3& to) const {
    return mesh_ ? mesh_->calculatePath(from, to) : NavPath{};
}

std::optional<Vec3> NavigationWorld::SamplePosition(const Vec3& position, float maxDistance) const {
    return mesh_ ? mesh_->samplePosition(position, maxDistance) : std::nullopt;
}

// ---- agents ----

void NavigationWorld::rebuildCrowd() {
    for (NavMeshAgent* a : agents_) a->crowdIndex_ = -1;
    crowd_.reset();
    if (!mesh_) return;
    // Leaves at least twice the room needed, so rebuilds stay rare. The 65th agent overflows 64
    // places; 65 * 2 = 130, so the capacity doubles to 128 and then 256.
    crowdCapacity_ = kMinCrowdCapacity;
    while (crowdCapacity_ < static_cast<int>(agents_.size()) * 2) crowdCapacity_ *= 2;
    const NavMeshSettings& s = mesh_->settings();
    crowd_.reset(dtAllocCrowd());
    // The placement search box is derived from this; make it reach a body's height.
    crowd_->init(crowdCapacity_, std::max(s.agentRadius, s.agentHeight), &mesh_->detourMesh());
    dtObstacleAvoidanceParams avoidance = *crowd_->getObstacleAvoidanceParams(0);
    avoidance.velBias = 0.5f;
    avoidance.adaptiveDivs = 5;
    avoidance.adaptiveRings = 2;
    avoidance.adaptiveDepth = 1;
    crowd_->setObstacleAvoidanceParams(0, &avoidance);
    // Targets were lost with the old crowd, so unfinished trips are requested again from where
    // each object stands.
    for (NavMeshAgent* a : agents_) {
        joinCrowd(*a, a->transform().position());
        if (a->hasDestination_ && !a->isStopped_ && !a->arrived_) requestDestination(*a);
    }
}

// Adds the agent to the crowd at a world position. Size comes from the mesh settings, because the
// mesh was eroded for that radius; only speed and acceleration are the agent's own.
void NavigationWorld::joinCrowd(NavMeshAgent& agent, const Vec3& position) {
    if (!crowd_) return;
    const NavMeshSettings& s = mesh_->settings();
    dtCrowdAgentParams p{};
    p.radius = s.agentRadius;
    p.height = s.agentHeight;
    p.maxAcceleration = agent.acceleration_;
    p.maxSpeed = agent.speed_;
    p.collisionQueryRange = s.agentRadius * 12;
    p.pathOptimizationRange = s.agentRadius * 30;
    p.separationWeight = 2;
    p.updateFlags = kCrowdFlags;
    p.obstacleAvoidanceType = 0;
    p.queryFilterType = 0;
    p.userData = &agent;
    const Vec3 at = mesh_->toMesh(position);
    agent.crowdIndex_ = crowd_->addAgent(&at.x, &p);
    // Marks the current transform as known, so moveAgents does not place the agent a second time.
    agent.writtenVersion_ = agent.transform().version();
}

void NavigationWorld::leaveCrowd(NavMeshAgent& agent) {
    if (crowd_ && agent.crowdIndex_ >= 0) crowd_->removeAgent(agent.crowdIndex_);
    agent.crowdIndex_ = -1;
}

void NavigationWorld::addAgent(NavMeshAgent& agent) {
    if (agent.world_ == this) return;
    agent.world_ = this;
    agent.hasDestination_ = agent.arrived_ = false;
    agents_.push_back(&agent);
    // Without a mesh the agent is just registered; setNavMesh puts it in a crowd later.
    if (!mesh_) return;
    // The new agent is already in agents_, so a rebuild adds it too and joinCrowd must not run
    // again.
    if (static_cast<int>(agents_.size()) > crowdCapacity_)
        rebuildCrowd();
    else
        joinCrowd(agent, agent.transform().position());
}

void NavigationWorld::removeAgent(NavMeshAgent& agent) {
    if (agent.world_ != this) return;
    leaveCrowd(agent);
    std::erase(agents_, &agent);
    agent.world_ = nullptr;
    agent.hasDestination_ = agent.arrived_ = false;
}

const dtCrowdAgent* NavigationWorld::crowdAgent(const NavMeshAgent& agent) const {
    if (!crowd_ || agent.crowdIndex_ < 0) return nullptr;
    return crowd_->getAgent(agent.crowdIndex_);
}

bool NavigationWorld::requestDestination(NavMeshAgent& agent) {
    if (!crowd_ || agent.crowdIndex_ < 0) return false;
    Vec3 nearest;
    const dtPolyRef ref = mesh_->nearestPoly(agent.destination_, &nearest);
    if (!ref) return false;
    // Keeps the snapped point, so remaining distance and arrival are measured to a place the agent
    // can reach.
    agent.destination_ = mesh_->toWorld(nearest);
    agent.arrived_ = false;
    return crowd_->requestMoveTarget(agent.crowdIndex_, ref, &nearest.x);
}

void NavigationWorld::stopAgent(NavMeshAgent& agent) {
    if (crowd_ && agent.crowdIndex_ >= 0) crowd_->resetMoveTarget(agent.crowdIndex_);
}

void NavigationWorld::updateAgentParameters(NavMeshAgent& agent) {
    if (!crowd_ || agent.crowdIndex_ < 0) return;
    // Starts from a copy of the current parameters, so the others keep their values.
    dtCrowdAgentParams p = crowd_->getAgent(agent.crowdIndex_)->params;
    p.maxSpeed = agent.speed_;
    p.maxAcceleration = agent.acceleration_;
    crowd_->updateAgentParameters(agent.crowdIndex_, &p);
}

// Leaves and rejoins the crowd at the new place. This loses the move target, so a caller that
// wants the trip to go on must request it again.
void NavigationWorld::placeAgent(NavMeshAgent& agent, const Vec3& position) {
    if (!crowd_) return;
    leaveCrowd(agent);
    joinCrowd(agent, position);
}

void NavigationWorld::moveAgents(float dt) {
    // Objects moved by code or physics since they were last written: the agent follows.
    for (NavMeshAgent* a : agents_) {
        if (a->crowdIndex_ < 0 || a->transform().version() == a->writtenVersion_) continue;
        placeAgent(*a, a->transform().position());
        if (a->hasDestination_ && !a->isStopped_ && !a->arrived_) requestDestination(*a);
    }
    crowd_->update(dt, nullptr);
    for (NavMeshAgent* a : agents_) {
        if (a->crowdIndex_ < 0) continue;
        const dtCrowdAgent* ag = crowd_->getAgent(a->crowdIndex_);
        Transform& t = a->transform();
        // With no mesh under the agent, its object is left alone. Noting the version stops a new
        // placement attempt on each step until the object moves.
        if (!ag->active || ag->state == DT_CROWDAGENT_STATE_INVALID) {
            a->writtenVersion_ = t.version();
            continue;
        }
        t.setPosition(mesh_->toWorld({ag->npos[0], ag->npos[1], ag->npos[2]}));
        const Vec3 heading{ag->vel[0], 0, ag->vel[2]};
        // Below this speed the direction is mostly jitter, so the object keeps its facing.
        if (a->updateRotation_ && heading.length() > 0.1f)
            turnTowards(t, heading, a->angularSpeed_ * dt);
        if (a->hasDestination_ && !a->arrived_ && !a->isStopped_ &&
            ag->targetState == DT_CROWDAGENT_TARGET_VALID) {
            // Arrival counts only when the known corners reach the path's end; otherwise the
            // distance is partly a straight-line guess and could be short across a wall.
            const bool endInSight =
                ag->ncorners == 0 || (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END);
            // The floor of 0.1 lets an agent with a stopping distance of 0 arrive, since it seldom
            // lands exactly on the point.
            if (endInSight && a->remainingDistance() <= std::max(a->stoppingDistance_, 0.1f)) {
                a->arrived_ = true;
                crowd_->resetMoveTarget(a->crowdIndex_);
            }
        }
        // Taken after position and rotation are written, so the world's own writes do not look
        // like outside moves.
        a->writtenVersion_ = t.version();
    }
}

// ---- obstacles ----

void NavigationWorld::addObstacle(NavMeshObstacle& obstacle) {
    if (obstacle.world_ == this) return;
    obstacle.world_ = this;
    obstacles_.push_back(&obstacle);
    placeObstacle(obstacle);
}

void NavigationWorld::removeObstacle(NavMeshObstacle& obstacle) {
    if (obstacle.world_ != this) return;
    if (mesh_ && obstacle.obstacle_) {
        mesh_->removeObstacle(obstacle.obstacle_);
        obstaclesDirty_ = true;
    }
    obstacle.obstacle_ = 0;
    std::erase(obstacles_, &obstacle);
    obstacle.world_ = nullptr;
}

void NavigationWorld::obstacleChanged(NavMeshObstacle& obstacle) {
    // Sets a version that the transform's counter is not expected to hold, so the next
    // syncObstacles places the obstacle again.
    obstacle.syncedVersion_ = ~uint64_t{0};
}

void NavigationWorld::placeObstacle(NavMeshObstacle& o) {
    Transform& t = o.transform();
    // Recorded even without a mesh, as setNavMesh places every registered obstacle anyway.
    o.syncedVersion_ = t.version();
    if (!mesh_) return;
    if (o.obstacle_) mesh_->removeObstacle(o.obstacle_);
    const Vec3 center = t.TransformPoint(o.center_);
    const Vec3 s = t.lossyScale();
    if (o.shape_ == NavMeshObstacle::Shape::Box) {
        const Vec3 size = scale(o.size_, s);
        // Half extents must be positive, so a mirrored (negative) scale is made absolute.
        const Vec3 half{std::abs(size.x) * 0.5f, std::abs(size.y) * 0.5f, std::abs(size.z) * 0.5f};
        const Vec3 f = t.forward();
        o.obstacle_ = mesh_->addBoxObstacle(center, half, degrees(std::atan2(f.x, f.z)));
    } else {
        // A cylinder stays round, so the larger horizontal scale wins: radius 0.5 under scale (2,
        // 1, 3) gives 1.5.
        const float r = std::abs(o.radius_) * std::max(std::abs(s.x), std::abs(s.z));
        const float h = std::abs(o.height_ * s.y);
        // The cylinder is given by its base, so the centre drops by half the height, 1 unit for a
        // height of 2.
        o.obstacle_ = mesh_->addCylinderObstacle(center - Vec3{0, h * 0.5f, 0}, r, h);
    }
    obstaclesDirty_ = true;
}

void NavigationWorld::syncObstacles() {
    if (!mesh_) return;
    for (NavMeshObstacle* o : obstacles_)
        if (o->transform().version() != o->syncedVersion_) placeObstacle(*o);
    if (obstaclesDirty_) {
        mesh_->update();
        obstaclesDirty_ = false;
    }
}

void NavigationWorld::step(double scaledDelta) {
    // Runs before the time check, so obstacles are carved even while the game is paused.
    syncObstacles();
    // Written as a negated test so that a NaN delta is turned away along with zero and negative
    // ones.
    if (!crowd_ || !(scaledDelta > 0)) return;
    moveAgents(static_cast<float>(scaledDelta));
}

}  // namespace icetag
