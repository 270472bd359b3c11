#include "platform/physics/PhysicsObjectTable.h"

#include <algorithm>

namespace icetag {

PhysicsObject& PhysicsObjectTable::add(std::unique_ptr<PhysicsObject> record) {
    ids_.push_back(record->id);
    slots_.push_back(std::move(record));
    return *slots_.back();
}

size_t PhysicsObjectTable::indexOf(uint64_t id) const {
    auto it = std::lower_bound(ids_.begin(), ids_.end(), id);
    if (it == ids_.end() || *it != id) return slots_.size();
    return static_cast<size_t>(it - ids_.begin());
}

PhysicsObject* PhysicsObjectTable::find(uint64_t id) const {
    const size_t i = indexOf(id);
    return i < slots_.size() ? slots_[i].get() : nullptr;
}

std::unique_ptr<PhysicsObject> PhysicsObjectTable::take(uint64_t id) {
    const size_t i = indexOf(id);
    if (i == slots_.size() || !slots_[i]) return nullptr;
    ++holes_;
    return std::move(slots_[i]);
}

void PhysicsObjectTable::compact() {
    if (holes_ == 0) return;
    size_t kept = 0;
    for (size_t i = 0; i < slots_.size(); ++i) {
        if (!slots_[i]) continue;
        ids_[kept] = ids_[i];
        slots_[kept] = std::move(slots_[i]);
        ++kept;
    }
    ids_.resize(kept);
    slots_.resize(kept);
    holes_ = 0;
}

void PhysicsObjectTable::clear() {
    ids_.clear();
    slots_.clear();
    holes_ = 0;
}

}  // namespace icetag
