/*
 * Hands control between nested routines by keeping the entry's leaf on the innermost suspended
 * one, and turns the two wait awaiters into scheduler wakes.
 */
#include "platform/core/Routine.h"

#include "platform/core/Scheduler.h"

namespace icetag {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    if (p.continuation) {
        // The leaf moves back to the parent before it runs, so its next wait resumes the parent
        // and not the finished child.
        if (p.entry) p.entry->leaf = p.continuation;
        return p.continuation;
    }
    if (p.entry) p.entry->finished = true;
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(Handle parent) {
    RoutineEntry* entry = parent.promise().entry;
    child.promise().entry = entry;
    child.promise().continuation = parent;
    if (entry) entry->leaf = child;
    return child;
}

void Routine::ChildAwaiter::await_resume() {
    // Rethrows a child's failure inside the parent, which may catch it or pass it up in turn.
    if (child && child.promise().exception) std::rethrow_exception(child.promise().exception);
}

void WaitSeconds::await_suspend(Routine::Handle h) const {
    RoutineEntry* e = h.promise().entry;
    if (e) e->scheduler->waitSeconds(*e, seconds);
}

void NextFrame::await_suspend(Routine::Handle h) const {
    RoutineEntry* e = h.promise().entry;
    if (e) e->scheduler->waitFrame(*e);
}

}  // namespace icetag
