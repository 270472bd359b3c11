#include "tutorial/TutIceLaunch.h"

#include "combat/IceAttack.h"
#include "meta/SoundManager.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "tutorial/HintPanels.h"
#include "tutorial/TutManagerMultiplayer.h"
#include "tutorial/TutPlayerMove.h"

namespace icetag {

const OperationTable& TutIceLaunch::operations() const {
    static const OperationTable table = [] {
        OperationTable t;
        t.add("Launch", &TutIceLaunch::Launch).add("ActivateAttack", &TutIceLaunch::ActivateAttack);
        return t;
    }();
    return table;
}

void TutIceLaunch::showCount() {
    if (totalNoOfIceText) totalNoOfIceText->setText(std::to_string(totalNoOfIce));
}

void TutIceLaunch::Update() {
    // The keys throw only once armed: the match's throw key must not skip the lesson.
    if (!armed()) return;
    const Input& input = engine().input();
    if (input.GetKeyDown(IceAttack::kThrowKey) ||
        input.GetMouseButtonDown(IceAttack::kThrowMouseButton))
        Launch();
}

void TutIceLaunch::ActivateAttack() {
    // The arrow shows even when there is no enemy1 to turn to.
    SetShown(myArrow, true);
    canAttack = false;
    if (!enemy1) return;
    Vec3 to = enemy1->transform().position() - transform().position();
    to.y = 0;
    if (to.length() > 1e-4f) transform().setRotation(Quat::lookRotation(to / to.length()));
}

void TutIceLaunch::Launch() {
    if (!canAttack && ice) {
        engine().Instantiate(ice, transform().position() + Vec3{0, kLaunchHeight, 0},
                             transform().rotation());
        totalNoOfIce -= 1;
        SoundManager::Play(SoundManager::Sfx::Throw);
        showCount();
        SetShown(myArrow, false);
    }
    canAttack = true;
}

void TutIceLaunch::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag("PickUp")) return;
    other.gameObject().SetActive(false);
    TutManagerMultiplayer* t = TutManagerMultiplayer::instance();
    if (t && t->tutPlayerMove && t->tutPlayerMove->joyStickCanvas)
        t->tutPlayerMove->joyStickCanvas->setEnabled(false);
    totalNoOfIce += 1;
    SoundManager::Play(SoundManager::Sfx::IcePickup);
    showCount();
    if (t) t->OnClickNextTut();
}

}  // namespace icetag
