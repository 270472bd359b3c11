#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace icetag {

// Switches that tolerate a handle whose target is gone or was never wired in content.
inline void setActive(const Ref<GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

template <class T>
void setObjectActive(const Ref<T>& component, bool active) {
    if (component) component->gameObject().SetActive(active);
}

}  // namespace icetag
