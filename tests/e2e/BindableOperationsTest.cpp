#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/BindableOperations.h"
#include "platform/core/Engine.h"
#include "platform/device/DeviceService.h"
#include "platform/ui/Button.h"
#include "scenes/SceneCatalog.h"
#include "support/FrameRun.h"

namespace icetag {
namespace {

// What a script's `press` may name is checked against a list before the run: the list must be
// every operation the game's scenes bind a button to, and nothing else.
TEST(BindableOperations, TheListIsWhatTheScenesBind) {
    std::set<std::string> bound;
    for (int scene = 0; scene <= 99; ++scene) {
        Engine engine(1);
        engine.service<DeviceService>().device().setOffline(true);
        RegisterScenes(engine, SceneSetup{});
        if (!engine.hasScene(scene)) continue;
        engine.BootScene(scene);
        testing::RunFrames(engine, 2);
        for (const Button* button : engine.FindObjectsOfType<Button>(true))
            for (const auto& binding : button->bindings()) bound.insert(binding.operation);
    }
    for (const std::string& name : bound)
        EXPECT_TRUE(IsBindableOperation(name)) << name << " is bound but not in the list";
    for (std::string_view name : BindableOperations())
        EXPECT_TRUE(bound.count(std::string(name))) << name << " is listed but bound nowhere";
}

}  // namespace
}  // namespace icetag
