#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/sdk/AnalyticsSdk.h"

namespace icetag {

// Runs a dependency check on a worker thread and hands the result to the frame thread.
//
// The hand-over is the only place two threads meet, and they share exactly one thing: the
// result slot below, guarded by `mutex_`. The worker runs its job on data it owns (captured
// by value), stores the result into the slot under the lock, signals, and ends. The frame
// thread alone starts checks and takes results (take()), and runs the game's callbacks
// itself afterwards, so a callback never runs concurrently with the frame and needs no lock
// of its own. The destructor joins the worker before the slot goes away.
class DependencyCheckWorker {
  public:
    using Job = std::function<DependencyStatus()>;

    DependencyCheckWorker() = default;
    ~DependencyCheckWorker();
    DependencyCheckWorker(const DependencyCheckWorker&) = delete;
    DependencyCheckWorker& operator=(const DependencyCheckWorker&) = delete;

    // Frame thread. Starts `job` unless a check is already under way (its result will do).
    void start(Job job);
    // Frame thread. True from start() until its result has been taken.
    bool pending() const { return pending_; }
    // Frame thread. The result when the worker has finished; with `wait`, blocks until it has.
    std::optional<DependencyStatus> take(bool wait);

  private:
    std::mutex mutex_;
    std::condition_variable finished_;
    std::optional<DependencyStatus> result_;  // guarded by mutex_
    bool pending_ = false;                    // frame thread only
    // Declared last: destroyed (joined) first, while the slot it writes is still alive.
    std::jthread worker_;
};

}  // namespace icetag
