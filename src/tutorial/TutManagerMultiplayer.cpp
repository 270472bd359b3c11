#include "tutorial/TutManagerMultiplayer.h"

#include "combat/Explode.h"
#include "match/LoadingStage.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "tutorial/AITutBehaviour.h"
#include "tutorial/HintPanels.h"
#include "tutorial/TutIceLaunch.h"
#include "tutorial/TutPaths.h"
#include "tutorial/TutPlayerMove.h"

namespace icetag {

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

void TutManagerMultiplayer::showPanel(int index, bool shown) {
    ShowHintPanel(tutTextsImage, tutSprites, index, shown);
}

void TutManagerMultiplayer::ShowFreezed() {
    if (totalFreezedText) totalFreezedText->setText(std::to_string(totalFreezed));
}

void TutManagerMultiplayer::givePlayerTheStick(bool moveToo) {
    if (!tutPlayerMove) return;
    if (moveToo) tutPlayerMove->canMove = true;
    if (tutPlayerMove->joyStickCanvas) tutPlayerMove->joyStickCanvas->setEnabled(true);
}

void TutManagerMultiplayer::OnClickNextTut() {
    // Once the last panel is up there is nothing left to move on to.
    if (completing_) return;
    const int i = currentTutIndex;
    if (i >= 1) {
        showPanel(i - 1, false);
        if (i == 11) SetShown(tutBg, true);
    }
    switch (i) {
        case 3:
            SetShown(tutBg, false);
            if (firstAI) {
                GameObject& self = firstAI->gameObject();
                if (self.childCount() > 0)
                    if (auto* shatter = self.child(self.childCount() - 1).getComponent<Explode>())
                        shatter->Main();
                firstAI->canMove = true;
            }
            totalFreezed -= 1;
            ShowFreezed();
            currentTutIndex = 4;
            return;
        case 5:
            SetShown(tutArrow4, true);
            break;
        case 6:
            SetShown(tutArrow4, false);
            break;
        case 7:
            SetShown(tutArrow5, true);
            SetShown(indicator, true);
            break;
        case 8:
            SetShown(tutBg, false);
            SetShown(tutArrow5, false);
            givePlayerTheStick(false);
            currentTutIndex = 9;
            return;
        case 10:
            SetShown(tutBg, false);
            if (tutPlayerMove)
                if (auto* launcher = tutPlayerMove->GetComponent<TutIceLaunch>())
                    launcher->ActivateAttack();
            currentTutIndex = 11;
            return;
        case 14:
            SetShown(tutBg, false);
            if (tutPlayerMove && tutPlayerMove->tutPaths)
                tutPlayerMove->tutPaths->target = coinTarget;
            givePlayerTheStick(true);
            currentTutIndex = 15;
            return;
        case 19:
            SetShown(tutBg, false);
            givePlayerTheStick(true);
            return;
        default:
            break;
    }
    // The last step repeats; nothing lies past it.
    if (i > kFinalPanel) return;
    if (i != 1) {
        SetShown(tutArrow1, false);
        SetShown(tutArrow2, i == 2);
    } else {
        SetShown(tutArrow1, true);
    }
    SetShown(tutBg, true);
    showPanel(i, true);
    currentTutIndex += 1;
}

void TutManagerMultiplayer::OnCompleteTutorial() { StartRoutine(CompleteTut()); }

Routine TutManagerMultiplayer::CompleteTut() {
    if (completing_) co_return;
    completing_ = true;
    if (winClip) winClip->Play();
    SetShown(tutBg, true);
    for (int k = 0; k < static_cast<int>(tutTextsImage.size()); ++k) showPanel(k, false);
    showPanel(kFinalPanel, true);
    for (const Ref<GameObject>& arrow : {tutArrow1, tutArrow2, tutArrow4, tutArrow5})
        SetShown(arrow, false);
    SetShown(skipBtn, false);
    co_await WaitSeconds{kLeaveDelay};
    if (loadingStage) loadingStage->LoadNewScene();
}

}  // namespace icetag
