#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <ostream>
#include <vector>

#include "platform/sdk/AnalyticsEventFile.h"
#include "platform/sdk/AnalyticsSdk.h"
#include "platform/sdk/DependencyCheckWorker.h"

namespace icetag {

class Trace;

struct LocalAnalyticsOptions {
    // Collection is off until the game switches it on, as with a real SDK whose collection
    // starts disabled. Events logged while it is off are dropped (they still reach the trace).
    bool collectionEnabledAtStart = false;
    // Headless runs must give the same trace every time: the first poll after a check waits
    // for the worker, so the result lands on the same frame whatever the thread timing.
    // The window leaves this off and takes the result on the first frame it is ready.
    bool waitForCheckOnPoll = true;
    // Time the worker takes before answering (lets tests keep a check in flight).
    std::chrono::milliseconds checkLatency{0};
};

// The local analytics SDK: logged events are appended to analytics.jsonl in the data
// directory and reported to the trace. The dependency check runs on a worker thread (it
// creates the data directory when missing and checks that the log file can be written) and
// completes on the frame thread in poll().
class LocalAnalyticsSdk : public AnalyticsSdk {
  public:
    // An empty `dataDir` keeps no file: events reach the trace only, and the dependency
    // check reports UnavailableMissing.
    LocalAnalyticsSdk(const std::filesystem::path& dataDir, Trace* trace,
                      LocalAnalyticsOptions options = {}, std::ostream& diagnostics = std::cerr);
    ~LocalAnalyticsSdk() override = default;  // the worker joins before anything else goes

    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onComplete) override;
    AnalyticsApp DefaultApp() const override { return app_; }
    void SetAnalyticsCollectionEnabled(bool enabled) override { collectionEnabled_ = enabled; }
    void LogEvent(std::string_view name) override;
    void poll() override;

    bool collectionEnabled() const { return collectionEnabled_; }
    bool checkPending() const { return worker_.pending(); }
    // Events that did not reach the file because collection was off.
    int droppedEvents() const { return dropped_; }
    std::optional<std::filesystem::path> filePath() const;

  private:
    Trace* trace_;
    LocalAnalyticsOptions options_;
    std::optional<AnalyticsEventFile> file_;
    AnalyticsApp app_;
    bool collectionEnabled_;
    int dropped_ = 0;
    std::vector<std::function<void(DependencyStatus)>> waiting_;
    // Last member: destroyed first, so its thread is joined before the members above go.
    DependencyCheckWorker worker_;
};

}  // namespace icetag
