// The window build as a player meets it, each run in a fresh child process:
//
// BM_WindowFirstFrame: from the start of the game's set-up (the heap taken up front, then
// GameRunner::prepare: the window and its GL context, the services, the main scene) to the
// end of the first present (the swap, then glFinish), and the peak RSS at that moment.
//
// BM_WindowKnockOutStage: the bot plays a knock-out run in the window at 1280 x 720, stepped
// at a fixed 1/60 s so every run plays the same match; every frame of stage play (from the
// countdown's end to the stage's end) is timed from the start of Engine::runFrame to the end
// of glFinish after the present. Reports the median, p99 and worst frame, the median CPU
// time of a frame over all threads (steadier than wall time on a shared machine) and on the
// main thread alone (game code, GL calls, the driver's vertex work and binning), the draw
// calls of the busiest frame, the triangles of the median frame and the run's peak RSS.
// ICETAG_BENCH_STAGES (1 to 3, default 1) sets how many stages are played;
// ICETAG_BENCH_SCREENSHOT=file.png saves a frame of the first.
//
// ICETAG_BENCH_RUNS repeats the child runs (default 5 and 3); each counter is the median
// over the runs, with _min and _max beside it. Needs DISPLAY; skipped without one.
//
//   Xvfb :99 -screen 0 1280x720x24 &
//   DISPLAY=:99 LIBGL_ALWAYS_SOFTWARE=1 build/bench/icetag_bench --benchmark_filter=Window
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>
#include <time.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "ForkedRun.h"
#include "ScratchDirectory.h"
#include "app/GameRunner.h"
#include "match/GameController.h"
#include "platform/core/Engine.h"
#include "platform/core/HeapReserve.h"
#include "platform/window/WindowService.h"

namespace icetag {
namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrame = 1.0 / 60;

// CPU time of the whole process (every llvmpipe thread included), in ms.
double processCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000 + static_cast<double>(t.tv_nsec) / 1e6;
}

// CPU time of the calling thread (the game's main thread: game code, GL calls, and the
// driver's vertex work and binning), in ms.
double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000 + static_cast<double>(t.tv_nsec) / 1e6;
}

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

bool haveDisplay(benchmark::State& state) {
    const char* display = std::getenv("DISPLAY");
    if (display != nullptr && *display != '\0') return true;
    state.SkipWithError("no DISPLAY: start Xvfb and set DISPLAY");
    return false;
}

void report(benchmark::State& state, const std::string& name, const std::vector<double>& values) {
    const bench::Spread s = bench::spreadOf(values);
    state.counters[name] = s.median;
    state.counters[name + "_min"] = s.min;
    state.counters[name + "_max"] = s.max;
}

struct FirstFrame {
    double prepareMs = 0;
    double firstFrameMs = 0;
    double peakRssMb = 0;
    int samples = 0;
};

std::optional<FirstFrame> firstFrame() {
    const auto start = Clock::now();
    reserveHeap(kGameHeapReserve);  // as the game's main does
    bench::ScratchDirectory data;
    AppOptions options;
    options.seed = 1;
    options.dataDir = data.path();
    options.offline = true;
    GameRunner runner(options);
    if (runner.prepare() != 0) return std::nullopt;
    FirstFrame out;
    out.prepareMs = msSince(start);
    Engine& engine = runner.engine();
    WindowService* window = engine.findService<WindowService>();
    if (window == nullptr) return std::nullopt;
    while (window->framesDrawn() == 0) engine.runFrame(kFrame);
    glFinish();
    out.firstFrameMs = msSince(start);
    out.peakRssMb = bench::peakRssMb();
    out.samples = window->window().samples();
    return out;
}

void BM_WindowFirstFrame(benchmark::State& state) {
    if (!haveDisplay(state)) return;
    for (auto _ : state) {
        std::vector<double> prepare, first, rss;
        int samples = 0;
        for (int run = 0; run < bench::benchRuns(5); ++run) {
            const auto result = bench::runForked<FirstFrame>(firstFrame);
            if (!result) {
                state.SkipWithError("the game did not start in a window");
                return;
            }
            prepare.push_back(result->prepareMs);
            first.push_back(result->firstFrameMs);
            rss.push_back(result->peakRssMb);
            samples = result->samples;
        }
        state.SetIterationTime(bench::spreadOf(first).median / 1000);
        report(state, "first_frame_ms", first);
        report(state, "prepare_ms", prepare);
        report(state, "peak_rss_mb", rss);
        state.counters["runs"] = static_cast<double>(first.size());
        state.counters["msaa"] = samples;
    }
}
BENCHMARK(BM_WindowFirstFrame)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

struct StageFrames {
    int frames = 0;
    double medianMs = 0, p99Ms = 0, worstMs = 0;
    // CPU time of the frame over every thread: what the frame costs, whatever the load.
    double medianCpuMs = 0;
    double medianMainCpuMs = 0;
    int peakDrawCalls = 0;
    int medianTriangles = 0;
    double peakRssMb = 0;
    int width = 0, height = 0;
};

int stagesToPlay() {
    const char* text = std::getenv("ICETAG_BENCH_STAGES");
    const int stages = text != nullptr ? std::atoi(text) : 1;
    return std::clamp(stages, 1, 3);
}

std::optional<StageFrames> knockOutStages() {
    reserveHeap(kGameHeapReserve);
    bench::ScratchDirectory data;
    AppOptions options;
    options.seed = 1;
    options.dataDir = data.path();
    options.offline = true;  // no interstitial holding game time
    options.autoplay = AutoplayMode::KnockOut;
    options.quiet = true;
    GameRunner runner(options);
    if (runner.prepare() != 0) return std::nullopt;
    Engine& engine = runner.engine();
    WindowService* window = engine.findService<WindowService>();
    if (window == nullptr) return std::nullopt;

    const int stages = stagesToPlay();
    const char* screenshot = std::getenv("ICETAG_BENCH_SCREENSHOT");
    std::vector<double> frameMs, cpuMs, mainCpuMs, triangles;
    StageFrames out;
    int stagesEnded = 0;
    bool inStage = false;
    // A whole run is some 6 minutes of game time; past 10 the bot is stuck.
    for (int frame = 0; frame < 10 * 60 * 60 && stagesEnded < stages; ++frame) {
        const auto start = Clock::now();
        const double cpuStart = processCpuMs(), mainStart = threadCpuMs();
        engine.runFrame(kFrame);
        glFinish();
        const double ms = msSince(start);
        const double cpu = processCpuMs() - cpuStart, mainCpu = threadCpuMs() - mainStart;
        const GameController* director = GameController::instance();
        const bool playing = director != nullptr &&
                             director->game_state == GameController::GameState::KnockOut &&
                             director->game_started;
        if (playing) {
            // 12 s into the first stage, as the knock-out window test shoots it.
            if (screenshot != nullptr && frameMs.size() == 12 * 60)
                window->saveScreenshot(screenshot);
            frameMs.push_back(ms);
            cpuMs.push_back(cpu);
            mainCpuMs.push_back(mainCpu);
            const DrawStats& stats = window->lastFrameStats();
            out.peakDrawCalls = std::max(out.peakDrawCalls, stats.drawCalls);
            triangles.push_back(stats.triangles);
        } else if (inStage) {
            ++stagesEnded;
        }
        inStage = playing;
    }
    if (frameMs.empty()) return std::nullopt;
    std::sort(frameMs.begin(), frameMs.end());
    out.frames = static_cast<int>(frameMs.size());
    out.medianMs = bench::percentile(frameMs, 0.5);
    out.p99Ms = bench::percentile(frameMs, 0.99);
    out.worstMs = frameMs.back();
    std::sort(cpuMs.begin(), cpuMs.end());
    out.medianCpuMs = bench::percentile(cpuMs, 0.5);
    std::sort(mainCpuMs.begin(), mainCpuMs.end());
    out.medianMainCpuMs = bench::percentile(mainCpuMs, 0.5);
    std::sort(triangles.begin(), triangles.end());
    out.medianTriangles = static_cast<int>(bench::percentile(triangles, 0.5));
    out.peakRssMb = bench::peakRssMb();
    out.width = static_cast<int>(window->screenSize().x);
    out.height = static_cast<int>(window->screenSize().y);
    return out;
}

void BM_WindowKnockOutStage(benchmark::State& state) {
    if (!haveDisplay(state)) return;
    for (auto _ : state) {
        std::vector<double> median, p99, worst, cpu, mainCpu, rss, draws, frames, triangles;
        StageFrames last;
        for (int run = 0; run < bench::benchRuns(3); ++run) {
            const auto result = bench::runForked<StageFrames>(knockOutStages);
            if (!result) {
                state.SkipWithError("the bot did not reach a knock-out stage in a window");
                return;
            }
            last = *result;
            median.push_back(result->medianMs);
            p99.push_back(result->p99Ms);
            worst.push_back(result->worstMs);
            cpu.push_back(result->medianCpuMs);
            mainCpu.push_back(result->medianMainCpuMs);
            rss.push_back(result->peakRssMb);
            draws.push_back(result->peakDrawCalls);
            triangles.push_back(result->medianTriangles);
            frames.push_back(result->frames);
        }
        state.SetIterationTime(bench::spreadOf(median).median / 1000);
        report(state, "median_ms", median);
        report(state, "p99_ms", p99);
        report(state, "worst_ms", worst);
        report(state, "median_cpu_ms", cpu);
        report(state, "median_main_cpu_ms", mainCpu);
        report(state, "peak_draw_calls", draws);
        report(state, "peak_rss_mb", rss);
        report(state, "frames", frames);
        report(state, "median_triangles", triangles);
        state.counters["stages"] = stagesToPlay();
        state.counters["width"] = last.width;
        state.counters["height"] = last.height;
    }
}
BENCHMARK(BM_WindowKnockOutStage)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace icetag
