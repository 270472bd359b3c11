/*
 * Sorts components by their dynamic type, using dynamic_cast when a type is first met and a
 * remembered answer after that. The receiver lists per object are built from those answers. Naming
 * a non-listener therefore corrects both caches, while a new version from the caller drops only
 * the lists.
 */
#include "platform/physics/ComponentKinds.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace icetag {

void ComponentKinds::addNonListener(const std::type_info& type) {
    for (const std::type_info* t : nonListeners_)
        if (*t == type) return;
    nonListeners_.push_back(&type);
    // The type may already be remembered as listening; forgetting it makes kindOf judge it again.
    std::erase_if(known_, [&](const auto& entry) { return *entry.first == type; });
    receivers_.clear();
}

const ComponentKinds::Kind& ComponentKinds::kindOf(const Component& component) {
    const std::type_info* type = &typeid(component);
    if (auto it = known_.find(type); it != known_.end()) return it->second;
    Kind k{dynamic_cast<const Collider*>(&component) != nullptr,
           dynamic_cast<const Rigidbody*>(&component) != nullptr, false};
    k.listens = !k.collider && !k.body &&
                std::none_of(nonListeners_.begin(), nonListeners_.end(),
                             [&](const std::type_info* t) { return *t == *type; });
    return known_.emplace(type, k).first->second;
}

Collider* ComponentKinds::asCollider(Component& component) {
    // The remembered answer came from a dynamic_cast on this exact type, so the cheaper
    // static_cast suffices.
    return kindOf(component).collider ? static_cast<Collider*>(&component) : nullptr;
}

Rigidbody* ComponentKinds::asBody(Component& component) {
    return kindOf(component).body ? static_cast<Rigidbody*>(&component) : nullptr;
}

const std::vector<Component*>& ComponentKinds::receivers(const GameObject& object,
                                                         uint64_t version) {
    if (version != receiversVersion_) {
        receivers_.clear();
        receiversVersion_ = version;
    }
    // An object without listeners gets an empty list, which is remembered as well.
    auto [it, fresh] = receivers_.try_emplace(&object);
    if (fresh)
        for (const auto& c : object.components())
            if (kindOf(*c).listens) it->second.push_back(c.get());
    return it->second;
}

bool ComponentKinds::listens(const GameObject& object) {
    for (const auto& c : object.components())
        if (kindOf(*c).listens) return true;
    return false;
}

}  // namespace icetag
