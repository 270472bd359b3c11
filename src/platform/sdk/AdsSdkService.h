#pragma once

#include <memory>

#include "platform/core/EngineService.h"
#include "platform/sdk/AdsSdk.h"

namespace icetag {

// The advertising SDK as an engine service: advances it at the start of every frame with the
// unscaled frame time, so its events reach the game on the frame thread, and shows it the
// touches that fall on its views. Created on first use
// it holds house ads reporting to the engine's trace; the runner or a test may provide
// another SDK (headless options, a RecordingAdsSdk).
class AdsSdkService : public EngineService {
  public:
    explicit AdsSdkService(Engine& engine);
    AdsSdkService(Engine& engine, std::unique_ptr<AdsSdk> sdk);

    void beginFrame() override;
    // After the frame's input is in (a script's taps too): hands the SDK the touches that
    // began on its views. The window hands it its own presses before they become input.
    void step(double scaledDelta) override;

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
