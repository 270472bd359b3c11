#include "platform/physics/ContactListeners.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace icetag {

void ContactListeners::addNonListener(const std::type_info& type) {
    for (const std::type_info* t : nonListeners_)
        if (*t == type) return;
    nonListeners_.push_back(&type);
    std::erase_if(known_, [&](const auto& entry) { return *entry.first == type; });
}

bool ContactListeners::listens(const Component& component) {
    const std::type_info* type = &typeid(component);
    for (const auto& [t, answer] : known_)
        if (t == type) return answer;
    bool answer = !dynamic_cast<const Collider*>(&component) &&
                  !dynamic_cast<const Rigidbody*>(&component) &&
                  std::none_of(nonListeners_.begin(), nonListeners_.end(),
                               [&](const std::type_info* t) { return *t == *type; });
    known_.emplace_back(type, answer);
    return answer;
}

bool ContactListeners::listens(const GameObject& object) {
    for (const auto& c : object.components())
        if (listens(*c)) return true;
    return false;
}

}  // namespace icetag
