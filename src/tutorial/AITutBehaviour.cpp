#include "tutorial/AITutBehaviour.h"

#include "combat/Explode.h"
#include "meta/SoundManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/render/MeshRenderer.h"
#include "tutorial/TutManager.h"
#include "tutorial/TutManagerMultiplayer.h"

namespace icetag {
namespace {

// Across the ground: a target such as a block of ice sits a metre up.
float groundDistance(const Vec3& a, const Vec3& b) { return Vec2{a.x - b.x, a.z - b.z}.length(); }

}  // namespace

const OperationTable& AITutBehaviour::operations() const {
    static const OperationTable table = [] {
        OperationTable t;
        t.add("OnChangeTarget", &AITutBehaviour::OnChangeTarget);
        return t;
    }();
    return table;
}

void AITutBehaviour::OnChangeTarget() {
    target = startPos;
    if (shouldMove) canMove = true;
}

void AITutBehaviour::Start() {
    if (startPos) startPos->transform().setPosition(transform().position());
}

bool AITutBehaviour::frozen() const {
    const GameObject& self = gameObject();
    if (self.childCount() == 0) return false;
    // The ice block has to stay the last child; a child added after it would be tested instead.
    const GameObject& ice = self.child(self.childCount() - 1);
    if (!ice.activeSelf()) return false;
    const auto* look = ice.getComponent<MeshRenderer>();
    return look && look->enabled();
}

void AITutBehaviour::damp(float value) {
    if (!animator) return;
    const float dt = static_cast<float>(engine().time().scaledDeltaTime());
    animator->SetFloat("VelocityZ", value, kDampTime, dt);
    animator->SetFloat("VelocityX", value, kDampTime, dt);
}

void AITutBehaviour::facePlayer() {
    if (!player) return;
    Vec3 to = player->transform().position() - transform().position();
    to.y = 0;
    // Almost on top of the player there is no direction to normalise, so the old rotation stays.
    if (to.length() > 1e-4f) transform().setRotation(Quat::lookRotation(to / to.length()));
}

void AITutBehaviour::Update() {
    const bool walking = canMove && !frozen() && target;
    // A standing character leaves the crowd, so the one sent to it can come right up to it.
    if (nma && nma->enabled() != walking) nma->setEnabled(walking);
    if (!walking) {
        damp(0);
        facePlayer();
        return;
    }
    damp(1);
    const Vec3 goal = target->transform().position();
    // A new path is asked for only when the target is more than 0.05 from the last destination,
    // not on each frame.
    if (nma && distance(nma->destination(), goal) > 0.05f) nma->SetDestination(goal);
    // With the target offset by (0.6, 1, 0.6) the ground distance is 0.85 and the character
    // arrives; measured in 3D it would be 1.31 and it would not.
    if (groundDistance(transform().position(), goal) >= kArrivalDistance) return;
    arrive();
}

void AITutBehaviour::arrive() {
    engine().debugLog().Log(gameObject().name() + " reached " + target->name());
    TutManager* classic = TutManager::instance();
    if (auto* shatter = target->getComponent<Explode>()) {
        shatter->Main();
        target->SetActive(false);
        if (classic) {
            if (classic->secondAI) classic->secondAI->canMove = true;
            classic->CountRescue();
            SoundManager::Play(SoundManager::Sfx::Thaw);
        }
    } else if (shouldMove) {
        if (classic) classic->OnClickNextTut();
    } else if (TutManagerMultiplayer* knockOut = TutManagerMultiplayer::instance()) {
        if (iceMesh) {
            iceMesh->setEnabled(false);
            iceMesh->gameObject().SetActive(true);
        }
        knockOut->OnClickNextTut();
    }
    facePlayer();
    canMove = false;
    if (moveValue > 0 || !classic) return;
    target = startPos;
    if (shouldMove) canMove = true;
    moveValue += 1;
}

}  // namespace icetag
