#pragma once

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "app/GameRunner.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "combat/EnemyManager.h"
#include "match/GameController.h"
#include "platform/core/Engine.h"
#include "platform/nav/NavigationWorld.h"
#include "player/PlayerManager.h"

namespace icetag::testing {

// A classic level won by steering, and the script that makes the headless game do the same.
struct SteeredLevel {
    // The prefix followed by the recorded stick, one `axes` line per change.
    std::string script;
    // The frame on which the director decided the victory; -1 when it never did.
    int64_t victoryFrame = -1;
    // The most hiders frozen at once, to tell a near miss from a stuck chase.
    int mostFrozen = 0;
};

// Plays `prefix` (which must leave a classic level counting down) in-process, exactly as the
// headless game runs it with `seed` and `dataDir`, then steers the player along the navigation
// mesh into the nearest unfrozen hider every frame until the level is won or `limitSeconds`
// pass. Headless runs are deterministic, so the returned script replays the same match in the
// game binary, given a data directory with the same stored values.
inline SteeredLevel SteerClassicLevel(const std::string& prefix, uint64_t seed,
                                      const std::string& dataDir, double limitSeconds) {
    AppOptions options;
    options.headless = true;
    options.seed = seed;
    options.dataDir = dataDir;
    GameRunner runner(options);
    if (runner.prepare() != 0) return {};
    Engine& engine = runner.engine();

    ScriptRunner prefixRunner("prefix", ParseScript(prefix, "prefix"), {});
    bool prefixDone = false;
    struct Run {
        Vec2 stick;
        int frames;
    };
    std::vector<Run> runs;

    // Sticks on a grid of 1/64: exact in the script's decimals and in floats alike.
    auto quantize = [](float value) { return std::round(value * 64) / 64; };
    auto decide = [&]() -> Vec2 {
        GameController* director = GameController::instance();
        PlayerManager* player = PlayerManager::instance();
        if (!director || !player || !director->game_started) return {};
        const Vec3 from = player->transform().position();
        const EnemyManager* target = nullptr;
        float best = std::numeric_limits<float>::max();
        for (EnemyManager* hider : engine.FindObjectsOfType<EnemyManager>()) {
            if (hider->is_freezed) continue;
            const float d = distance(from, hider->transform().position());
            if (d < best) best = d, target = hider;
        }
        if (!target) return {};
        Vec3 towards = target->transform().position();
        const NavPath path = engine.service<NavigationWorld>().CalculatePath(from, towards);
        for (size_t i = 1; i + 1 < path.corners.size(); ++i) {
            const Vec3 corner = path.corners[i];
            if (Vec2{corner.x - from.x, corner.z - from.z}.length() > 0.4f) {
                towards = corner;
                break;
            }
        }
        Vec2 stick{towards.x - from.x, towards.z - from.z};
        const float length = stick.length();
        if (length < 1e-4f) return {1, 0};
        stick = Vec2{quantize(stick.x / length), quantize(stick.y / length)};
        return stick == Vec2{} ? Vec2{1, 0} : stick;
    };

    engine.setInputFeeder([&](Input& input) {
        if (!prefixDone) {
            prefixRunner.feed(engine, input);
            if (!prefixRunner.finished()) return;
            prefixDone = true;
        }
        const Vec2 stick = decide();
        input.setStickOverride(stick);
        if (runs.empty() || !(runs.back().stick == stick))
            runs.push_back({stick, 1});
        else
            ++runs.back().frames;
    });

    SteeredLevel level;
    const double step = 1.0 / options.fps;
    while (engine.time().unscaledTime() < limitSeconds && !prefixRunner.error()) {
        engine.runFrame(step);
        const GameController* director = GameController::instance();
        if (prefixDone && director)
            level.mostFrozen = std::max(level.mostFrozen, director->total_ai_freezed_num);
        if (prefixDone && director && director->newLevelComplete) {
            level.victoryFrame = engine.time().frameCount() - 1;
            break;
        }
    }

    level.script = prefix;
    if (!level.script.empty() && level.script.back() != '\n') level.script += '\n';
    char line[96];
    for (const Run& run : runs) {
        std::snprintf(line, sizeof line, "axes %.6f %.6f\nframes %d\n", run.stick.x, run.stick.y,
                      run.frames);
        level.script += line;
    }
    level.script += "axes 0 0\n";
    return level;
}

}  // namespace icetag::testing
