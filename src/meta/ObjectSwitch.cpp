#include "meta/ObjectSwitch.h"

namespace icetag {

const OperationTable& ObjectSwitch::operations() const {
    static const OperationTable table = OperationTable().add("Switch", &ObjectSwitch::Switch);
    return table;
}

void ObjectSwitch::Switch() {
    for (const Ref<GameObject>& o : hide)
        if (o) o->SetActive(false);
    for (const Ref<GameObject>& o : show)
        if (o) o->SetActive(true);
}

}  // namespace icetag
