#pragma once

#include "platform/core/EngineService.h"
#include "platform/device/Device.h"

namespace icetag {

// The device as an engine service. Created on first use it reports the real machine; the
// runner provides one built from --memory-mb and --offline.
class DeviceService : public EngineService {
  public:
    explicit DeviceService(Engine& engine) : EngineService(engine) {}
    DeviceService(Engine& engine, DeviceOverrides overrides)
        : EngineService(engine), device_(overrides) {}

    int SystemMemorySize() const { return device_.SystemMemorySize(); }
    NetworkReachability InternetReachability() const { return device_.InternetReachability(); }
    // Also asks the engine to end the run.
    void Quit();
    // A short buzz of the phone, where the platform has one (the browser build on a phone);
    // counted everywhere, so that a run can tell how many it asked for.
    void Vibrate(int milliseconds);
    int vibrations() const { return vibrations_; }

    Device& device() { return device_; }
    const Device& device() const { return device_; }

  private:
    Device device_;
    int vibrations_ = 0;
};

}  // namespace icetag
