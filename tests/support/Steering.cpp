#include "support/Steering.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <utility>
#include <vector>

#include "app/CommandLine.h"
#include "combat/EnemyManager.h"
#include "combat/EnemyTurn.h"
#include "combat/IceAttack.h"
#include "match/GameController.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/nav/NavigationWorld.h"
#include "platform/render/LineRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiLayout.h"
#include "player/PlayerManager.h"
#include "support/SteppedGame.h"
#include "tutorial/TutPaths.h"

namespace icetag::testing {

namespace {

// Closer than this on the ground, two places count as one.
constexpr float kMeet = 1e-4f;

Vec2 OnStickGrid(Vec2 direction) {
    auto snap = [](float value) { return std::round(value * 64) / 64; };
    return {snap(direction.x), snap(direction.y)};
}

Vec2 GroundOffset(const Vec3& from, const Vec3& to) { return {to.x - from.x, to.z - from.z}; }

}  // namespace

Vec2 StickTowards(const Vec3& from, const Vec3& to) {
    const Vec2 towards = GroundOffset(from, to);
    const float length = towards.length();
    if (length < kMeet) return {1, 0};
    return OnStickGrid(towards * (1 / length));
}

std::optional<Vec2> StickAlong(const Vec3& from, std::span<const Vec3> corners) {
    for (const Vec3& corner : corners)
        if (GroundOffset(from, corner).length() > 0.4f) return StickTowards(from, corner);
    return std::nullopt;
}

Vec2 StickTowardsNearestHider(Engine& engine) {
    GameController* director = GameController::instance();
    PlayerManager* player = PlayerManager::instance();
    if (!director || !player || !director->game_started) return {};
    const Vec3 from = player->transform().position();
    if (const EnemyTurn* seeker = EnemyTurn::instance();
        seeker && seeker->gameObject().activeInHierarchy()) {
        const Vec3 at = seeker->transform().position();
        const float gap = GroundOffset(at, from).length();
        if (gap < kSeekerClearance && gap > kMeet) return StickTowards(at, from);
    }
    const EnemyManager* target = nullptr;
    float best = std::numeric_limits<float>::max();
    for (EnemyManager* hider : engine.FindObjectsOfType<EnemyManager>()) {
        // The seeker carries a hider component too, switched off.
        if (hider->is_freezed || !hider->enabled()) continue;
        const float d = distance(from, hider->transform().position());
        if (d < best) best = d, target = hider;
    }
    if (!target) return {};
    const Vec3 to = target->transform().position();
    const NavPath path = engine.service<NavigationWorld>().CalculatePath(from, to);
    // The path's ends are where the two stand; past its last bend the hider itself is aimed at.
    std::span<const Vec3> bends(path.corners);
    bends = bends.size() > 2 ? bends.subspan(1, bends.size() - 2) : std::span<const Vec3>{};
    return StickAlong(from, bends).value_or(StickTowards(from, to));
}

SteerMove ThrowAtTarget(Engine&) {
    GameController* director = GameController::instance();
    if (!director || !director->game_started || !director->playerIceAttack) return {};
    IceAttack& player = *director->playerIceAttack;
    const Vec3 from = player.transform().position();
    const IceAttack* target = player.targetAI.get();
    if (!target || target->isFreezed) {
        float best = std::numeric_limits<float>::max();
        target = nullptr;
        for (const Ref<IceAttack>& entry : director->iceAttacks) {
            if (!entry || entry.get() == &player || entry->isFreezed) continue;
            const float d = distance(from, entry->transform().position());
            if (d < best) best = d, target = entry.get();
        }
    }
    if (!target) return {};
    const Vec3 to = target->transform().position();
    const float gap = GroundOffset(from, to).length();
    SteerMove move;
    // On top of its target the player has no aim: it runs off, holding the throw.
    if (gap < 1e-3f) {
        move.stick = {1, 0};
        return move;
    }
    if (gap > 5.8f) move.stick = StickTowards(from, to);
    if (gap < 4.8f) move.stick = StickTowards(from, to) * -1;
    const bool ready = player.iceAttackBtn && player.iceAttackBtn->activeInHierarchy() &&
                       player.iceBallsLeft > 0 && !player.isFreezed;
    move.throwBall = ready && player.targetAI.get() == target && gap < 5.95f && gap > 4.6f;
    return move;
}

Steering ReadTutorialHints() {
    return [buttonUpFrames = 0](Engine& engine) mutable {
        SteerMove move;
        Button* button = nullptr;
        std::string operation;
        for (const char* name : {"OnClickNextTut", "Launch"}) {
            const auto shown = UiLayout::reachableButtons(engine, name);
            if (!shown.empty()) {
                button = shown.front();
                operation = name;
                break;
            }
        }
        buttonUpFrames = button ? buttonUpFrames + 1 : 0;
        if (button && buttonUpFrames > 30) {
            button->Click();
            move.press = operation;
            buttonUpFrames = 0;
        }
        const TutPaths* paths = engine.FindObjectOfType<TutPaths>();
        if (paths && paths->target && paths->lineRenderer)
            move.stick = StickAlong(paths->transform().position(), paths->lineRenderer->positions)
                             .value_or(Vec2{});
        return move;
    };
}

SteeredRun PlaySteered(const std::string& prefix, uint64_t seed, const std::string& dataDir,
                       const Steering& steer, const std::function<bool(Engine&)>& done,
                       double limitSeconds) {
    AppOptions options;
    options.headless = true;
    options.seed = seed;
    options.dataDir = dataDir;
    options.offline = true;
    // A move held over consecutive frames; a press or a throw starts a new one.
    struct HeldMove {
        SteerMove move;
        int frames = 0;
    };
    std::vector<HeldMove> moves;
    bool throwHeld = false;
    SteppedGame game(options, prefix, [&](Engine& engine) {
        Input& input = engine.input();
        // A throw holds the key for one frame, as a script's `key` line does.
        if (throwHeld) input.releaseKey(IceAttack::kThrowKey);
        SteerMove move = steer(engine);
        throwHeld = move.throwBall;
        if (throwHeld) input.pressKey(IceAttack::kThrowKey);
        const Vec2 stick = move.stick;
        if (moves.empty() || !move.press.empty() || move.throwBall ||
            !(moves.back().move.stick == stick))
            moves.push_back({std::move(move), 1});
        else
            ++moves.back().frames;
        return stick;
    });
    SteeredRun run;
    if (game.prepared() != 0) return run;
    game.runUntil(
        [&] {
            if (!game.scriptDone() || !done(game.engine())) return false;
            run.done = true;
            run.doneFrame = game.engine().time().frameCount() - 1;
            return true;
        },
        limitSeconds);

    run.script = prefix;
    if (!run.script.empty() && run.script.back() != '\n') run.script += '\n';
    char line[64];
    for (const HeldMove& held : moves) {
        if (!held.move.press.empty()) run.script += "press " + held.move.press + "\n";
        std::snprintf(line, sizeof line, "axes %.6f %.6f\n", held.move.stick.x, held.move.stick.y);
        run.script += line;
        if (held.move.throwBall) run.script += std::string("key ") + IceAttack::kThrowKey + "\n";
        run.script += "frames " + std::to_string(held.frames) + "\n";
    }
    run.script += "axes 0 0\n";
    return run;
}

SteeredLevel SteerClassicLevel(const std::string& prefix, uint64_t seed, const std::string& dataDir,
                               double limitSeconds) {
    int mostFrozen = 0;
    SteeredRun run = PlaySteered(
        prefix, seed, dataDir,
        [](Engine& engine) {
            SteerMove move;
            move.stick = StickTowardsNearestHider(engine);
            return move;
        },
        [&mostFrozen](Engine&) {
            const GameController* director = GameController::instance();
            if (!director) return false;
            mostFrozen = std::max(mostFrozen, director->total_ai_freezed_num);
            return director->newLevelComplete;
        },
        limitSeconds);
    return {std::move(run), mostFrozen};
}

}  // namespace icetag::testing
