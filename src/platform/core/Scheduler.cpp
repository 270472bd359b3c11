/*
 * Runs coroutines and named delayed calls against the scaled clock. A wait or call becomes a wake
 * with a fresh sequence number, put in a heap by due time or in the frame-wait list. runDue()
 * gathers what is due, sorts it and then runs it, checking again that a wake still counts, because
 * earlier ones may have cancelled it. Cancelling only marks a routine and queues its id, and
 * sweep() later destroys the frame, so a routine can stop itself while it executes. The clock must
 * be advanced before runDue() for timed waits to come due.
 */
#include "platform/core/Scheduler.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace icetag {

namespace {
// Absorbs rounding in the summed clock: ten deltas of 0.1 add up to 0.9999999999999999, and a wait
// due at 1.0 still wakes on the tenth.
constexpr double kDueEpsilon = 1e-7;

bool ownerRunning(const Ref<Component>& owner) {
    Component* c = owner.get();
    return c && c->gameObject().activeInHierarchy();
}
}  // namespace

Scheduler::~Scheduler() {
    // Frames may own child frames; destroying the roots releases everything.
    routines_.clear();
}

uint64_t Scheduler::start(Component& owner, Routine routine) {
    if (!routine.valid()) return 0;
    if (!owner.gameObject().activeInHierarchy()) return 0;
    auto entry = std::make_unique<RoutineEntry>();
    entry->scheduler = this;
    entry->id = nextId_++;
    entry->owner = Ref<Component>(owner);
    entry->root = std::move(routine);
    entry->root.handle().promise().entry = entry.get();
    entry->leaf = entry->root.handle();
    RoutineEntry& e = *entry;
    // Registered before the first resume, so the body can already be found and stopped by id or
    // owner while it runs.
    routines_.emplace(e.id, std::move(entry));
    resume(e);
    // Copied now because sweep() may free the entry that e refers to.
    uint64_t id = e.id;
    if (e.finished || e.cancelled) sweep();
    return (isRunning(id)) ? id : 0;
}

RoutineEntry* Scheduler::find(uint64_t id) const {
    auto it = routines_.find(id);
    return it == routines_.end() ? nullptr : it->second.get();
}

// The running flag keeps sweep() from destroying the frame being executed. A throwing body does
// not unwind through leaf.resume(): the promise stores the exception, and it surfaces here once
// the root has finished, with the entry already queued for freeing.
void Scheduler::resume(RoutineEntry& e) {
    e.running = true;
    e.leaf.resume();
    e.running = false;
    if (e.finished || e.cancelled) dead_.push_back(e.id);
    auto& p = e.root.handle().promise();
    if (e.finished && p.exception) {
        auto ex = p.exception;
        p.exception = nullptr;
        e.cancelled = true;
        std::rethrow_exception(ex);
    }
}

void Scheduler::cancel(RoutineEntry& e) {
    if (e.cancelled) return;
    e.cancelled = true;
    dead_.push_back(e.id);
}

void Scheduler::schedule(const Wake& wake) {
    timed_.push_back(wake);
    // The comparison is reversed, so the heap's front is the earliest due wake, with ties going to
    // the lower sequence number.
    std::push_heap(timed_.begin(), timed_.end(), later);
    // Waits replaced or cancelled stay queued until due; drop them once they are most of it.
    if (timed_.size() > 64 && timed_.size() > 2 * (routines_.size() + delayed_.size())) {
        std::erase_if(timed_, [this](const Wake& w) { return !current(w); });
        std::make_heap(timed_.begin(), timed_.end(), later);
    }
}

// A call counts while its key is in delayed_, a routine's wake only while it matches the latest
// waitSeq. Cancelling or waiting anew therefore never has to search the queues.
bool Scheduler::current(const Wake& w) const {
    if (w.routineId == 0) return delayed_.count(w.seq) != 0;
    const RoutineEntry* e = find(w.routineId);
    return e && !e->cancelled && !e->finished && e->waitSeq == w.seq;
}

void Scheduler::waitSeconds(RoutineEntry& e, double seconds) {
    e.frameWait = false;
    // A negative wait counts as zero, which still means the next frame at the earliest.
    e.due = time_.time() + std::max(0.0, seconds);
    e.scheduledFrame = time_.schedulingFrame();
    e.waitSeq = nextSeq_++;
    schedule({e.due, e.waitSeq, e.id, e.scheduledFrame});
}

void Scheduler::waitFrame(RoutineEntry& e) {
    e.frameWait = true;
    e.due = time_.time();  // only orders it among the wakes of the next frame
    e.scheduledFrame = time_.schedulingFrame();
    e.waitSeq = nextSeq_++;
    frameWaits_.push_back({e.due, e.waitSeq, e.id, e.scheduledFrame});
}

void Scheduler::stop(uint64_t id) {
    if (RoutineEntry* e = find(id)) cancel(*e);
    // While wakes are running the entry is only marked, and runDue() sweeps after the last one.
    if (!inRunDue_) sweep();
}

void Scheduler::stopAllOf(const Component& owner) {
    // Routines whose owner is already gone are cancelled along with the owner's.
    for (auto& [id, e] : routines_)
        if (e->owner.get() == &owner || !e->owner) cancel(*e);
    if (!inRunDue_) sweep();
}

bool Scheduler::isRunning(uint64_t id) const {
    const RoutineEntry* e = find(id);
    return e && !e->cancelled && !e->finished;
}

size_t Scheduler::runningCount() const {
    return size_t(std::count_if(routines_.begin(), routines_.end(), [](const auto& entry) {
        return !entry.second->cancelled && !entry.second->finished;
    }));
}

// An unknown name throws here, at the caller, not later when the call comes due. Routine id 0
// marks the wake as a call; real ids start at 1.
void Scheduler::invoke(Component& owner, std::string name, double delay) {
    if (!owner.operations().has(name))
        throw std::invalid_argument("delayed call of unknown operation \"" + name + "\"");
    const uint64_t seq = nextSeq_++;
    delayed_.emplace(seq, Delayed{Ref<Component>(owner), std::move(name)});
    schedule({time_.time() + std::max(0.0, delay), seq, 0, time_.schedulingFrame()});
}

// Only the pending call is removed. Its wake stays in the heap and is skipped as stale.
void Scheduler::cancelInvoke(const Component& owner, const std::string& name) {
    std::erase_if(delayed_, [&](const auto& d) {
        return d.second.owner.get() == &owner && d.second.name == name;
    });
}

void Scheduler::cancelAllInvokes(const Component& owner) {
    std::erase_if(delayed_, [&](const auto& d) { return d.second.owner.get() == &owner; });
}

bool Scheduler::isInvoking(const Component& owner, const std::string& name) const {
    return std::any_of(delayed_.begin(), delayed_.end(), [&](const auto& d) {
        return d.second.owner.get() == &owner && d.second.name == name;
    });
}

void Scheduler::runDue() {
    const double now = time_.time() + kDueEpsilon;
    const int64_t frame = time_.frameCount();
    // Nothing wakes in the frame that scheduled it.
    std::vector<Wake> ready;
    ready.swap(ready_);
    std::vector<Wake> tooNew;
    while (!timed_.empty() && timed_.front().due <= now) {
        std::pop_heap(timed_.begin(), timed_.end(), later);
        const Wake w = timed_.back();
        timed_.pop_back();
        if (!current(w)) continue;
        // A zero wait made in frame 7 carries 7, fails 7 < 7 and is held until frame 8. One made
        // between frames 7 and 8 also carries 7, so it can run in 8.
        if (w.scheduledFrame < frame)
            ready.push_back(w);
        else
            tooNew.push_back(w);
    }
    // Put back only after the loop; pushed back inside it, they would return to the front and the
    // loop would not end.
    for (const Wake& w : tooNew) schedule(w);
    size_t kept = 0;
    for (const Wake& w : frameWaits_) {
        if (!current(w)) continue;
        if (w.scheduledFrame < frame)
            ready.push_back(w);
        else
            frameWaits_[kept++] = w;
    }
    frameWaits_.resize(kept);
    std::sort(ready.begin(), ready.end(), [](const Wake& a, const Wake& b) { return later(b, a); });

    inRunDue_ = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{inRunDue_};
    // Declared outside the try so the handler knows which wake threw; that one is not queued
    // again.
    size_t next = 0;
    try {
        for (; next < ready.size(); ++next) runWake(ready[next]);
    } catch (...) {
        // A call or routine that threw leaves the wakes after it due, as they were.
        for (size_t i = next + 1; i < ready.size(); ++i) {
            const RoutineEntry* e = ready[i].routineId ? find(ready[i].routineId) : nullptr;
            if (e && e->frameWait)
                frameWaits_.push_back(ready[i]);
            else
                schedule(ready[i]);
        }
        throw;
    }
    inRunDue_ = false;
    ready.clear();
    ready_.swap(ready);
    sweep();
}

void Scheduler::runWake(const Wake& w) {
    if (w.routineId == 0) {
        auto it = delayed_.find(w.seq);
        if (it == delayed_.end()) return;  // cancelled by an earlier wake
        // Taken out of the map before the call, so the operation can schedule itself again or
        // cancel its calls without disturbing this one.
        const Delayed d = std::move(it->second);
        delayed_.erase(it);
        Component* target = d.owner.get();
        if (!target) return;  // never after the component is destroyed
        target->operations().call(*target, d.name);
        return;
    }
    RoutineEntry* entry = find(w.routineId);
    if (!entry || entry->cancelled || entry->finished || entry->waitSeq != w.seq) return;
    // An inactive owner ends its routine for good, whereas a delayed call above needs only that
    // its component still exists.
    if (!ownerRunning(entry->owner)) {
        cancel(*entry);
        return;
    }
    resume(*entry);
}

// Routines also go when their owner is merely inactive; delayed calls go only when it is
// destroyed.
void Scheduler::purge() {
    for (auto& [id, e] : routines_)
        if (!ownerRunning(e->owner)) cancel(*e);
    std::erase_if(delayed_, [](const auto& d) { return !d.second.owner; });
    sweep();
}

void Scheduler::sweep() {
    if (dead_.empty()) return;
    std::vector<uint64_t> ids;
    // Working on a swapped-out list lets destructors queue further ids in dead_ during the sweep.
    ids.swap(dead_);
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    // Move dead entries out first: destroying a frame may run destructors that call back.
    std::vector<std::unique_ptr<RoutineEntry>> dead;
    for (uint64_t id : ids) {
        auto it = routines_.find(id);
        if (it == routines_.end()) continue;
        RoutineEntry& e = *it->second;
        if (e.running) {
            dead_.push_back(id);  // freed once it is back
            continue;
        }
        dead.push_back(std::move(it->second));
        routines_.erase(it);
    }
    dead.clear();
}

}  // namespace icetag
