#pragma once

#include <memory>

#include "platform/core/EngineService.h"
#include "platform/sdk/AdsSdk.h"

namespace icetag {

// The advertising SDK as an engine service: advances it at the start of every frame with the
// unscaled frame time, so its events reach the game on the frame thread. Created on first use
// it holds house ads reporting to the engine's trace; the runner or a test may provide
// another SDK (headless options, a RecordingAdsSdk).
class AdsSdkService : public EngineService {
  public:
    explicit AdsSdkService(Engine& engine);
    AdsSdkService(Engine& engine, std::unique_ptr<AdsSdk> sdk);

    void beginFrame() override;

    AdsSdk& sdk() { return *sdk_; }
    // The concrete SDK when it is a T (the renderer asks for HouseAdsSdk), else null.
    template <class T>
    T* sdkAs() {
        return dynamic_cast<T*>(sdk_.get());
    }

  private:
    std::unique_ptr<AdsSdk> sdk_;
};

}  // namespace icetag
