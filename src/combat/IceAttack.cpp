#include "combat/IceAttack.h"

#include <string>

#include "combat/BowlManager.h"
#include "combat/EnemyManager.h"
#include "combat/Explode.h"
#include "meta/SoundManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/ActiveSwitch.h"
#include "platform/input/Input.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Text.h"
#include "player/PlayerMovement.h"
#include "rules/EnvironmentSpawnAndWayPoints.h"
#include "rules/MatchDirector.h"
#include "services/AnalyticsLog.h"

namespace icetag {
namespace {

// The player's pool settles at 2 balls, an AI's at 4.
constexpr size_t kPlayerPoolSize = 2;
constexpr size_t kAiPoolSize = 4;
constexpr double kPlayerCoolDownSeconds = 1.5;

void switchOn(Component* component, bool on) {
    if (component) component->setEnabled(on);
}

}  // namespace

const OperationTable& IceAttack::operations() const {
    static const OperationTable table = [] {
        OperationTable t;
        // Invoke is given these same strings elsewhere in the class, so a renamed operation needs
        // its callers changed too.
        t.add("OnClickDash", &IceAttack::OnClickDash)
            .add("IceDelay", &IceAttack::IceDelay)
            .add("UnFreeze", &IceAttack::UnFreeze)
            .add("AddScore", &IceAttack::AddScore)
            .add("FollowNewCube", &IceAttack::FollowNewCube);
        return t;
    }();
    return table;
}

void IceAttack::OnEnable() {
    gameController = MatchDirector::instance();
    em = GetComponent<EnemyManager>();
    if (gameController) gameController->JoinRoster(*this);
}

// Fills the pool first, then goes round it. With a limit of 2, the first two throws create balls,
// the third reuses slot 0, the fourth slot 1 and the fifth slot 0 again.
GameObject& IceAttack::nextBall(size_t reuseFrom, const Quat& rotation) {
    const Vec3 release = transform().position() + Vec3::up();
    if (iceBallsUsed.size() >= reuseFrom) {
        // index is a public field, so a value outside the pool is brought back to 0 before it is
        // used.
        if (index < 0 || static_cast<size_t>(index) >= iceBallsUsed.size()) index = 0;
        // A reference, so that assigning a fresh ball to it below replaces the entry in the pool
        // itself.
        Ref<GameObject>& slot = iceBallsUsed[static_cast<size_t>(index)];
        index = static_cast<size_t>(index) < iceBallsUsed.size() - 1 ? index + 1 : 0;
        if (slot) {
            // Placed and turned while still being prepared for reuse, and only then switched on.
            slot->transform().setPosition(release);
            slot->transform().setRotation(rotation);
            slot->SetActive(true);
            return *slot;
        }
        // A pooled ball that no longer exists is replaced in its place.
        GameObject& fresh = engine().Instantiate(iceBallPrefab, release, rotation);
        if (auto* bowl = fresh.getComponent<BowlManager>()) bowl->iceAttack = this;
        slot = fresh;
        return fresh;
    }
    GameObject& fresh = engine().Instantiate(iceBallPrefab, release, rotation);
    if (auto* bowl = fresh.getComponent<BowlManager>()) bowl->iceAttack = this;
    iceBallsUsed.emplace_back(fresh);
    return fresh;
}

Quat IceAttack::playerAim() const {
    if (targetAI) {
        const Vec3 toTarget = targetAI->transform().position() - transform().position();
        // Beyond 6 units, or when both stand on the same spot and there is no direction, the throw
        // follows the player's own heading.
        if (toTarget.length() < kAimRange && toTarget.sqrLength() > 0)
            return Quat::lookRotation(toTarget);
    }
    return transform().rotation();
}

void IceAttack::Update() {
    // The button's visibility is also the cool-down: OnClickDash hides it and IceDelay shows it
    // again 1.5 s later, so the keys obey the same wait.
    if (!isPlayer || !iceAttackBtn || !iceAttackBtn->activeInHierarchy()) return;
    // The attack button's keys: while the button is up, they press it.
    const Input& input = engine().input();
    if (engine().time().timeScale() > 0 &&
        (input.GetKeyDown(kThrowKey) || input.GetMouseButtonDown(kThrowMouseButton)))
        OnClickDash();
}

void IceAttack::OnClickDash() {
    if (stageCompleted) return;
    if (isPlayer) {
        // A frozen player's hands are in the ice.
        if (iceBallsLeft <= 0 || isFreezed) return;
        nextBall(kPlayerPoolSize, playerAim());
        iceBallsLeft -= 1;
        setActive(iceAttackBtn, false);
        if (totalBallsLeftText) totalBallsLeftText->setText(std::to_string(iceBallsLeft));
        LogAnalyticsEvent(engine(), "ice_attack");
        SoundManager::Play(SoundManager::Sfx::Throw);
        Invoke("IceDelay", kPlayerCoolDownSeconds);
        return;
    }
    // Every throw spends a ball, an AI's as the player's: only pickups give more.
    if (iceBallsLeft <= 0) {
        canAttack = false;
        return;
    }
    nextBall(kAiPoolSize, transform().rotation());
    iceBallsLeft -= 1;
    Invoke("IceDelay", engine().random().Range(0, 2));
}

void IceAttack::IceDelay() {
    canAttack = false;
    if (isPlayer) setActive(iceAttackBtn, true);
}

void IceAttack::holdEndOfStagePose() {
    if (meshAgent) {
        meshAgent->setEnabled(false);
        transform().setEulerAngles({0, 90, 0});
    }
    switchOn(pm.get(), false);
    if (rb) rb->setIsKinematic(true);
    setActive(iceBox, false);
    if (animator) {
        animator->setEnabled(true);
        if (gameController)
            animator->runtimeAnimatorController = gameController->state().fallPlayers;
    }
}

void IceAttack::LateUpdate() {
    if (stageCompleted) {
        holdEndOfStagePose();
        return;
    }
    if (!gameController || !gameController->state().game_started) return;
    if (!isPlayer) followPickUp();
    if (isFreezed) {
        if (!UnFreezed) {
            UnFreezed = true;
            Invoke("UnFreeze", isPlayer
                                   ? kPlayerThawSeconds
                                   : engine().random().Range(kAiThawMinSeconds, kAiThawMaxSeconds));
        }
        return;
    }
    if (!isPlayer && iceBallsLeft >= 1 && !canAttack) {
        canAttack = true;
        Invoke("OnClickDash", engine().random().Range(aiThrowMinSeconds, aiThrowMaxSeconds));
    }
}

const GameObject* IceAttack::nearestPickUp() const {
    const MatchState& match = gameController->state();
    const GameObject* nearest = nullptr;
    float nearestDistance = 0;
    for (const Ref<GameObject>& pickUp : {icePickUp, match.newIcePickUp, match.newIcePickUp2}) {
        if (!pickUp || !pickUp->activeInHierarchy()) continue;
        const float d = distance(pickUp->transform().position(), transform().position());
        if (!nearest || d < nearestDistance) nearest = pickUp.get(), nearestDistance = d;
    }
    return nearest;
}

void IceAttack::followPickUp() {
    // Without balls an AI has nothing to play for but ice: were it to wait to be sent, a stage
    // could run on with every AI empty-handed.
    const bool outOfIce = iceBallsLeft <= 0;
    const GameObject* goal = outOfIce ? nearestPickUp() : icePickUp.get();
    followingIcePickUp =
        goal && (outOfIce || distance(goal->transform().position(), transform().position()) <
                                 kPickUpFollowRange);
    if (!followingIcePickUp || !meshAgent || !meshAgent->enabled()) return;
    // An AI taunting at the first point of its route stands stopped.
    meshAgent->setIsStopped(false);
    meshAgent->SetDestination(goal->transform().position());
}

void IceAttack::UnFreeze() {
    if (stageCompleted) return;
    if (isPlayer) {
        switchOn(pm.get(), true);
        SoundManager::Play(SoundManager::Sfx::Thaw);
    }
    isFreezed = false;
    UnFreezed = false;
    switchOn(animator.get(), true);
    if (explode) explode->Main();
    switchOn(meshAgent.get(), true);
}

void IceAttack::AddScore() {
    myScore += 1;
    scoreReachedFrame = engine().time().frameCount();
    MatchDirector* director = gameController.get();
    if (!director) return;
    const MatchState& match = director->state();
    if (match.stageNo < 0 || static_cast<size_t>(match.stageNo) >= match.stage.size()) return;
    const MatchState::Stage& current = match.stage[match.stageNo];
    const float quota = isPlayer ? current.scoreToAchive : current.aiScore;
    if (static_cast<float>(myScore) >= quota && !isQualified) {
        isQualified = true;
        if (isPlayer) SoundManager::Play(SoundManager::Sfx::Qualified);
        director->CharacterQualified();
    }
}

void IceAttack::ResetForNextStage() {
    myScore = 0;
    scoreReachedFrame = 0;
    isQualified = false;
    stageCompleted = false;
    isFreezed = false;
    UnFreezed = false;
    canAttack = false;
}

void IceAttack::ResetForNewRun(int32_t balls) {
    myScore = 0;
    scoreReachedFrame = 0;
    isFreezed = false;
    setActive(iceBox, false);
    if (rb) rb->setIsKinematic(true);
    iceBallsLeft = balls;
    if (totalBallsLeftText) totalBallsLeftText->setText(std::to_string(balls));
    switchOn(animator.get(), true);
    switchOn(pm.get(), true);
    stageCompleted = false;
}

void IceAttack::HoldForStageEnd() { stageCompleted = true; }

void IceAttack::ReleaseFromStageEnd() { stageCompleted = false; }

void IceAttack::Disarm() { iceBallsLeft = 0; }

void IceAttack::SendToPickUp(const Ref<GameObject>& pickUp) { icePickUp = pickUp; }

void IceAttack::ForgetPickUp() { icePickUp = nullptr; }

void IceAttack::AimAt(IceAttack& target) { targetAI = &target; }

void IceAttack::QualifyByRank() {
    if (isQualified) return;
    isQualified = true;
    if (isPlayer) SoundManager::Play(SoundManager::Sfx::Qualified);
    if (gameController) gameController->CharacterQualified();
}

void IceAttack::FollowNewCube() {
    if (gameController) gameController->AddIcePickUp();
}

void IceAttack::OnCollisionEnter(const Collision& collision) {
    if (!collision.collider || !collision.collider->CompareTag("PickUp") || playerPick) return;
    iceBallsLeft += kBallsPerPickUp;
    if (isPlayer) {
        engine().debugLog().Log("Player pickup");
        SoundManager::Play(SoundManager::Sfx::IcePickup);
        if (totalBallsLeftText) totalBallsLeftText->setText(std::to_string(iceBallsLeft));
    } else {
        engine().debugLog().Log("AI Pickup");
    }
    playerPick = true;
    StartRoutine(AfterPickUp());
}

Routine IceAttack::AfterPickUp() {
    co_await WaitSeconds{1};
    Ref<GameObject> first, second;
    if (gameController) first = gameController->PlaceNewIcePickUp();
    co_await WaitSeconds{2};
    if (gameController) {
        MatchDirector& director = *gameController;
        second = director.PlaceNewIcePickUp2();
        // This routine's own pair goes with the arena, even when a later pickup has already
        // replaced one of them in the director.
        director.ParentToArena(first);
        director.ParentToArena(second);
    }
    if (!isPlayer) followingIcePickUp = false;
    co_await WaitSeconds{1};
    if (gameController) gameController->RemoveIcePickUp();
    Invoke("FollowNewCube", engine().random().Range(2, 5));
    playerPick = false;
}

void IceAttack::OnCollisionStay(const Collision& collision) {
    // Characters with a NavMeshAgent are not carried by the walkway.
    if (meshAgent || !collision.collider || !collision.collider->CompareTag("Auto Walk")) return;
    GameObject& walkway = collision.collider->gameObject();
    if (walkway.childCount() == 0) return;
    // The walkway's first child gives the direction, so a walkway without children pushes nobody.
    const Vec3 along = walkway.child(0).transform().forward();
    // Contacts continue once per fixed physics step, so each push covers one such step.
    const auto step = static_cast<float>(engine().service<PhysicsWorld>().fixedTimeStep());
    // With a physics step of 0.02 s the push is 4 * 0.02 = 0.08 units, negated because the
    // movement runs against the child's forward.
    transform().Translate(along * (-kAutoWalkSpeed * step));
}

}  // namespace icetag
