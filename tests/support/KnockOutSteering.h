#pragma once

#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "combat/IceAttack.h"
#include "match/GameController.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "support/SteppedGame.h"
#include "support/TraceEvents.h"

namespace icetag::testing {

// From the splash to the knock-out lobby: the start button comes 1.5 s after the main scene.
inline constexpr const char* kToKnockOutLobby =
    "wait 5\n"
    "press OnClickHide\n";

// What a knock-out player does on one frame: the stick, on a grid of 1/64 (exact in a script's
// decimals and in floats alike), and whether the throw key goes down.
struct KnockOutMove {
    Vec2 stick;
    bool throwBall = false;
    bool operator==(const KnockOutMove&) const = default;
};

// A player who keeps the ball's reach from its target: an ice ball bursts 0.6 s ahead of where
// it leaves the hand, so it walks up to the opponent the director aims at (or the nearest one
// not frozen) and throws once that one stands just inside the aiming range.
inline KnockOutMove ThrowAtTarget(Engine&) {
    GameController* d = GameController::instance();
    if (!d || !d->game_started || !d->playerIceAttack) return {};
    IceAttack& player = *d->playerIceAttack;
    const Vec3 from = player.transform().position();
    const IceAttack* target = player.targetAI.get();
    if (!target || target->isFreezed) {
        float best = std::numeric_limits<float>::max();
        target = nullptr;
        for (const Ref<IceAttack>& entry : d->iceAttacks) {
            if (!entry || entry.get() == &player || entry->isFreezed) continue;
            const float dist = distance(from, entry->transform().position());
            if (dist < best) best = dist, target = entry.get();
        }
    }
    if (!target) return {};
    const Vec3 to = target->transform().position();
    Vec2 towards{to.x - from.x, to.z - from.z};
    const float dist = towards.length();
    if (dist < 1e-3f) return {{1, 0}, false};
    towards = towards * (1 / dist);
    auto quantize = [](float v) { return std::round(v * 64) / 64; };
    KnockOutMove move;
    if (dist > 5.8f) move.stick = {quantize(towards.x), quantize(towards.y)};
    if (dist < 4.8f) move.stick = {quantize(-towards.x), quantize(-towards.y)};
    const bool ready = player.iceAttackBtn && player.iceAttackBtn->activeInHierarchy() &&
                       player.iceBallsLeft > 0 && !player.isFreezed;
    move.throwBall = ready && player.targetAI.get() == target && dist < 5.95f && dist > 4.6f;
    return move;
}

// A knock-out run played by a steering in-process, and the script that makes the headless game
// binary play it again.
struct SteeredRun {
    std::string script;
    bool done = false;  // the stop condition held
};

// Plays `prefix` in-process exactly as the headless game runs it with `seed` and `dataDir`,
// then lets `steer` play each frame until `stop` holds (checked after every frame) or
// `limitSeconds` pass. Headless runs are deterministic, so the script replays the same run in
// the binary given a data directory with the same stored values and the same assets.
inline SteeredRun SteerKnockOut(const std::string& prefix, uint64_t seed,
                                const std::string& dataDir,
                                const std::function<KnockOutMove(Engine&)>& steer,
                                const std::function<bool(Engine&)>& stop, double limitSeconds,
                                TraceEvents* trace = nullptr, double afterSeconds = 0) {
    AppOptions options;
    options.headless = true;
    options.seed = seed;
    options.dataDir = dataDir;
    options.offline = true;  // no interstitial holding game time in the plan or its replay
    struct Run {
        KnockOutMove move;
        int frames;
    };
    std::vector<Run> runs;
    bool steering = true;
    SteppedGame game(options, prefix, [&runs, &steer, &steering](Engine& engine) {
        Input& input = engine.input();
        input.releaseKey(IceAttack::kThrowKey);
        const KnockOutMove move = steering ? steer(engine) : KnockOutMove{};
        if (move.throwBall) input.pressKey(IceAttack::kThrowKey);
        if (runs.empty() || move.throwBall || runs.back().move.throwBall ||
            !(runs.back().move == move))
            runs.push_back({move, 1});
        else
            ++runs.back().frames;
        return move.stick;
    });
    SteeredRun run;
    if (game.prepared() != 0) return run;
    game.runUntil([&] { return game.scriptDone() && stop(game.engine()); }, limitSeconds);
    run.done = stop(game.engine());
    steering = false;
    if (trace) {
        // Played on with the stick let go, then the run's own trace.
        const double until = game.engine().time().unscaledTime() + afterSeconds;
        game.runUntil([] { return false; }, until);
        *trace = game.engine().trace().events();
    }
    run.script = prefix;
    if (!run.script.empty() && run.script.back() != '\n') run.script += '\n';
    char line[96];
    for (const Run& r : runs) {
        std::snprintf(line, sizeof line, "axes %.6f %.6f\n", r.move.stick.x, r.move.stick.y);
        run.script += line;
        if (r.move.throwBall) run.script += std::string("key ") + IceAttack::kThrowKey + "\n";
        std::snprintf(line, sizeof line, "frames %d\n", r.frames);
        run.script += line;
    }
    run.script += "axes 0 0\n";
    return run;
}

}  // namespace icetag::testing
