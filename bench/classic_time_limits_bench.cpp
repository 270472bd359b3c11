// How the classic time limits of assets/tables/levels.json play: every level in every arena
// over several seeds, headless at a fixed 1/60 s, by three players:
//   - the sharp chaser: runs along the navigation mesh at the nearest hider not frozen, re-aimed
//     every frame (tests/support/Steering.h);
//   - the average chaser: the same aim, but looked at only every 0.3 s and held in between,
//     each time off by an angle drawn from [-35, 35] degrees;
//   - the player who stands still.
// The chasers play with the clock lifted, so the table gives the seconds each needed; a level
// counts as won when those seconds fit in the level's limit. The still player plays with the
// level's own limit and must lose every level. Prints one row per level and reports the shares
// as counters.
//
//   build/dev/bench/icetag_bench --benchmark_filter=ClassicTimeLimits
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

#include "match/GameController.h"
#include "platform/core/Engine.h"
#include "platform/storage/StoredSettingsService.h"
#include "support/FrameRun.h"
#include "support/MainSceneBoot.h"
#include "support/Steering.h"

namespace icetag {
namespace {

using testing::kFrame;
using testing::RunFramesUntil;

constexpr int kArenas = 6;
constexpr uint64_t kSeeds[] = {1, 2, 3};
constexpr int kReactionFrames = 18;
constexpr float kAimErrorDegrees = 35;
// Beyond any limit: a chase that takes longer counts as stuck.
constexpr double kChaseCap = 400;

enum class Player { Sharp, Average, Still };

struct Outcome {
    double seconds = -1;  // to win; -1 when not won
    bool lostOnTime = false;
    int limit = 0;  // the level's own
    int hiders = 0;
};

Outcome playLevel(int level, int arena, uint64_t seed, Player who) {
    Engine engine(seed);
    engine.service<StoredSettingsService>().SetInt("Levels", level);
    // A device past the classic tutorial, which the first classic press would open.
    engine.service<StoredSettingsService>().SetInt("Classic Tut Played", 1);
    testing::BootMainScene(engine);
    GameController& director = *GameController::instance();
    const int limit = director.levels[static_cast<size_t>(level - 1)].time_limit;
    if (who != Player::Still)
        director.levels[static_cast<size_t>(level - 1)].time_limit = static_cast<int>(kChaseCap);
    director.OnClickSeek();
    engine.runFrame(kFrame);
    director.StageSelect(arena);
    RunFramesUntil(
        engine, [&] { return director.game_started; }, 10);
    const double start = engine.time().time();

    std::mt19937 aimNoise(static_cast<uint32_t>(seed * 131 + static_cast<uint64_t>(arena)));
    std::uniform_real_distribution<float> error(-kAimErrorDegrees, kAimErrorDegrees);
    Vec2 held;
    int frame = 0;
    engine.setInputFeeder([&](Input& input) {
        if (who == Player::Still) return input.setStickOverride({});
        if (who == Player::Sharp)
            return input.setStickOverride(testing::StickTowardsNearestHider(engine));
        if (frame++ % kReactionFrames == 0) {
            const Vec2 aim = testing::StickTowardsNearestHider(engine);
            const float a = error(aimNoise) * 3.14159265f / 180;
            held = {aim.x * std::cos(a) - aim.y * std::sin(a),
                    aim.x * std::sin(a) + aim.y * std::cos(a)};
        }
        input.setStickOverride(held);
    });
    // Real seconds: the seeker's slow motion stretches a level's clock.
    const double cap = who == Player::Still ? 2.0 * limit + 10 : kChaseCap;
    RunFramesUntil(
        engine, [&] { return director.level_completed; }, cap);
    Outcome out;
    out.limit = limit;
    out.hiders = director.levels[static_cast<size_t>(level - 1)].no_of_AI;
    if (director.newLevelComplete) out.seconds = engine.time().time() - start;
    out.lostOnTime = !director.newLevelComplete && director.level_completed;
    return out;
}

double median(std::vector<double> v) {
    if (v.empty()) return -1;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void ClassicTimeLimits(benchmark::State& state) {
    int averageWins = 0, sharpWins = 0, stillLosses = 0, averageRuns = 0, stillRuns = 0;
    for (auto _ : state) {
        std::printf("level limit hiders | sharp median | average median  worst  wins | still\n");
        for (int level = 1; level <= 12; ++level) {
            std::vector<double> sharp, average;
            int levelWins = 0, levelRuns = 0, levelStillLost = 0, levelStill = 0, limit = 0,
                hiders = 0;
            for (int arena = 0; arena < kArenas; ++arena) {
                for (uint64_t seed : kSeeds) {
                    const Outcome s = playLevel(level, arena, seed, Player::Sharp);
                    const Outcome a = playLevel(level, arena, seed, Player::Average);
                    sharp.push_back(s.seconds < 0 ? kChaseCap : s.seconds);
                    average.push_back(a.seconds < 0 ? kChaseCap : a.seconds);
                    limit = s.limit;
                    hiders = s.hiders;
                    ++levelRuns;
                    if (a.seconds >= 0 && a.seconds <= limit) ++levelWins;
                    if (s.seconds >= 0 && s.seconds <= limit) ++sharpWins;
                }
                const Outcome still = playLevel(level, arena, kSeeds[0], Player::Still);
                ++levelStill;
                levelStillLost += still.lostOnTime;
            }
            averageWins += levelWins;
            averageRuns += levelRuns;
            stillLosses += levelStillLost;
            stillRuns += levelStill;
            std::printf("%5d %5d %6d | %12.1f | %14.1f %6.1f %2d/%2d | lost %d/%d\n", level, limit,
                        hiders, median(sharp), median(average),
                        *std::max_element(average.begin(), average.end()), levelWins, levelRuns,
                        levelStillLost, levelStill);
            std::sort(average.begin(), average.end());
            std::printf("      average chaser, sorted:");
            for (double t : average) std::printf(" %.0f", t);
            std::printf("\n");
            std::fflush(stdout);
        }
    }
    state.counters["average_win_share"] = static_cast<double>(averageWins) / averageRuns;
    state.counters["sharp_win_share"] = static_cast<double>(sharpWins) / averageRuns;
    state.counters["still_loss_share"] = static_cast<double>(stillLosses) / stillRuns;
}
BENCHMARK(ClassicTimeLimits)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace icetag
