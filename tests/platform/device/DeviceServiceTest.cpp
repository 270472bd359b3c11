/*
 * Checks that a DeviceService handed to the engine ahead of first use is the one service returns,
 * with its overrides in force, and that Quit reaches both the device and the engine.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Engine.h"
#include "platform/device/DeviceService.h"

namespace icetag {
namespace {

TEST(DeviceService, OverridesFromTheCommandLineAndQuitEndsTheRun) {
    Engine engine;
    engine.provide(std::make_unique<DeviceService>(
        engine, DeviceOverrides{.memoryMb = 1050, .offline = true}));
    auto& device = engine.service<DeviceService>();
    EXPECT_EQ(device.SystemMemorySize(), 1050);
    EXPECT_EQ(device.InternetReachability(), NetworkReachability::NotReachable);
    EXPECT_FALSE(engine.quitRequested());
    device.Quit();
    EXPECT_TRUE(device.device().quitRequested());
    EXPECT_TRUE(engine.quitRequested());
}

}  // namespace
}  // namespace icetag
