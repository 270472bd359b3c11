#include "match/EmptyThrowAnswer.h"

#include <cmath>

#include "combat/IceAttack.h"
#include "meta/SoundManager.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/UiElement.h"
#include "rules/MatchDirector.h"

namespace icetag {

const OperationTable& EmptyThrowAnswer::operations() const {
    static const OperationTable table = [] {
        OperationTable t;
        t.add("OnThrowPressed", &EmptyThrowAnswer::OnThrowPressed);
        return t;
    }();
    return table;
}

bool EmptyThrowAnswer::emptyHanded() const {
    if (!director || !attackButton || !attackButton->activeInHierarchy()) return false;
    const MatchState& match = director->state();
    if (!match.game_started) return false;
    const IceAttack* player = match.playerIceAttack.get();
    // A frozen player cannot throw either, but the ice around it already says why.
    return player && player->iceBallsLeft <= 0 && !player->isFreezed && !player->stageCompleted;
}

void EmptyThrowAnswer::OnThrowPressed() {
    // A ball that did leave took the button down with it.
    if (emptyHanded()) give();
}

void EmptyThrowAnswer::give() {
    answers_ += 1;
    shownUntil_ = engine().time().unscaledTime() + kShownSeconds;
    if (answer) answer->SetActive(true);
    if (SoundManager* sound = SoundManager::instance()) sound->PlayAudio(SoundManager::Sfx::Empty);
}

void EmptyThrowAnswer::Update() {
    const Input& input = engine().input();
    if (engine().time().timeScale() > 0 &&
        (input.GetKeyDown(IceAttack::kThrowKey) ||
         input.GetMouseButtonDown(IceAttack::kThrowMouseButton)) &&
        emptyHanded())
        give();
    if (!answer) return;
    const double now = engine().time().unscaledTime();
    const bool showing = now < shownUntil_;
    if (answer->activeSelf() != showing) answer->SetActive(showing);
    auto* element = answer->getComponent<UiElement>();
    if (!element) return;
    if (!restKnown_) {
        restX_ = element->rect.offset.x;
        restKnown_ = true;
    }
    // A short shake, settling as the answer fades.
    const float left = static_cast<float>(std::max(0.0, shownUntil_ - now) / kShownSeconds);
    element->rect.offset.x =
        restX_ +
        (showing ? kShakePixels * left * std::sin(static_cast<float>(now) * kShakePerSecond) : 0);
}

}  // namespace icetag
