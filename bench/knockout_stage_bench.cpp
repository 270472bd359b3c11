// Simulation and game logic per frame in the knock-out stages, headless: the real main scene,
// the mode button pressed, the player counted qualified as each stage begins so that all three
// stages are played (20 characters, their throws, every shatter the play produces). Each frame
// of play is timed (`Engine::runFrame`, no drawing); frames that load a scene are left out.
// Reports the median, 99th percentile and worst frame over three seeds, and the most objects
// alive at once (shatter pieces included). The argument is the lobby's size: 20 as the game's
// content has it, or more, from a copy of the content with a larger "lobbySize".
//
//   build/dev/bench/icetag_bench --benchmark_filter=KnockOutStage
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

#include "ScratchDirectory.h"
#include "combat/IceAttack.h"
#include "match/GameController.h"
#include "platform/core/Engine.h"
#include "platform/core/HeapReserve.h"
#include "support/FrameRun.h"
#include "support/MainSceneBoot.h"

namespace icetag {
namespace {

using testing::kFrame;

constexpr uint64_t kSeeds[] = {1, 2, 3};
constexpr double kBudgetMs = 1000.0 / 60;

// A copy of the game's content in `dir` whose lobby fills to `lobby` characters, with a
// falling platform for each.
std::filesystem::path ContentWithLobby(const std::filesystem::path& dir, int lobby) {
    const std::filesystem::path assets = dir / "assets";
    std::filesystem::copy(DefaultAssetsDir(), assets, std::filesystem::copy_options::recursive);
    nlohmann::json manifest;
    std::ifstream(assets / "content.json") >> manifest;
    manifest["lobbySize"] = lobby;
    manifest["fallingPlatforms"] = std::max(manifest["fallingPlatforms"].get<int>(), lobby);
    std::ofstream(assets / "content.json") << manifest.dump(2);
    return assets;
}

void KnockOutStageFrames(benchmark::State& state) {
    static const bool heapReserved = (reserveHeap(kGameHeapReserve), true);
    (void)heapReserved;
    const int lobby = static_cast<int>(state.range(0));
    std::vector<double> frames;
    size_t mostObjects = 0;
    size_t charactersSeen = 0;
    int overBudget = 0;
    const bench::ScratchDirectory scratch;
    const std::filesystem::path assets = ContentWithLobby(scratch.path(), lobby);
    for (auto _ : state) {
        for (uint64_t seed : kSeeds) {
            Engine engine(seed);
            testing::BootMainScene(engine, false, assets);
            GameController& d = *GameController::instance();
            d.OnClickHide();
            bool wasPlaying = false;
            int stages = 0;
            for (int frame = 0; frame * kFrame < 900 && stages < 3; ++frame) {
                const int sceneBefore = engine.currentScene();
                const bool loading = engine.sceneLoadPending();
                const auto start = std::chrono::steady_clock::now();
                engine.runFrame(kFrame);
                const double ms = std::chrono::duration<double, std::milli>(
                                      std::chrono::steady_clock::now() - start)
                                      .count();
                const bool playing = d.game_started;
                if (playing && !wasPlaying && !d.playerIceAttack->isQualified) {
                    d.playerIceAttack->isQualified = true;
                    d.totalPlayersQualified += 1;
                }
                if (!playing && wasPlaying) ++stages;
                if ((playing || wasPlaying) && !loading && engine.currentScene() == sceneBefore) {
                    frames.push_back(ms);
                    overBudget += ms > kBudgetMs;
                    mostObjects = std::max(mostObjects, engine.objectCount());
                    charactersSeen = std::max(charactersSeen, d.iceAttacks.size());
                }
                wasPlaying = playing;
            }
        }
    }
    std::sort(frames.begin(), frames.end());
    auto at = [&](double q) {
        return frames.empty()
                   ? 0
                   : frames[std::min(frames.size() - 1, static_cast<size_t>(q * frames.size()))];
    };
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["median_ms"] = at(0.5);
    state.counters["p99_ms"] = at(0.99);
    state.counters["worst_ms"] = frames.empty() ? 0 : frames.back();
    state.counters["over_16_7ms"] = overBudget;
    state.counters["most_objects"] = static_cast<double>(mostObjects);
    state.counters["characters"] = static_cast<double>(charactersSeen);
}
BENCHMARK(KnockOutStageFrames)->Arg(20)->Arg(40)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace icetag
