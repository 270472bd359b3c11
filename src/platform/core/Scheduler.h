#pragma once

#include <coroutine>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace icetag {

class Component;
class Time;

// One running top-level routine. `leaf` is the innermost routine currently suspended.
struct RoutineEntry {
    Scheduler* scheduler = nullptr;
    uint64_t id = 0;
    Ref<Component> owner;
    Routine root;
    std::coroutine_handle<> leaf;
    // Wake condition: due scaled time, or a frame wait (any later frame).
    double due = 0;
    int64_t scheduledFrame = 0;
    uint64_t waitSeq = 0;
    bool frameWait = false;
    bool running = false;
    bool finished = false;
    bool cancelled = false;
};

// Timed routines and delayed calls. Both wake in step 5 of a frame, in the order they became
// due, and never in the frame that scheduled them.
class Scheduler {
  public:
    explicit Scheduler(const Time& time) : time_(time) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Runs the routine at once up to its first wait. Returns its id (0 when it already ended).
    uint64_t start(Component& owner, Routine routine);
    void stop(uint64_t id);
    void stopAllOf(const Component& owner);
    bool isRunning(uint64_t id) const;
    size_t runningCount() const;

    void invoke(Component& owner, std::string name, double delay);
    void cancelInvoke(const Component& owner, const std::string& name);
    void cancelAllInvokes(const Component& owner);
    bool isInvoking(const Component& owner, const std::string& name) const;

    // Frame step 5.
    void runDue();
    // Drops everything whose owner no longer exists (after destruction and scene loads).
    void purge();

    // Used by the awaiters.
    void waitSeconds(RoutineEntry& entry, double seconds);
    void waitFrame(RoutineEntry& entry);

  private:
    struct Delayed {
        uint64_t seq;
        Ref<Component> owner;
        std::string name;
        double due;
        int64_t scheduledFrame;
        bool cancelled = false;
    };
    void resume(RoutineEntry& entry);
    void sweep();

    const Time& time_;
    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    std::vector<Delayed> delayed_;
    uint64_t nextId_ = 1;
    uint64_t nextSeq_ = 1;
    bool inRunDue_ = false;
};

}  // namespace icetag
