#pragma once

#include <string>
#include <vector>

#include "platform/sdk/AnalyticsSdk.h"

namespace icetag {

// Test double: records every call in order as text ("LogEvent(game_started)") and lets the
// test complete the dependency check. Completion runs the callbacks at once, on the test's
// thread (which stands for the frame thread).
class RecordingAnalyticsSdk : public AnalyticsSdk {
  public:
    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onComplete) override;
    AnalyticsApp DefaultApp() const override;
    void SetAnalyticsCollectionEnabled(bool enabled) override;
    void LogEvent(std::string_view name) override;

    const std::vector<std::string>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }
    // Names passed to LogEvent, in order, whatever the collection switch.
    const std::vector<std::string>& loggedEvents() const { return events_; }
    bool collectionEnabled() const { return collectionEnabled_; }
    bool checkPending() const { return !waiting_.empty(); }

    // Runs every waiting callback with `status`; Available also makes DefaultApp() return
    // `app`.
    void completeDependencyCheck(DependencyStatus status,
                                 AnalyticsApp app = AnalyticsApp("test-app"));

  private:
    mutable std::vector<std::string> calls_;
    std::vector<std::string> events_;
    std::vector<std::function<void(DependencyStatus)>> waiting_;
    AnalyticsApp app_;
    bool collectionEnabled_ = false;
};

}  // namespace icetag
