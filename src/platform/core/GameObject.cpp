/*
 * Keeps a scene object's own state and tells the engine when it changes. Each setter stores the
 * new value first and then calls the engine, which therefore finds the object already updated.
 * Parent, children and effective activity are read through the transform links on demand.
 */
#include "platform/core/GameObject.h"

#include <stdexcept>
#include <utility>

#include "platform/core/Engine.h"

namespace icetag {

GameObject::GameObject(Engine& engine, std::string name)
    : engine_(engine), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::setName(std::string n) {
    if (n == name_) return;
    // Keeps the old name, since onRenamed needs it to find the entry to move.
    std::string old = std::exchange(name_, std::move(n));
    engine_.onRenamed(*this, old, tag_);
}

void GameObject::setTag(std::string t) {
    if (t == tag_) return;
    std::string old = std::exchange(tag_, std::move(t));
    engine_.onRenamed(*this, name_, old);
}

bool GameObject::activeInHierarchy() const {
    if (removed_) return false;
    // Starts at this object and climbs to the root, so one switched-off ancestor makes it
    // inactive.
    for (const Transform* t = &transform_; t; t = t->parent())
        if (!t->gameObject().activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active || removed_) return;
    activeSelf_ = active;
    engine_.refreshActivation(*this);
}

GameObject* GameObject::parent() const {
    return transform_.parent() ? &transform_.parent()->gameObject() : nullptr;
}

GameObject& GameObject::child(size_t index) const { return transform_.child(index).gameObject(); }

GameObject* GameObject::findChild(std::string_view childName) const {
    for (Transform* c : transform_.children()) {
        if (c->gameObject().name() == childName) return &c->gameObject();
        // Searches a child's whole subtree before its next sibling: with children A and B, a match
        // below A wins over B itself.
        if (GameObject* g = c->gameObject().findChild(childName)) return g;
    }
    return nullptr;
}

void GameObject::attach(std::unique_ptr<Component> component) {
    if (removed_) throw std::logic_error("component added to destroyed object " + name_);
    component->owner_ = this;
    // Taken before the move below, which leaves the pointer empty.
    Component& c = *component;
    components_.push_back(std::move(component));
    engine_.onAttached(c);
}

}  // namespace icetag
