#include "tutorial/TutManagerMultiplayer.h"

#include <iterator>

#include "combat/Explode.h"
#include "meta/SoundManager.h"
#include "meta/StoredProgress.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "tutorial/AITutBehaviour.h"
#include "tutorial/HintPanels.h"
#include "tutorial/TutIceLaunch.h"
#include "tutorial/TutPaths.h"
#include "tutorial/TutPlayerMove.h"

namespace icetag {
namespace {

// The pointers and actors of the wiring below, by bit.
enum Pointer : HintStep::Set { Arrow1 = 1, Arrow2 = 2, Arrow4 = 4, Arrow5 = 8, Indicator = 16 };
enum Actor : HintStep::Set { FirstAI = 1 };
enum Action : int { ShatterTheFriendsIce = 1, ArmTheLauncher, LeadToTheCoin };

constexpr HintStep kSteps[] = {
    /* 0 */ {.panel = true, .hide = Arrow1 | Arrow2},
    /* 1 */ {.panel = true, .show = Arrow1},
    /* 2 */ {.panel = true, .hide = Arrow1, .show = Arrow2},
    /* 3 */ {.frees = FirstAI, .action = ShatterTheFriendsIce},
    /* 4 */ {.panel = true, .hide = Arrow1 | Arrow2},
    /* 5 */ {.panel = true, .hide = Arrow1 | Arrow2, .show = Arrow4},
    /* 6 */ {.panel = true, .hide = Arrow1 | Arrow2 | Arrow4},
    /* 7 */ {.panel = true, .hide = Arrow1 | Arrow2, .show = Arrow5 | Indicator},
    // The ice ball is to be picked up; picking it up takes the stick away again.
    /* 8 */ {.hide = Arrow5, .stick = HintStep::Stick::Given},
    /* 9 */ {.panel = true, .hide = Arrow1 | Arrow2},
    /* 10 */ {.action = ArmTheLauncher},
    /* 11 */ {.panel = true, .hide = Arrow1 | Arrow2},
    /* 12 */ {.panel = true, .hide = Arrow1 | Arrow2},
    /* 13 */ {.panel = true, .hide = Arrow1 | Arrow2},
    /* 14 */ {.stick = HintStep::Stick::GivenToRun, .action = LeadToTheCoin},
    /* 15 */ {.panel = true, .hide = Arrow1 | Arrow2},
    /* 16 */ {.panel = true, .hide = Arrow1 | Arrow2},
    /* 17 */ {.panel = true, .hide = Arrow1 | Arrow2},
    /* 18 */ {.panel = true, .hide = Arrow1 | Arrow2},
    // Off to the jump pad, whose launch ends the tutorial; nothing lies past it.
    /* 19 */ {.stick = HintStep::Stick::GivenToRun, .stays = true},
};
static_assert(std::size(kSteps) == TutManagerMultiplayer::kFinalPanel + 1);

// The indicator stays over the place of the ice ball to the end.
constexpr HintScript kScript{
    .steps = kSteps,
    .finalPanel = TutManagerMultiplayer::kFinalPanel,
    .pointersAtEnd = Arrow1 | Arrow2 | Arrow4 | Arrow5,
    .leaveDelay = TutManagerMultiplayer::kLeaveDelay,
};

}  // namespace

TutManagerMultiplayer::TutManagerMultiplayer()
    : hints_(kScript, {.texts = tutTextsImage,
                       .pictures = tutSprites,
                       .backdrop = tutBg,
                       .index = currentTutIndex,
                       .player = tutPlayerMove,
                       .pointers = {&tutArrow1, &tutArrow2, &tutArrow4, &tutArrow5, &indicator},
                       .actors = {&firstAI},
                       .skipButton = skipBtn,
                       .winSound = winClip,
                       .loadingStage = loadingStage,
                       .act = [this](int action) { act(action); }}) {}

const OperationTable& TutManagerMultiplayer::operations() const {
    static const OperationTable table = [] {
        OperationTable t;
        t.add("OnClickNextTut", &TutManagerMultiplayer::OnClickNextTut)
            .add("OnCompleteTutorial", &TutManagerMultiplayer::OnCompleteTutorial)
            .add("TurnOffIndicator", &TutManagerMultiplayer::TurnOffIndicator);
        return t;
    }();
    return table;
}

void TutManagerMultiplayer::Start() {
    Singleton<TutManagerMultiplayer>::TryRegister(*this);
    Singleton<TutorialCoinStep>::TryRegister(*this);
    Invoke("TurnOffIndicator", kIndicatorDelay);
}

void TutManagerMultiplayer::TurnOffIndicator() { SetShown(indicator, false); }

// The flag is set first, so a repeated call cannot skip a hint. Step 14 leaves the index at 15, so
// the closing OnClickNextTut then shows panel 15.
void TutManagerMultiplayer::OnTutorialCoin() {
    if (coinCollected) return;
    coinCollected = true;
    if (tutPlayerMove) {
        tutPlayerMove->canMove = false;
        if (tutPlayerMove->joyStickCanvas) tutPlayerMove->joyStickCanvas->setEnabled(false);
        if (tutPlayerMove->tutPaths) tutPlayerMove->tutPaths->target = jumpTarget;
    }
    OnClickNextTut();
}

void TutManagerMultiplayer::ShowFreezed() { ShowNumber(totalFreezedText, totalFreezed); }

void TutManagerMultiplayer::CountFreeze() {
    totalFreezed += 1;
    ShowFreezed();
}

void TutManagerMultiplayer::act(int action) {
    switch (action) {
        case ShatterTheFriendsIce:
            return shatterTheFriendsIce();
        case ArmTheLauncher:
            return armTheLauncher();
        case LeadToTheCoin:
            return leadToTheCoin();
        default:
            return;
    }
}

void TutManagerMultiplayer::shatterTheFriendsIce() {
    if (firstAI) {
        GameObject& friendObject = firstAI->gameObject();
        if (friendObject.childCount() > 0) {
            GameObject& ice = friendObject.child(friendObject.childCount() - 1);
            if (auto* shatter = ice.getComponent<Explode>()) shatter->Main();
        }
    }
    SoundManager::Play(SoundManager::Sfx::Thaw);
    totalFreezed -= 1;
    ShowFreezed();
}

void TutManagerMultiplayer::armTheLauncher() {
    if (!tutPlayerMove) return;
    if (auto* launcher = tutPlayerMove->GetComponent<TutIceLaunch>()) launcher->ActivateAttack();
}

void TutManagerMultiplayer::leadToTheCoin() {
    if (tutPlayerMove && tutPlayerMove->tutPaths) tutPlayerMove->tutPaths->target = coinTarget;
}

void TutManagerMultiplayer::OnClickNextTut() { hints_.next(); }

void TutManagerMultiplayer::OnCompleteTutorial() {
    const size_t last = static_cast<size_t>(kFinalPanel);
    if (!completing() && !skippedText.empty() && last < tutTextsImage.size() && tutTextsImage[last])
        tutTextsImage[last]->setText(skippedText);
    StartRoutine(CompleteTut());
}

Routine TutManagerMultiplayer::CompleteTut() {
    if (!hints_.finish()) co_return;
    // Played or skipped, the tutorial no longer stands before the knock-out lobby.
    StoredProgress progress(engine());
    if (progress.read(StoredKeys::MulTutPlayed) != 1) progress.write(StoredKeys::MulTutPlayed, 1);
    co_await hints_.leave();
}

}  // namespace icetag
