#include "combat/EnemyManager.h"

#include <algorithm>

#include "combat/Explode.h"
#include "combat/IceAttack.h"
#include "combat/VFXManager.h"
#include "meta/SoundManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/ActiveSwitch.h"
#include "platform/core/Engine.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/OffscreenIndicatorTarget.h"
#include "player/FootPrintDetector.h"
#include "player/PlayerManager.h"
#include "player/PlayerMovement.h"
#include "rules/MatchDirector.h"

namespace icetag {
namespace {

// Compared in squared form in steerTo: an offset of 0.003 by 0.004 gives 0.000025, below 0.0001,
// and counts as the same point.
constexpr float kSameDestination = 0.01f;

float distanceBetween(const GameObject& a, const GameObject& b) {
    return distance(a.transform().position(), b.transform().position());
}

}  // namespace

const OperationTable& EnemyManager::operations() const {
    static const OperationTable table = [] {
        OperationTable t;
        // Each name this class passes to Invoke has its entry here; keep the two in step when
        // renaming.
        t.add("ResetPoints", &EnemyManager::ResetPoints)
            .add("GotoFirstPointOfSpawnPoint", &EnemyManager::GotoFirstPointOfSpawnPoint)
            .add("ReachFirstPoint", &EnemyManager::ReachFirstPoint)
            .add("GoForHelp", &EnemyManager::GoForHelp)
            .add("ResetSpeed", &EnemyManager::ResetSpeed)
            .add("SetSpeed", &EnemyManager::SetSpeed)
            .add("PrintLeftFoot", &EnemyManager::PrintLeftFoot)
            .add("PrintRightFoot", &EnemyManager::PrintRightFoot)
            .add("TurnOffBlendListCam", &EnemyManager::TurnOffBlendListCam);
        return t;
    }();
    return table;
}

void EnemyManager::OnEnable() { ResetPoints(); }

void EnemyManager::ResetPoints() {
    engine().debugLog().Log("Called");
    // The director's routes of the built arena replace the first four; the records keep
    // their own first-point index.
    if (const MatchDirector* director = MatchDirector::instance()) {
        const std::vector<MatchState::Points>& routes = director->state().way_points;
        const size_t shared =
            std::min({spawn_points.size(), routes.size(), static_cast<size_t>(kDirectorRoutes)});
        for (size_t i = 0; i < shared; ++i) spawn_points[i].points = routes[i].points;
    }
    current_spawn_point = engine().random().Range(0, static_cast<int>(spawn_points.size()));
}

void EnemyManager::Start() {
    animator = GetComponent<Animator>();
    nma = GetComponent<NavMeshAgent>();
    iceAttack = GetComponent<IceAttack>();
    indicatorUI = indicator ? indicator->getComponent<OffscreenIndicatorTarget>() : nullptr;
    initial_speed = nma ? nma->speed() : 0;
    Invoke("GotoFirstPointOfSpawnPoint", kStartDelay);

    gameController = MatchDirector::instance();
    PlayerManager* playerState = PlayerManager::instance();
    player = playerState ? &playerState->gameObject() : nullptr;
    playerMovement = PlayerMovement::instance();

    if (!gameController) return;
    const bool classic = classicMode();
    // In the knock-out mode the indicator only marks the player's target, switched on by the
    // director's search.
    setActive(indicator, true);
    if (indicatorUI) {
        indicatorUI->setEnabled(true);
        indicatorUI->showBox = classic;
        indicatorUI->showArrow = classic;
    }
    if (sphereCollider) sphereCollider->setEnabled(classic);
}

bool EnemyManager::classicMode() const {
    return gameController && gameController->state().game_state == MatchState::GameState::Seek;
}

bool EnemyManager::agentEnabled() const { return nma && nma->enabled(); }

void EnemyManager::steerTo(const Vec3& target) {
    if (!agentEnabled()) return;
    // Asking again for the same point would only make the agent plan its path anew. The
    // agent keeps the destination snapped onto the mesh, so only the ground position counts.
    const Vec3 off = nma->destination() - target;
    const bool same = off.x * off.x + off.z * off.z < kSameDestination * kSameDestination;
    // An agent that has lost its path and is not planning one is asked again, even for the same
    // point.
    if (same && (nma->hasPath() || nma->pathPending())) return;
    nma->SetDestination(target);
}

void EnemyManager::setLocomotion(float taunt, float run) {
    if (!animator) return;
    animator->SetFloat("Taunt", taunt);
    animator->SetFloat("Run", run);
}

// Null when the index fits no route, as when spawn_points is empty, so callers must check.
const EnemyManager::Points* EnemyManager::route() const {
    if (current_spawn_point < 0 || static_cast<size_t>(current_spawn_point) >= spawn_points.size())
        return nullptr;
    return &spawn_points[static_cast<size_t>(current_spawn_point)];
}

// Null for an index outside the route and also for a point whose object is gone. The test for a
// negative index must come before the cast, which would turn it into a huge number.
GameObject* EnemyManager::wayPoint(int index) const {
    const Points* r = route();
    if (!r || index < 0 || static_cast<size_t>(index) >= r->points.size()) return nullptr;
    return r->points[static_cast<size_t>(index)].get();
}

void EnemyManager::Update() {
    if (classicMode() && classicStep()) return;
    walkRoute();
}

// Returns true when the frame is used up and the route must not be walked. The order matters: the
// touch comes first, so a hider frozen in this frame stops in this frame.
bool EnemyManager::classicStep() {
    const GameObject* target = player.get();
    const float toPlayer = target ? distanceBetween(*target, gameObject()) : 0;
    if (target && toPlayer < kTouchFreezeRange) {
        if (is_freezed) return true;
        // The player has to be moving: standing still beside a hider does not freeze it.
        if (agentEnabled() && playerMovement && playerMovement->movement.length() > 0)
            freezeByTouch();
    }
    if (is_freezed) return true;
    // With the player too close the rescue is only put off. go_for_help stays set, and the hider
    // walks its route until the player is far enough away.
    if (go_for_help && (!target || toPlayer > kRescueClearance)) {
        rescueStep();
        return true;
    }
    return false;
}

void EnemyManager::freezeByTouch() {
    nma->setIsStopped(true);
    nma->setEnabled(false);
    if (animator) animator->setEnabled(false);
    is_freezed = true;
    setActive(ice, true);
    if (SoundManager* sound = SoundManager::instance()) sound->PlayAudio(kFreezeClip);
    if (VFXManager* effects = VFXManager::instance()) effects->PlayParticle(transform().position());
    setActive(indicator, false);
    if (gameController) gameController->HiderFrozen();
}

void EnemyManager::rescueStep() {
    EnemyManager* fellow = freezed_player.get();
    if (!fellow) {
        // The frozen hider is gone (a restart destroyed it): nobody is left to rescue.
        going_for_help = false;
        go_for_help = false;
        return;
    }
    // The fellow may have been thawed by another hider on the way; both flags are then cleared and
    // this hider returns to its route.
    if (!fellow->is_freezed) go_for_help = false;
    setLocomotion(-1, -1);
    if (fellow->is_freezed) {
        if (nma) nma->setIsStopped(false);
        steerTo(fellow->transform().position());
    } else {
        going_for_help = false;
        go_for_help = false;
    }
    // Still too far off: the flags stay as they are, and the next frame continues the approach.
    if (distanceBetween(fellow->gameObject(), gameObject()) >= kThawRange) return;
    // A second rescuer arriving in the same frame finds it thawed already.
    if (fellow->is_freezed) fellow->thawedBy(*this);
    going_for_help = false;
    go_for_help = false;
}

void EnemyManager::thawedBy(const EnemyManager& rescuer) {
    is_freezed = false;
    if (animator) animator->setEnabled(true);
    if (nma) {
        nma->setEnabled(true);
        nma->setIsStopped(false);
    }
    if (explode)
        explode->Main();
    else
        setActive(ice, false);
    if (rescuer.classicMode()) setActive(indicator, true);
    if (rescuer.classicMode()) SoundManager::Play(SoundManager::Sfx::Thaw);
    if (rescuer.gameController) rescuer.gameController->HiderRescued();
}

void EnemyManager::facePlayer() {
    if (!player) return;
    Vec3 toPlayer = player->transform().position() - transform().position();
    // Upright: a hider looks across at the player, never up or down.
    toPlayer.y = 0;
    const float length = toPlayer.length();
    // Directly above or below the player there is no direction to look in, and the division would
    // be by zero.
    if (length <= 0) return;
    const Quat facing = Quat::lookRotation(toPlayer / length);
    if (!facing.approxEqual(transform().rotation(), 1e-6f)) transform().setRotation(facing);
}

// The stages are tested in order and each one clears its own flag when it hands over, so a hider
// that notices the player can set off in the same frame.
void EnemyManager::walkRoute() {
    // The ice attack steers the agent to an ice pickup meanwhile.
    if (iceAttack && iceAttack->followingIcePickUp) return;

    if (going_to_first_point) {
        const Points* r = route();
        // The target is the route record's own current_point, not the hider's counter of the same
        // name, which is used further down.
        if (GameObject* first = r ? wayPoint(r->current_point) : nullptr) {
            steerTo(first->transform().position());
            if (distanceBetween(*first, gameObject()) < kFirstPointRange) {
                // Cleared before the timer is set, so the rest is scheduled once and not again in
                // each frame spent near the point.
                going_to_first_point = false;
                if (nma) nma->setIsStopped(true);
                // Each value is 0 or 1, which gives four possible poses; -1 for both stands for
                // walking.
                setLocomotion(static_cast<float>(engine().random().Range(0, 2)),
                              static_cast<float>(engine().random().Range(0, 2)));
                Invoke("ReachFirstPoint", kTauntRestSeconds);
            }
        }
    }

    if (reached_first_point) {
        facePlayer();
        // The hider rests here for as long as the player stays out of range, or if there is no
        // player.
        if (player && distanceBetween(*player, gameObject()) < kPlayerNoticeRange) {
            reached_first_point = false;
            move_to_point = true;
        }
    }

    if (!move_to_point) return;

    const Points* r = route();
    // For four points last is 3: reaching point 2 makes point 3 the target, and the next Update
    // ends the route. With an empty or missing route last is -1, so a new one is drawn at once.
    const int last = r ? static_cast<int>(r->points.size()) - 1 : -1;
    if (current_point < last) {
        // Advances by one point a frame at most, even where several lie within range.
        const GameObject* next = wayPoint(current_point);
        // A way-point that no longer exists counts as reached.
        if (!next || distanceBetween(*next, gameObject()) < kWayPointRange) current_point += 1;
        if (agentEnabled()) {
            nma->setIsStopped(false);
            if (const GameObject* target = wayPoint(current_point))
                steerTo(target->transform().position());
        }
        setLocomotion(-1, -1);
        return;
    }

    // The route counts as run as soon as its last point is the target.
    move_to_point = false;
    // The draw may give the same route again. current_point is reset by
    // GotoFirstPointOfSpawnPoint, not here.
    current_spawn_point = engine().random().Range(0, static_cast<int>(spawn_points.size()));
    Invoke("GotoFirstPointOfSpawnPoint", 0);
}

void EnemyManager::GotoFirstPointOfSpawnPoint() {
    going_to_first_point = true;
    current_point = 0;
    // Lifts the stop set for the rest at the first point; without this the agent would keep
    // standing.
    if (nma) nma->setIsStopped(false);
    setLocomotion(-1, -1);
    if (const GameObject* first = wayPoint(0)) steerTo(first->transform().position());
}

void EnemyManager::ReachFirstPoint() { reached_first_point = true; }

void EnemyManager::GoForHelp() { go_for_help = true; }

// Only starts the timer: speed and footprints stay as they are until SetSpeed runs.
void EnemyManager::ResetSpeed() { Invoke("SetSpeed", kMudSeconds); }

void EnemyManager::WalkIntoMud(const Prefab& leftFootPrint, const Prefab& rightFootPrint,
                               float speedFactor) {
    if (left_foot) left_foot->EnterMud(leftFootPrint);
    if (right_foot) right_foot->EnterMud(rightFootPrint);
    if (nma) nma->setSpeed(nma->speed() * speedFactor);
    foot_steps = true;
    ResetSpeed();
}

void EnemyManager::SetSpeed() {
    if (nma) nma->setSpeed(initial_speed);
    // Also ends the footprints, since PrintLeftFoot and PrintRightFoot do nothing while this is
    // false.
    foot_steps = false;
}

void EnemyManager::PrintLeftFoot() {
    if (foot_steps && left_foot) left_foot->FootStep();
}

void EnemyManager::PrintRightFoot() {
    if (foot_steps && right_foot) right_foot->FootStep();
}

void EnemyManager::TurnOffBlendListCam() {
    setActive(blendlist_camera, false);
    setActive(camera, false);
    engine().time().setTimeScale(1);
}

void EnemyManager::OnTriggerStay(Collider& other) {
    // Triggers reach switched-off components too; the seeker carries one that must not rescue.
    if (!enabled()) return;
    // going_for_help is set as soon as a fellow is noticed, so the contacts that follow in later
    // frames do not start more timers or change the fellow to be rescued.
    if (is_freezed || going_for_help || !other.CompareTag("AI") || !classicMode()) return;
    EnemyManager* fellow = other.gameObject().getComponent<EnemyManager>();
    if (!fellow || !fellow->is_freezed) return;
    freezed_player = fellow;
    going_for_help = true;
    // The delay is random, so hiders that notice the same frozen fellow together need not set off
    // together.
    Invoke("GoForHelp", engine().random().Range(kNoticeDelayMin, kNoticeDelayMax));
}

}  // namespace icetag
