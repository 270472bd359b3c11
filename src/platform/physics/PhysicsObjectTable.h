#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/PhysicsObject.h"

namespace icetag {

// The physics world's records in creation (id) order, in one array: the world walks them on
// every step, and a shatter adds and drops over a thousand at once. Ids only grow, so adding
// appends; taking leaves a hole that compact() closes.
class PhysicsObjectTable {
  public:
    // `record` must have a larger id than every record added before.
    PhysicsObject& add(std::unique_ptr<PhysicsObject> record);
    PhysicsObject* find(uint64_t id) const;
    std::unique_ptr<PhysicsObject> take(uint64_t id);
    // Closes the holes; records keep their addresses. Not while walking the table.
    void compact();
    void clear();
    size_t size() const { return slots_.size() - holes_; }

    // Walks live records in id order; `visit` may add records (they are visited too) but must
    // not take any.
    template <class Visit>
    void forEach(Visit&& visit) const {
        for (size_t i = 0; i < slots_.size(); ++i)
            if (PhysicsObject* o = slots_[i].get()) visit(*o);
    }

  private:
    size_t indexOf(uint64_t id) const;

    std::vector<uint64_t> ids_;
    std::vector<std::unique_ptr<PhysicsObject>> slots_;
    size_t holes_ = 0;
};

}  // namespace icetag
