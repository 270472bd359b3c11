/*
 * Shows the presses since the start in a label and adds each one to a stored total, while Start
 * can schedule LoadNext by the name that operations() registers, so the two strings must match.
 */
#include "scenes/DemoCounter.h"

#include "platform/core/Engine.h"
#include "platform/storage/StoredSettingsService.h"
#include "platform/ui/Text.h"

namespace icetag {

const OperationTable& DemoCounter::operations() const {
    static const OperationTable table = OperationTable()
                                            .add("OnClickCount", &DemoCounter::OnClickCount)
                                            .add("LoadNext", &DemoCounter::LoadNext);
    return table;
}

void DemoCounter::Start() {
    if (label) label->setText("Presses: 0");
    // A negative nextScene, the default, means no scene change.
    if (nextScene >= 0) Invoke("LoadNext", secondsBeforeNextScene);
}

void DemoCounter::OnClickCount() {
    ++presses_;
    if (label) label->setText("Presses: " + std::to_string(presses_));
    auto& store = engine().service<StoredSettingsService>();
    store.SetInt("Demo Presses", store.GetInt("Demo Presses") + 1);
}

void DemoCounter::LoadNext() { engine().LoadSceneAsync(nextScene); }

}  // namespace icetag
