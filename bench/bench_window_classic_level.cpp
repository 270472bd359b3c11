// Frame time of the window build on a running classic level at 1280 x 720: the game set up as
// the binary sets it up (GameRunner, window mode), the menus pressed by a script into the
// first arena of level 1, then 20 s of the player running about while the hiders spawn, taunt
// and run their routes. Frames are stepped at a fixed 1/60 s so every run plays the same match;
// each frame is timed from the start of Engine::runFrame to the end of glFinish after the
// present. Reports the median, mean, 90th percentile and worst frame and the median's share of
// the 16.7 ms of a 60 fps frame. Needs DISPLAY; skipped without one.
//
//   Xvfb :99 -screen 0 1280x720x24 &
//   DISPLAY=:99 LIBGL_ALWAYS_SOFTWARE=1 build/bench/icetag_bench --benchmark_filter=ClassicLevel
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <numeric>
#include <string>
#include <vector>

#include "ScratchDirectory.h"
#include "app/GameRunner.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "match/GameController.h"
#include "platform/core/Engine.h"
#include "platform/window/WindowService.h"

namespace icetag {
namespace {

constexpr double kFrame = 1.0 / 60;
constexpr double kBudgetMs = 1000.0 / 60;

// The same run as docs/performance.md's command line for the game binary.
constexpr const char* kScript =
    "wait 5\n"
    "press OnClickSeek\n"
    "wait 1\n"
    "press StageSelect 0\n"
    "wait 5\n"
    "axes 0 1\n"
    "wait 3\n"
    "axes 1 0\n"
    "wait 3\n"
    "axes 0 -1\n"
    "wait 3\n"
    "axes -1 0\n"
    "wait 3\n"
    "axes 0.7 0.7\n"
    "wait 3\n"
    "axes -0.7 -0.7\n"
    "wait 3\n"
    "axes 1 0\n"
    "wait 2\n";

void BM_WindowClassicLevelFrames(benchmark::State& state) {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') {
        state.SkipWithError("no DISPLAY: start Xvfb and set DISPLAY");
        return;
    }
    for (auto _ : state) {
        bench::ScratchDirectory data;
        AppOptions options;
        options.seed = 5;
        options.dataDir = data.path();
        GameRunner runner(options);
        if (runner.prepare() != 0) {
            state.SkipWithError("the game did not start");
            return;
        }
        Engine& engine = runner.engine();
        WindowService* window = engine.findService<WindowService>();
        if (!window) {
            state.SkipWithError("no window could be opened");
            return;
        }
        ScriptRunner script("classic level", ParseScript(kScript, "classic level"), {});
        engine.setInputFeeder([&](Input& input) { script.feed(engine, input); });

        using Clock = std::chrono::steady_clock;
        std::vector<double> frameMs;
        while (!script.finished() && !script.error()) {
            const auto start = Clock::now();
            engine.runFrame(kFrame);
            glFinish();
            const GameController* director = GameController::instance();
            if (director && director->game_started)
                frameMs.push_back(
                    std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        }
        if (script.error() || frameMs.empty()) {
            state.SkipWithError("the script did not reach a running level");
            return;
        }
        std::vector<double> sorted = frameMs;
        std::sort(sorted.begin(), sorted.end());
        const double median = sorted[sorted.size() / 2];
        const double mean = std::accumulate(frameMs.begin(), frameMs.end(), 0.0) /
                            static_cast<double>(frameMs.size());
        state.SetIterationTime(mean / 1000);
        state.counters["frames"] = static_cast<double>(frameMs.size());
        state.counters["median_ms"] = median;
        state.counters["mean_ms"] = mean;
        state.counters["p90_ms"] = sorted[sorted.size() * 9 / 10];
        state.counters["worst_ms"] = sorted.back();
        state.counters["median_share"] = median / kBudgetMs;
        state.counters["peak_draw_calls"] = window->peakDrawCalls();
        state.counters["width"] = window->screenSize().x;
        state.counters["height"] = window->screenSize().y;
        state.counters["msaa"] = window->window().samples();
    }
}
BENCHMARK(BM_WindowClassicLevelFrames)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace icetag
