#include <benchmark/benchmark.h>

#include <memory>

#include "platform/core/Engine.h"
#include "scenes/SceneCatalog.h"

namespace icetag {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// Building the main scene headless (menus, sound rig, results panels) in a fresh engine.
void BM_MainSceneBuild(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<Engine>();
        RegisterScenes(*engine, SceneSetup{});
        state.ResumeTiming();
        engine->BootScene(1);
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MainSceneBuild)->Unit(benchmark::kMillisecond);

// One headless frame idling on the home screen (what a script waiting there costs).
void BM_HomeScreenFrame(benchmark::State& state) {
    Engine engine;
    RegisterScenes(engine, SceneSetup{});
    engine.BootScene(1);
    for (int i = 0; i < 120; ++i) engine.runFrame(kFrame);
    for (auto _ : state) engine.runFrame(kFrame);
}
BENCHMARK(BM_HomeScreenFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace icetag
