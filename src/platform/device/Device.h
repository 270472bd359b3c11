#pragma once

#include <optional>

#include "platform/device/NetworkReachability.h"

namespace icetag {

// What the command line may force about the device (--memory-mb, --offline, --online).
struct DeviceOverrides {
    std::optional<int> memoryMb;
    bool offline = false;
    // Reachable whatever the routing tables say (runs that must see ads on any machine).
    bool online = false;
};

// The device the game runs on: memory, internet reachability and the quit request.
// Real values unless overridden; overrides can change at run time (tests going offline).
class Device {
  public:
    Device() = default;
    explicit Device(DeviceOverrides overrides) : overrides_(overrides) {}

    // System memory in megabytes.
    int SystemMemorySize() const;
    // Checked afresh on every call, so a lost connection shows at once.
    NetworkReachability InternetReachability() const;

    void overrideMemoryMb(std::optional<int> megabytes) { overrides_.memoryMb = megabytes; }
    void setOffline(bool offline) { overrides_.offline = offline; }
    const DeviceOverrides& overrides() const { return overrides_; }

    // The runner ends the run at the end of the frame in which this was called.
    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // The machine's own values, without overrides.
    static int measuredMemoryMb();
    static NetworkReachability measuredReachability();

  private:
    DeviceOverrides overrides_;
    bool quitRequested_ = false;
};

}  // namespace icetag
