/*
 * Forwards a component's requests to its owner object and the engine's scheduler. Whatever goes
 * through owner_ needs the component attached first, so a constructor must not use it.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace icetag {

Transform& Component::transform() const { return owner_->transform(); }

Engine& Component::engine() const { return owner_->engine(); }

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // Before Awake the flag is merely stored; refreshComponent reads it when the component wakes.
    if (awoken_ && !destroyed_) engine().refreshComponent(*this);
}

bool Component::isActiveAndEnabled() const {
    return !destroyed_ && enabled_ && owner_->activeInHierarchy();
}

const OperationTable& Component::operations() const {
    // Static, so the returned reference stays valid and is shared by classes without operations.
    static const OperationTable none;
    return none;
}

uint64_t Component::StartRoutine(Routine routine) {
    // A destroyed component gets 0 and the routine is dropped without running.
    if (destroyed_) return 0;
    return engine().scheduler().start(*this, std::move(routine));
}

void Component::StopRoutine(uint64_t id) { engine().scheduler().stop(id); }

void Component::StopAllRoutines() { engine().scheduler().stopAllOf(*this); }

void Component::Invoke(const std::string& operation, double delaySeconds) {
    engine().scheduler().invoke(*this, operation, delaySeconds);
}

void Component::CancelInvoke(const std::string& operation) {
    engine().scheduler().cancelInvoke(*this, operation);
}

void Component::CancelInvoke() { engine().scheduler().cancelAllInvokes(*this); }

bool Component::IsInvoking(const std::string& operation) const {
    return engine().scheduler().isInvoking(*this, operation);
}

}  // namespace icetag
