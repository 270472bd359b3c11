/*
 * Records each call as text and holds dependency-check callbacks until completeDependencyCheck()
 * runs them. With Available it stores the app before the first callback, so a callback can already
 * get it from DefaultApp().
 */
#include "platform/sdk/RecordingAnalyticsSdk.h"

#include <utility>

namespace icetag {

void RecordingAnalyticsSdk::CheckAndFixDependenciesAsync(
    std::function<void(DependencyStatus)> onComplete) {
    calls_.push_back("CheckAndFixDependenciesAsync");
    if (onComplete) waiting_.push_back(std::move(onComplete));
}

AnalyticsApp RecordingAnalyticsSdk::DefaultApp() const {
    calls_.push_back("DefaultApp");
    return app_;
}

void RecordingAnalyticsSdk::SetAnalyticsCollectionEnabled(bool enabled) {
    calls_.push_back(std::string("SetAnalyticsCollectionEnabled(") + (enabled ? "true" : "false") +
                     ")");
    collectionEnabled_ = enabled;
}

void RecordingAnalyticsSdk::LogEvent(std::string_view name) {
    calls_.push_back("LogEvent(" + std::string(name) + ")");
    events_.emplace_back(name);
}

void RecordingAnalyticsSdk::completeDependencyCheck(DependencyStatus status, AnalyticsApp app) {
    if (status == DependencyStatus::Available) app_ = std::move(app);
    // Emptying the list first lets a callback start another check: that one waits for the next
    // completion and cannot disturb this loop.
    auto callbacks = std::exchange(waiting_, {});
    for (auto& callback : callbacks) callback(status);
}

}  // namespace icetag
