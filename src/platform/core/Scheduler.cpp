#include "platform/core/Scheduler.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace icetag {

namespace {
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
    routines_.push_back(std::move(entry));
    resume(e);
    uint64_t id = e.id;
    if (e.finished || e.cancelled) sweep();
    return (isRunning(id)) ? id : 0;
}

void Scheduler::resume(RoutineEntry& e) {
    e.running = true;
    e.leaf.resume();
    e.running = false;
    auto& p = e.root.handle().promise();
    if (e.finished && p.exception) {
        auto ex = p.exception;
        p.exception = nullptr;
        e.cancelled = true;
        std::rethrow_exception(ex);
    }
}

void Scheduler::waitSeconds(RoutineEntry& e, double seconds) {
    e.frameWait = false;
    e.due = time_.time() + std::max(0.0, seconds);
    e.scheduledFrame = time_.schedulingFrame();
    e.waitSeq = nextSeq_++;
}

void Scheduler::waitFrame(RoutineEntry& e) {
    e.frameWait = true;
    e.due = time_.time();  // only orders it among the wakes of the next frame
    e.scheduledFrame = time_.schedulingFrame();
    e.waitSeq = nextSeq_++;
}

void Scheduler::stop(uint64_t id) {
    for (auto& e : routines_)
        if (e->id == id) e->cancelled = true;
    if (!inRunDue_) sweep();
}

void Scheduler::stopAllOf(const Component& owner) {
    for (auto& e : routines_)
        if (e->owner.get() == &owner || !e->owner) e->cancelled = true;
    if (!inRunDue_) sweep();
}

bool Scheduler::isRunning(uint64_t id) const {
    for (const auto& e : routines_)
        if (e->id == id) return !e->cancelled && !e->finished;
    return false;
}

size_t Scheduler::runningCount() const {
    return size_t(std::count_if(routines_.begin(), routines_.end(),
                                [](const auto& e) { return !e->cancelled && !e->finished; }));
}

void Scheduler::invoke(Component& owner, std::string name, double delay) {
    if (!owner.operations().has(name))
        throw std::invalid_argument("delayed call of unknown operation \"" + name + "\"");
    delayed_.push_back({nextSeq_++, Ref<Component>(owner), std::move(name),
                        time_.time() + std::max(0.0, delay), time_.schedulingFrame()});
}

void Scheduler::cancelInvoke(const Component& owner, const std::string& name) {
    for (auto& d : delayed_)
        if (d.owner.get() == &owner && d.name == name) d.cancelled = true;
}

void Scheduler::cancelAllInvokes(const Component& owner) {
    for (auto& d : delayed_)
        if (d.owner.get() == &owner) d.cancelled = true;
}

bool Scheduler::isInvoking(const Component& owner, const std::string& name) const {
    return std::any_of(delayed_.begin(), delayed_.end(), [&](const Delayed& d) {
        return !d.cancelled && d.owner.get() == &owner && d.name == name;
    });
}

void Scheduler::runDue() {
    const double now = time_.time() + kDueEpsilon;
    const int64_t frame = time_.frameCount();
    struct Wake {
        double due;
        uint64_t seq;
        uint64_t routineId;  // 0 for a delayed call
        size_t index;
    };
    std::vector<Wake> wakes;
    for (const auto& e : routines_) {
        if (e->cancelled || e->finished || e->running) continue;
        // Nothing wakes in the frame that scheduled it.
        bool ready = e->scheduledFrame < frame && (e->frameWait || e->due <= now);
        if (ready) wakes.push_back({e->due, e->waitSeq, e->id, 0});
    }
    for (size_t i = 0; i < delayed_.size(); ++i) {
        const Delayed& d = delayed_[i];
        if (!d.cancelled && d.scheduledFrame < frame && d.due <= now)
            wakes.push_back({d.due, d.seq, 0, i});
    }
    std::sort(wakes.begin(), wakes.end(), [](const Wake& a, const Wake& b) {
        return a.due != b.due ? a.due < b.due : a.seq < b.seq;
    });

    inRunDue_ = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{inRunDue_};
    for (const Wake& w : wakes) {
        if (w.routineId == 0) {
            // Copy: the call may schedule more and grow the list.
            Delayed d = delayed_[w.index];
            if (d.cancelled || delayed_[w.index].cancelled) continue;
            delayed_[w.index].cancelled = true;
            Component* target = d.owner.get();
            if (!target) continue;  // never after the component is destroyed
            target->operations().call(*target, d.name);
            continue;
        }
        RoutineEntry* entry = nullptr;
        for (auto& e : routines_)
            if (e->id == w.routineId) entry = e.get();
        if (!entry || entry->cancelled || entry->finished || entry->waitSeq != w.seq) continue;
        if (!ownerRunning(entry->owner)) {
            entry->cancelled = true;
            continue;
        }
        resume(*entry);
    }
    inRunDue_ = false;
    sweep();
}

void Scheduler::purge() {
    for (auto& e : routines_)
        if (!ownerRunning(e->owner)) e->cancelled = true;
    for (auto& d : delayed_)
        if (!d.owner) d.cancelled = true;
    sweep();
}

void Scheduler::sweep() {
    std::erase_if(delayed_, [](const Delayed& d) { return d.cancelled; });
    // Move dead entries out first: destroying a frame may run destructors that call back.
    std::vector<std::unique_ptr<RoutineEntry>> dead;
    for (auto& e : routines_)
        if ((e->cancelled || e->finished) && !e->running) dead.push_back(std::move(e));
    std::erase_if(routines_, [](const auto& e) { return e == nullptr; });
    dead.clear();
}

}  // namespace icetag
