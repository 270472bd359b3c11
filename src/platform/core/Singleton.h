#pragma once

#include "platform/core/Ref.h"

namespace icetag {

// The game's static instances. A component registers only while the slot is empty or refers
// to a component that no longer exists; a second live component does not replace the first,
// and the slot is never cleared (it outlives the scene that filled it).
template <class T>
class Singleton {
  public:
    static bool TryRegister(T& candidate) {
        Ref<T>& s = slot();
        if (s) return false;
        s = Ref<T>(candidate);
        return true;
    }
    // Null when no live instance exists.
    static T* Get() { return slot().get(); }

  private:
    static Ref<T>& slot() {
        static Ref<T> instance;
        return instance;
    }
};

}  // namespace icetag
