#pragma once

#include <typeinfo>
#include <utility>
#include <vector>

namespace icetag {

class Component;
class GameObject;

// Tells which objects could answer contact and trigger events, by the types of their
// components: colliders and bodies never do, nor the types content names (renderers, sound
// sources); any other type is taken to listen. A pair of objects nobody listens to costs the
// physics no events at all: shatter pieces and arena floors.
class ContactListeners {
  public:
    void addNonListener(const std::type_info& type);
    bool listens(const GameObject& object);

  private:
    bool listens(const Component& component);

    std::vector<const std::type_info*> nonListeners_;
    // Every type met so far, with its answer; a handful of entries.
    std::vector<std::pair<const std::type_info*, bool>> known_;
};

}  // namespace icetag
