/*
 * Logs events to the trace and, when there is a file and collection is on, to that file. A
 * dependency check queues its callback and starts a job on the worker; poll() later takes the
 * result, fills in the default app on success and runs the queued callbacks. Until a check
 * succeeds, DefaultApp() stays empty.
 */
#include "platform/sdk/LocalAnalyticsSdk.h"

#include <fstream>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/trace/Trace.h"

namespace icetag {

LocalAnalyticsSdk::LocalAnalyticsSdk(const std::filesystem::path& dataDir, Trace* trace,
                                     LocalAnalyticsOptions options, std::ostream& diagnostics)
    : trace_(trace), options_(options), collectionEnabled_(options.collectionEnabledAtStart) {
    // The data directory need not exist yet, because the event file opens for writing only at its
    // first append().
    if (!dataDir.empty()) file_.emplace(dataDir / AnalyticsEventFile::kFileName, diagnostics);
}

std::optional<std::filesystem::path> LocalAnalyticsSdk::filePath() const {
    if (!file_) return std::nullopt;
    return file_->path();
}

void LocalAnalyticsSdk::CheckAndFixDependenciesAsync(
    std::function<void(DependencyStatus)> onComplete) {
    // Queued even when a check is already running: start() then ignores the new job, and one
    // result answers every waiting callback.
    if (onComplete) waiting_.push_back(std::move(onComplete));
    // The job sees only its own copies, never this object.
    std::optional<std::filesystem::path> path = filePath();
    worker_.start([path, latency = options_.checkLatency] {
        if (latency.count() > 0) std::this_thread::sleep_for(latency);
        if (!path) return DependencyStatus::UnavailableMissing;
        // "Fix" what can be fixed: a data directory that does not exist yet.
        std::error_code ec;
        // The error code keeps this from throwing; the probe below decides the result. Append mode
        // creates a missing file and leaves existing lines alone.
        std::filesystem::create_directories(path->parent_path(), ec);
        std::ofstream probe(*path, std::ios::binary | std::ios::app);
        return probe ? DependencyStatus::Available : DependencyStatus::UnavailablePermission;
    });
}

void LocalAnalyticsSdk::poll() {
    if (!worker_.pending()) return;
    std::optional<DependencyStatus> status = worker_.take(options_.waitForCheckOnPoll);
    if (!status) return;
    if (*status == DependencyStatus::Available) app_ = AnalyticsApp("icetag");
    // Callbacks run here, on the frame thread; one may start another check.
    auto callbacks = std::exchange(waiting_, {});
    for (auto& callback : callbacks) callback(*status);
}

void LocalAnalyticsSdk::LogEvent(std::string_view name) {
    if (trace_) trace_->analytics(name);
    if (!collectionEnabled_) {
        ++dropped_;
        return;
    }
    if (file_) file_->append(name);
}

}  // namespace icetag
