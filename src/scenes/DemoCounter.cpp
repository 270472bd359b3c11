#include "scenes/DemoCounter.h"

#include "platform/core/Engine.h"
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
    if (nextScene >= 0) Invoke("LoadNext", secondsBeforeNextScene);
}

void DemoCounter::OnClickCount() {
    ++presses_;
    if (label) label->setText("Presses: " + std::to_string(presses_));
    engine().random().Range(0, 10);
}

void DemoCounter::LoadNext() { engine().LoadSceneAsync(nextScene); }

}  // namespace icetag
