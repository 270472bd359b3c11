#include "tutorial/TutManager.h"

#include <iterator>

#include "meta/StoredProgress.h"
#include "platform/ui/Text.h"
#include "tutorial/HintPanels.h"

namespace icetag {
namespace {

// The pointers and actors of the wiring below, by bit.
enum Pointer : HintStep::Set { Arrow1 = 1, Arrow2 = 2, ForwardMoveArrow = 4 };
enum Actor : HintStep::Set { FirstAI = 1, SecondAI = 2 };

// Panel 2 is never up: its step sends the friend to the frozen one instead.
constexpr HintStep kSteps[] = {
    /* 0 */ {.panel = true, .hide = Arrow1 | Arrow2},
    /* 1 */ {.panel = true, .show = Arrow1},
    /* 2 */ {.frees = FirstAI},
    /* 3 */ {.panel = true, .hide = Arrow1 | Arrow2},
    /* 4 */ {.panel = true, .hide = Arrow1 | Arrow2},
    /* 5 */ {.panel = true, .hide = Arrow1 | Arrow2},
    /* 6 */ {.panel = true, .hide = Arrow1, .show = Arrow2},
    /* 7 */ {.panel = true, .hide = Arrow1 | Arrow2},
    /* 8 */ {.panel = true, .hide = Arrow1 | Arrow2},
    /* 9 */ {.show = ForwardMoveArrow, .stick = HintStep::Stick::GivenToRun},
    /* 10 */ {.frees = SecondAI},
};
static_assert(std::size(kSteps) == TutManager::kLastStep + 1);

constexpr HintScript kScript{
    .steps = kSteps,
    .finalPanel = TutManager::kFinalPanel,
    .pointersAtEnd = Arrow1 | Arrow2 | ForwardMoveArrow,
    .leaveDelay = TutManager::kLeaveDelay,
};

}  // namespace

TutManager::TutManager()
    : hints_(kScript, {.texts = tutTextsImage,
                       .pictures = tutSprites,
                       .backdrop = tutBg,
                       .index = currentTutIndex,
                       .player = tutPlayerMove,
                       .pointers = {&tutArrow1, &tutArrow2, &forwardMoveArrow},
                       .actors = {&firstAI, &secondAI},
                       .skipButton = skipBtn,
                       .winSound = winClip,
                       .loadingStage = loadingStage}) {}

const OperationTable& TutManager::operations() const {
    static const OperationTable table = [] {
        OperationTable t;
        t.add("OnClickNextTut", &TutManager::OnClickNextTut)
            .add("OnCompleteTutorial", &TutManager::OnCompleteTutorial);
        return t;
    }();
    return table;
}

void TutManager::Start() { Singleton<TutManager>::TryRegister(*this); }

void TutManager::ShowFreezed() { ShowNumber(totalFreezedText, totalFreezed); }

void TutManager::CountFreeze() {
    totalFreezed += 1;
    ShowFreezed();
}

void TutManager::CountRescue() {
    totalFreezed -= 1;
    ShowFreezed();
}

void TutManager::OnClickNextTut() { hints_.next(); }

void TutManager::OnCompleteTutorial() {
    const size_t last = static_cast<size_t>(kFinalPanel);
    if (!completing() && !skippedText.empty() && last < tutTextsImage.size() && tutTextsImage[last])
        tutTextsImage[last]->setText(skippedText);
    StartRoutine(CompleteTut());
}

Routine TutManager::CompleteTut() {
    if (!hints_.finish()) co_return;
    // Played once, the tutorial no longer stands between the classic button and the arenas.
    StoredProgress progress(engine());
    if (progress.read(StoredKeys::ClassicTutPlayed) != 1)
        progress.write(StoredKeys::ClassicTutPlayed, 1);
    co_await hints_.leave();
}

}  // namespace icetag
