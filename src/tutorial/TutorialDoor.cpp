#include "tutorial/TutorialDoor.h"

#include "platform/core/Engine.h"
#include "tutorial/HintPanels.h"
#include "rules/TutorialScenes.h"

namespace icetag {

const OperationTable& TutorialDoor::operations() const {
    static const OperationTable table = [] {
        OperationTable t;
        t.add("OnClickTutorials", &TutorialDoor::OnClickTutorials)
            .add("OnClickCloseTutorials", &TutorialDoor::OnClickCloseTutorials)
            .add("OnClickClassicTut", &TutorialDoor::OnClickClassicTut)
            .add("OnClickMulTut", &TutorialDoor::OnClickMulTut);
        return t;
    }();
    return table;
}

void TutorialDoor::OnClickTutorials() { SetShown(panel, true); }

void TutorialDoor::OnClickCloseTutorials() { SetShown(panel, false); }

void TutorialDoor::OnClickClassicTut() { engine().LoadSceneAsync(TutorialScenes::kClassic); }

void TutorialDoor::OnClickMulTut() { engine().LoadSceneAsync(TutorialScenes::kKnockOut); }

}  // namespace icetag
