#pragma once

#include <memory>

#include "platform/core/EngineService.h"
#include "platform/sdk/AnalyticsSdk.h"

namespace icetag {

// The analytics SDK as an engine service: polls it at the start of every frame, which is
// where a finished dependency check hands its result to the game. Created on first use it
// holds a local SDK without a file (events reach the engine's trace only); the runner
// provides one writing to the data directory.
class AnalyticsSdkService : public EngineService {
  public:
    explicit AnalyticsSdkService(Engine& engine);
    AnalyticsSdkService(Engine& engine, std::unique_ptr<AnalyticsSdk> sdk);

    void beginFrame() override { sdk_->poll(); }

    AnalyticsSdk& sdk() { return *sdk_; }
    template <class T>
    T* sdkAs() {
        return dynamic_cast<T*>(sdk_.get());
    }

  private:
    std::unique_ptr<AnalyticsSdk> sdk_;
};

}  // namespace icetag
