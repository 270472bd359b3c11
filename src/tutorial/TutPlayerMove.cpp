#include "tutorial/TutPlayerMove.h"

#include "meta/SoundManager.h"
#include "meta/StoredProgress.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Joystick.h"
#include "tutorial/AITutBehaviour.h"
#include "tutorial/HintPanels.h"
#include "tutorial/TutManager.h"
#include "tutorial/TutManagerMultiplayer.h"
#include "tutorial/TutPaths.h"

namespace icetag {
namespace {

constexpr const char* kAITag = "AI";
constexpr const char* kJumpPadTag = "Physics Jump";

}  // namespace

const OperationTable& TutPlayerMove::operations() const {
    static const OperationTable table = [] {
        OperationTable t;
        t.add("Freeze", &TutPlayerMove::Freeze)
            .add("StandUp", &TutPlayerMove::StandUp)
            .add("EnableComponents", &TutPlayerMove::EnableComponents);
        return t;
    }();
    return table;
}

void TutPlayerMove::Start() {
    _animator = GetComponent<Animator>();
    canMove = true;
}

// Splits a direction into forward and sideways parts for the animator. A running player already
// faces the direction, so VelocityZ eases towards 1 and VelocityX towards 0; a zero direction
// eases both to 0.
void TutPlayerMove::dampLocomotion(const Vec3& direction, float dt) {
    if (!_animator) return;
    _animator->SetFloat("VelocityZ", dot(direction, transform().forward()), kDampTime, dt);
    _animator->SetFloat("VelocityX", dot(direction, transform().right()), kDampTime, dt);
}

void TutPlayerMove::Update() {
    const float dt = static_cast<float>(engine().time().scaledDeltaTime());
    if (!canMove) {
        dampLocomotion({}, dt);
        if (joyStickCanvas) joyStickCanvas->setEnabled(false);
        return;
    }
    if (!joystick) joystick = engine().FindObjectOfType<Joystick>(true);
    // A stick that is not on the screen cannot be pushed.
    const bool stickShown = joystick && (!joyStickCanvas || joyStickCanvas->enabled());
    const Vec3 m = stickShown ? Vec3{joystick->Horizontal(), 0, joystick->Vertical()} : Vec3{};
    const float length = m.length();
    // Dividing by the length drops how far the stick is pushed: (0.3, 0, 0.4) has length 0.5 and
    // becomes (0.6, 0, 0.8), so a half push still runs at full speed. The check keeps a centred
    // stick from dividing by zero.
    if (length > 0) {
        transform().setRotation(Quat::lookRotation(m / length));
        transform().setPosition(transform().position() + transform().forward() * speed * dt);
    }
    dampLocomotion(length > 0 ? m / length : Vec3{}, dt);
}

void TutPlayerMove::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag(kAITag)) return;
    // Freezing by touch is the classic tutorial's lesson; elsewhere a touch does nothing.
    if (!TutManager::instance()) return;
    GameObject& root = other.gameObject().root();
    if (root.childCount() == 0) return;
    GameObject& ice = root.child(root.childCount() - 1);
    if (ice.activeSelf()) return;
    ice.SetActive(true);
    if (!callTut) canMove = false;
    // Through the sound manager where there is one: traced, and at the effects level.
    if (SoundManager* sound = SoundManager::instance())
        sound->PlayAudio(SoundManager::Sfx::Freeze);
    else if (audioSource && attackClip)
        audioSource->PlayOneShot(attackClip);
    Invoke("Freeze", kFreezeDelay);
}

void TutPlayerMove::Freeze() {
    TutManager* t = TutManager::instance();
    if (!t) return;
    t->CountFreeze();
    SetShown(t->forwardMoveArrow, false);
    if (callTut) {
        // The line leads to the one still free: the second one, unless it is the one just caught.
        AITutBehaviour* next = t->secondAI && t->secondAI->frozen() && t->firstAI
                                   ? t->firstAI.get()
                                   : t->secondAI.get();
        if (tutPaths && next) tutPaths->target = &next->gameObject();
        if (t->secondAI) t->secondAI->canMove = true;
        if (t->totalFreezed == TutManager::kFreezesToWin) {
            canMove = false;
            t->StartRoutine(t->CompleteTut());
        }
    } else {
        SetShown(t->tutBg, true);
        if (tutPaths && t->firstAI) tutPaths->target = &t->firstAI->gameObject();
        canMove = false;
        t->OnClickNextTut();
    }
    callTut = true;
}

void TutPlayerMove::OnCollisionEnter(const Collision& collision) {
    const TutManagerMultiplayer* t = TutManagerMultiplayer::instance();
    if (!t || t->totalFreezed < kFreezesForJump || !t->coinCollected) return;
    if (!collision.collider || !collision.collider->CompareTag(kJumpPadTag)) return;
    // One launch: landing back on the pad must not pay or finish a second time.
    if (launched_) return;
    launched_ = true;
    canMove = false;
    if (joyStickCanvas) joyStickCanvas->setEnabled(false);
    GameObject& pad = collision.collider->gameObject();
    // The pad's first child marks the aim point when there is one. The launch speed grows with
    // distance: an aim 3 units away gives 6 units per second at the default force of 2.
    const Vec3 aim =
        pad.childCount() > 0 ? pad.child(0).transform().position() : pad.transform().position();
    if (rb) {
        rb->setIsKinematic(false);
        rb->setVelocity((aim - transform().position()) * force);
    }
    Invoke("StandUp", kStandUpDelay);
}

// Adds a second 1.5 s to the 1.5 s that led here, so the reward comes about 3 s after the launch.
void TutPlayerMove::StandUp() { Invoke("EnableComponents", kEnableDelay); }

void TutPlayerMove::EnableComponents() {
    if (_animator) _animator->setEnabled(true);
    if (rb) rb->setVelocity({});
    // The reward is paid once per device; the tutorial can be replayed for nothing.
    StoredProgress progress(engine());
    if (progress.read(StoredKeys::MulTutReward) == 0) {
        // With its mark, or a kill in between would pay it again on the next run.
        StoredTransaction paid = progress.together();
        progress.addCoins(kReward);
        progress.write(StoredKeys::MulTutReward, 1);
    }
    if (TutManagerMultiplayer* t = TutManagerMultiplayer::instance())
        t->StartRoutine(t->CompleteTut());
}

void TutPlayerMove::AddCoinPath(GameObject& target) {
    if (tutPaths) tutPaths->target = &target;
}

}  // namespace icetag
