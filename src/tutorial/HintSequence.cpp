#include "tutorial/HintSequence.h"

#include <utility>

#include "match/LoadingStage.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tutorial/AITutBehaviour.h"
#include "tutorial/HintPanels.h"
#include "tutorial/TutPlayerMove.h"

namespace icetag {
namespace {

bool has(HintStep::Set set, size_t bit) { return (set >> bit) & 1u; }

}  // namespace

HintSequence::HintSequence(const HintScript& script, HintWiring wiring)
    : script_(script), wiring_(std::move(wiring)) {}

void HintSequence::showPanel(int index, bool shown) const {
    ShowHintPanel(wiring_.texts, wiring_.pictures, index, shown);
}

void HintSequence::showPointers(HintStep::Set set, bool shown) const {
    for (size_t bit = 0; bit < wiring_.pointers.size(); ++bit)
        if (has(set, bit)) SetShown(*wiring_.pointers[bit], shown);
}

void HintSequence::next() {
    const int i = wiring_.index;
    // The tutorial is won by playing, not by pressing on.
    if (completing_ || i < 0 || i >= static_cast<int>(script_.steps.size())) return;
    const HintStep& step = script_.steps[static_cast<size_t>(i)];
    showPanel(i - 1, false);
    showPointers(step.hide, false);
    showPointers(step.show, true);
    if (step.panel) {
        SetShown(wiring_.backdrop, true);
        showPanel(i, true);
    } else {
        handOver(step);
    }
    if (!step.stays) wiring_.index = i + 1;
}

void HintSequence::handOver(const HintStep& step) const {
    SetShown(wiring_.backdrop, false);
    if (step.action != 0 && wiring_.act) wiring_.act(step.action);
    for (size_t bit = 0; bit < wiring_.actors.size(); ++bit)
        if (has(step.frees, bit) && *wiring_.actors[bit]) (*wiring_.actors[bit])->canMove = true;
    TutPlayerMove* player = wiring_.player.get();
    if (step.stick == HintStep::Stick::Kept || !player) return;
    if (step.stick == HintStep::Stick::GivenToRun) player->canMove = true;
    if (player->joyStickCanvas) player->joyStickCanvas->setEnabled(true);
}

bool HintSequence::finish() {
    // A skip pressed twice, or a skip and a win, leave the scene once.
    if (completing_) return false;
    completing_ = true;
    SetShown(wiring_.backdrop, true);
    if (wiring_.winSound) wiring_.winSound->Play();
    // A skip can come while any panel is up: only the last one stays.
    for (int k = 0; k < static_cast<int>(wiring_.texts.size()); ++k) showPanel(k, false);
    showPanel(script_.finalPanel, true);
    showPointers(script_.pointersAtEnd, false);
    SetShown(wiring_.skipButton, false);
    return true;
}

Routine HintSequence::leave() const {
    co_await WaitSeconds{script_.leaveDelay};
    if (wiring_.loadingStage) wiring_.loadingStage->LoadNewScene();
}

}  // namespace icetag
