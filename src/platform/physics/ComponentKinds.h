#pragma once

#include <cstdint>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace icetag {

class Collider;
class Component;
class GameObject;
class Rigidbody;

// What the physics needs to know about a component's type, worked out once per type: whether
// it is a collider or a body, and whether it could answer contact and trigger events.
// Colliders and bodies never answer them, nor the types content names (renderers, sound
// sources); any other type is taken to listen. A pair of objects nobody listens to costs no
// events at all: shatter pieces and arena floors.
class ComponentKinds {
  public:
    void addNonListener(const std::type_info& type);

    Collider* asCollider(Component& component);
    Rigidbody* asBody(Component& component);
    bool listens(const GameObject& object);
    bool listens(const Component& component) { return kindOf(component).listens; }
    // The components of `object` that could answer events, in order, kept until `version`
    // changes (the caller's structure version: components come and go, objects are freed).
    const std::vector<Component*>& receivers(const GameObject& object, uint64_t version);

  private:
    struct Kind {
        bool collider;
        bool body;
        bool listens;
    };
    const Kind& kindOf(const Component& component);

    std::vector<const std::type_info*> nonListeners_;
    // Every type met so far, by its type_info: asked for every component an event reaches.
    std::unordered_map<const std::type_info*, Kind> known_;
    std::unordered_map<const GameObject*, std::vector<Component*>> receivers_;
    uint64_t receiversVersion_ = ~uint64_t{0};
};

}  // namespace icetag
