#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace icetag {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdateRequired,
    UnavailableOther,
};

std::string_view toString(DependencyStatus status);

// The analytics SDK's default app. Empty until a dependency check has succeeded.
class AnalyticsApp {
  public:
    AnalyticsApp() = default;
    explicit AnalyticsApp(std::string name) : name_(std::move(name)) {}
    explicit operator bool() const { return !name_.empty(); }
    const std::string& name() const { return name_; }
    bool operator==(const AnalyticsApp&) const = default;

  private:
    std::string name_;
};

// The app analytics SDK as the game sees it. Implementations: LocalAnalyticsSdk (a JSON Lines
// file in the data directory) and RecordingAnalyticsSdk (tests).
class AnalyticsSdk {
  public:
    virtual ~AnalyticsSdk() = default;

    // The check itself may run on a worker thread; `onComplete` always runs on the frame
    // thread, from poll().
    virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onComplete) = 0;
    virtual AnalyticsApp DefaultApp() const = 0;
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    virtual void LogEvent(std::string_view name) = 0;

    // Called by the engine at the start of every frame, on the frame thread.
    virtual void poll() {}
};

}  // namespace icetag
