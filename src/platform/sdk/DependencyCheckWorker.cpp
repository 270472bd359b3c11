#include "platform/sdk/DependencyCheckWorker.h"

#include <utility>

namespace icetag {

DependencyCheckWorker::~DependencyCheckWorker() {
    if (worker_.joinable()) worker_.join();
}

void DependencyCheckWorker::start(Job job) {
    if (pending_) return;
    // A finished worker from an earlier check has only its exit left to do.
    if (worker_.joinable()) worker_.join();
    {
        std::lock_guard lock(mutex_);
        result_.reset();
    }
    pending_ = true;
#ifdef __EMSCRIPTEN__
    // A page without shared memory has no threads: the check runs here, its result waits
    // in the slot for take() as a worker's would.
    result_ = job();
    return;
#endif
    worker_ = std::jthread([this, job = std::move(job)] {
        DependencyStatus status = job();
        {
            std::lock_guard lock(mutex_);
            result_ = status;
        }
        finished_.notify_one();
    });
}

std::optional<DependencyStatus> DependencyCheckWorker::take(bool wait) {
    if (!pending_) return std::nullopt;
    std::optional<DependencyStatus> taken;
    {
        std::unique_lock lock(mutex_);
        if (wait) finished_.wait(lock, [this] { return result_.has_value(); });
        taken = std::exchange(result_, std::nullopt);
    }
    if (taken) pending_ = false;
    return taken;
}

}  // namespace icetag
