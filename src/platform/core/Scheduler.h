#pragma once

#include <coroutine>
#include <cstdint>
#include <limits>
#include <map>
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
// due, and never in the frame that scheduled them. A frame costs what wakes in it: timed waits
// sit in a queue on their due time, frame waits in a list of their own.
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
        Ref<Component> owner;
        std::string name;
    };
    // One wait or delayed call: `seq` names the wait (a routine's waitSeq) or the call.
    struct Wake {
        double due;
        uint64_t seq;
        uint64_t routineId;  // 0 for a delayed call
        int64_t scheduledFrame;
    };
    static bool later(const Wake& a, const Wake& b) {
        return a.due != b.due ? a.due > b.due : a.seq > b.seq;
    }
    void schedule(const Wake& wake);
    // Whether the wait or call `wake` stands for is still pending.
    bool current(const Wake& wake) const;
    RoutineEntry* find(uint64_t id) const;
    void runWake(const Wake& wake);
    void resume(RoutineEntry& entry);
    void cancel(RoutineEntry& entry);
    void sweep();

    const Time& time_;
    std::map<uint64_t, std::unique_ptr<RoutineEntry>> routines_;  // by id
    std::map<uint64_t, Delayed> delayed_;                         // by seq
    std::vector<Wake> timed_;       // a heap on (due, seq); holds stale waits until they come up
    std::vector<Wake> frameWaits_;  // single-frame waits, in the order they were made
    std::vector<uint64_t> dead_;    // routines ended or cancelled, freed by sweep()
    std::vector<Wake> ready_;       // scratch for runDue
    uint64_t nextId_ = 1;
    uint64_t nextSeq_ = 1;
    bool inRunDue_ = false;
};

}  // namespace icetag
