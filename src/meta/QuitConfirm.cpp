#include "meta/QuitConfirm.h"

#include "platform/core/ActiveSwitch.h"
#include "platform/core/Engine.h"
#include "platform/device/DeviceService.h"

namespace icetag {

const OperationTable& QuitConfirm::operations() const {
    static const OperationTable table = [] {
        OperationTable t;
        t.add("OnClickQuitYes", &QuitConfirm::OnClickQuitYes)
            .add("OnClickQuitNo", &QuitConfirm::OnClickQuitNo);
        return t;
    }();
    return table;
}

void QuitConfirm::Ask() {
    for (const Ref<GameObject>& covered : stepAside) setActive(covered, false);
    setActive(panel, true);
}

void QuitConfirm::OnClickQuitYes() { engine().service<DeviceService>().Quit(); }

void QuitConfirm::OnClickQuitNo() {
    setActive(panel, false);
    for (const Ref<GameObject>& covered : stepAside) setActive(covered, true);
}

}  // namespace icetag
