#pragma once

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "combat/EnemyManager.h"
#include "combat/EnemyTurn.h"
#include "match/GameController.h"
#include "platform/core/Engine.h"
#include "platform/nav/NavigationWorld.h"
#include "player/PlayerManager.h"
#include "support/SteppedGame.h"

namespace icetag::testing {

// From the splash to the first classic arena counting down: the splash hands over to the main
// scene at 3 s and its start button comes 1.5 s later; then the classic mode and the arena.
inline constexpr const char* kToFirstClassicArena =
    "wait 5\n"
    "press OnClickSeek\n"
    "frames 1\n"
    "press StageSelect 0\n";

// Closer than this, the steering player runs from the seeker instead of chasing.
inline constexpr float kSeekerClearance = 2.5f;

// The stick of a player who runs along the navigation mesh at the nearest hider not frozen,
// on a grid of 1/64 (exact in a script's decimals and in floats alike); none before play
// starts or once every hider is frozen. A seeker close by is fled first.
inline Vec2 StickTowardsNearestHider(Engine& engine) {
    GameController* director = GameController::instance();
    PlayerManager* player = PlayerManager::instance();
    if (!director || !player || !director->game_started) return {};
    const Vec3 from = player->transform().position();
    const EnemyManager* target = nullptr;
    float best = std::numeric_limits<float>::max();
    auto quantize = [](float value) { return std::round(value * 64) / 64; };
    // A seeker close by comes first: run straight away from it.
    if (const EnemyTurn* seeker = EnemyTurn::instance();
        seeker && seeker->gameObject().activeInHierarchy()) {
        const Vec3 at = seeker->transform().position();
        const Vec2 away{from.x - at.x, from.z - at.z};
        const float gap = away.length();
        if (gap < kSeekerClearance && gap > 1e-4f)
            return Vec2{quantize(away.x / gap), quantize(away.y / gap)};
    }
    for (EnemyManager* hider : engine.FindObjectsOfType<EnemyManager>()) {
        // The seeker carries a hider component too, switched off.
        if (hider->is_freezed || !hider->enabled()) continue;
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
}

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
// headless game runs it with `seed` and `dataDir`, then steers the player into the nearest
// unfrozen hider every frame until the level is won or `limitSeconds` pass. Headless runs are
// deterministic, so the returned script replays the same match in the game binary, given a
// data directory with the same stored values.
inline SteeredLevel SteerClassicLevel(const std::string& prefix, uint64_t seed,
                                      const std::string& dataDir, double limitSeconds) {
    AppOptions options;
    options.headless = true;
    options.seed = seed;
    options.dataDir = dataDir;
    options.offline = true;  // no interstitial holding game time in the plan or its replay
    struct Run {
        Vec2 stick;
        int frames;
    };
    std::vector<Run> runs;
    SteppedGame game(options, prefix, [&runs](Engine& engine) {
        const Vec2 stick = StickTowardsNearestHider(engine);
        if (runs.empty() || !(runs.back().stick == stick))
            runs.push_back({stick, 1});
        else
            ++runs.back().frames;
        return stick;
    });
    if (game.prepared() != 0) return {};

    SteeredLevel level;
    game.runUntil(
        [&] {
            const GameController* director = GameController::instance();
            if (!game.scriptDone() || !director) return false;
            level.mostFrozen = std::max(level.mostFrozen, director->total_ai_freezed_num);
            if (!director->newLevelComplete) return false;
            level.victoryFrame = game.engine().time().frameCount() - 1;
            return true;
        },
        limitSeconds);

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
