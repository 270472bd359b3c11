#include "tutorial/TutManager.h"

#include "match/LoadingStage.h"
#include "meta/StoredProgress.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "tutorial/AITutBehaviour.h"
#include "tutorial/HintPanels.h"
#include "tutorial/TutPlayerMove.h"

namespace icetag {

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

void TutManager::showPanel(int index, bool shown) {
    ShowHintPanel(tutTextsImage, tutSprites, index, shown);
}

void TutManager::ShowFreezed() {
    if (totalFreezedText) totalFreezedText->setText(std::to_string(totalFreezed));
}

void TutManager::OnClickNextTut() {
    const int i = currentTutIndex;
    // Past the last step there is nothing left to show, and once the last panel is up the
    // sequence is over: the tutorial is finished by freezing, not by pressing on.
    if (i > kLastStep || completing_) return;
    if (i >= 1) showPanel(i - 1, false);
    switch (i) {
        case 1:
            SetShown(tutArrow1, true);
            break;
        case 2:
            SetShown(tutBg, false);
            if (firstAI) firstAI->canMove = true;
            currentTutIndex = 3;
            return;
        case 9:
            SetShown(tutBg, false);
            if (tutPlayerMove) {
                tutPlayerMove->canMove = true;
                if (tutPlayerMove->joyStickCanvas) tutPlayerMove->joyStickCanvas->setEnabled(true);
            }
            SetShown(forwardMoveArrow, true);
            currentTutIndex = 10;
            return;
        case 10:
            SetShown(tutBg, false);
            if (secondAI) secondAI->canMove = true;
            currentTutIndex = 11;
            return;
        default:
            SetShown(tutArrow1, false);
            SetShown(tutArrow2, i == 6);
            break;
    }
    SetShown(tutBg, true);
    showPanel(i, true);
    currentTutIndex += 1;
}

void TutManager::OnCompleteTutorial() { StartRoutine(CompleteTut()); }

Routine TutManager::CompleteTut() {
    // A skip pressed twice, or a skip and a freeze, leave the scene once.
    if (completing_) co_return;
    completing_ = true;
    SetShown(tutBg, true);
    if (winClip) winClip->Play();
    // A skip can come while any panel is up: only the last one stays.
    for (int k = 0; k < static_cast<int>(tutTextsImage.size()); ++k) showPanel(k, false);
    showPanel(kFinalPanel, true);
    for (const Ref<GameObject>& arrow : {tutArrow1, tutArrow2, forwardMoveArrow})
        SetShown(arrow, false);
    SetShown(skipBtn, false);
    // Played once, the tutorial no longer stands between the classic button and the arenas.
    StoredProgress progress(engine());
    if (progress.read(StoredKeys::ClassicTutPlayed) != 1)
        progress.write(StoredKeys::ClassicTutPlayed, 1);
    co_await WaitSeconds{kLeaveDelay};
    if (loadingStage) loadingStage->LoadNewScene();
}

}  // namespace icetag
