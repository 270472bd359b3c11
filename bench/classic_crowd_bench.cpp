// What a classic level costs per frame as its crowd grows: the real main scene headless, level
// 12 in Candy Canyon (the largest arena) with 12, 50, 100 or 200 hiders, the player standing
// still and the clock lifted, so every hider spawns, taunts and runs its routes while the
// others rescue none (nobody is frozen). Once the last hider is out and 5 s have passed, 20 s of
// frames (`Engine::runFrame`, no drawing) are timed at a fixed 1/60 s.
// Reports the median, mean and p99 frame, the median per hider, and its ratio to the 12-hider
// run (medians: on a shared machine a frame that loses its core moves the mean, not them).
//
//   build/dev/bench/icetag_bench --benchmark_filter=ClassicCrowd
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <numeric>
#include <vector>

#include "match/GameController.h"
#include "platform/core/Engine.h"
#include "platform/core/HeapReserve.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/storage/StoredSettingsService.h"
#include "support/FrameRun.h"
#include "support/MainSceneBoot.h"

namespace icetag {
namespace {

using testing::kFrame;

constexpr int kLevel = 12;
constexpr int kCandyCanyon = 1;
constexpr double kSettleSeconds = 5;
constexpr double kTimedSeconds = 20;

// The median frame per hider of each crowd size measured in this process.
std::map<int, double>& medianPerHider() {
    static std::map<int, double> medians;
    return medians;
}

void ClassicCrowd(benchmark::State& state) {
    static const bool heapReserved = (reserveHeap(kGameHeapReserve), true);
    (void)heapReserved;
    const int hiders = static_cast<int>(state.range(0));
    std::vector<double> frames;
    for (auto _ : state) {
        Engine engine(1);
        engine.service<StoredSettingsService>().SetInt("Levels", kLevel);
        engine.service<StoredSettingsService>().SetInt("Classic Tut Played", 1);
        testing::BootMainScene(engine);
        GameController& director = *GameController::instance();
        MatchState::Level& level = director.levels[kLevel - 1];
        level.no_of_AI = hiders;
        level.time_limit = 100000;
        director.OnClickSeek();
        engine.runFrame(kFrame);
        director.StageSelect(kCandyCanyon);
        engine.setInputFeeder([](Input& input) { input.setStickOverride({}); });
        testing::RunFramesUntil(
            engine, [&] { return static_cast<int>(director.seekEnemies.size()) >= hiders; }, 60);
        testing::RunFrames(engine, static_cast<int>(kSettleSeconds / kFrame));
        for (int f = 0; f < static_cast<int>(kTimedSeconds / kFrame); ++f) {
            const auto start = std::chrono::steady_clock::now();
            engine.runFrame(kFrame);
            frames.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count());
        }
        state.counters["spawned"] = static_cast<double>(director.seekEnemies.size());
        state.counters["contact_pairs"] =
            static_cast<double>(engine.service<PhysicsWorld>().contactPairCount());
        state.counters["broadphase_pairs"] =
            static_cast<double>(engine.service<PhysicsWorld>().broadphasePairCount());
        state.counters["zone_pairs"] =
            static_cast<double>(engine.service<PhysicsWorld>().zonePairCount());
    }
    std::vector<double> sorted = frames;
    std::sort(sorted.begin(), sorted.end());
    const double mean = std::accumulate(frames.begin(), frames.end(), 0.0) / frames.size();
    const double median = sorted[sorted.size() / 2];
    medianPerHider()[hiders] = median / hiders;
    state.counters["median_ms"] = median;
    state.counters["mean_ms"] = mean;
    state.counters["p99_ms"] = sorted[std::min(sorted.size() - 1, sorted.size() * 99 / 100)];
    state.counters["median_us_per_hider"] = 1000 * median / hiders;
    if (auto base = medianPerHider().find(12); base != medianPerHider().end())
        state.counters["per_hider_vs_12"] = (median / hiders) / base->second;
}
BENCHMARK(ClassicCrowd)
    ->Arg(12)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace icetag
