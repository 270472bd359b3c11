#pragma once

#include <filesystem>

#include "platform/core/Engine.h"
#include "platform/device/DeviceService.h"
#include "scenes/SceneCatalog.h"
#include "support/FrameRun.h"

namespace icetag::testing {

// The game's own scenes, headless, booted at the splash and run until the splash has handed
// over to the main scene (3 s in; the limit only stops a splash that never does). The device
// is offline unless asked, so no ad comes to hold game time while a test plays.
inline void BootMainScene(Engine& engine, bool online = false,
                          const std::filesystem::path& assetsDir = DefaultAssetsDir()) {
    engine.service<DeviceService>().device().setOffline(!online);
    RegisterScenes(engine, SceneSetup{.assetsDir = assetsDir});
    engine.BootScene(0);
    RunFramesUntil(
        engine, [&engine] { return engine.currentScene() == 1; }, 400 * kFrame);
}

}  // namespace icetag::testing
