#pragma once

#include <array>
#include <functional>

#include "combat/IceAttack.h"
#include "match/GameController.h"
#include "platform/core/Engine.h"
#include "support/FrameRun.h"
#include "support/MainSceneBoot.h"

namespace icetag::testing {

// A knock-out run on the real main scene, headless: the mode button is pressed and the stages
// are played through. `eachFrame` may steer the player; `qualifyPlayerAtStart` counts the player
// qualified as soon as each stage's play begins, so that every stage is reached and its length
// is set by the AIs alone.
struct KnockOutRun {
    static constexpr int kStages = 3;
    // Seconds of play per stage, from the end of "GO" to the end check; negative when the
    // stage was not reached or did not end.
    std::array<double, kStages> playSeconds{-1, -1, -1};
    // Each stage's clock, from the stage table, and whether it ran out.
    std::array<int, kStages> timeLimit{};
    bool clockRanOut[kStages] = {};
    bool playerQualified[kStages] = {};
    int stagesPlayed = 0;

    static KnockOutRun Play(uint64_t seed, bool qualifyPlayerAtStart,
                            const std::function<void(Engine&)>& eachFrame = {},
                            double limitSeconds = 600) {
        KnockOutRun run;
        Engine engine(seed);
        BootMainScene(engine);
        GameController& d = *GameController::instance();
        d.OnClickHide();
        bool wasPlaying = false;
        double began = 0;
        for (int frame = 0; frame * kFrame < limitSeconds; ++frame) {
            engine.runFrame(kFrame);
            if (!d.game_started && !wasPlaying) continue;
            if (d.game_started && !wasPlaying) {
                wasPlaying = true;
                began = engine.time().time();
                if (qualifyPlayerAtStart && !d.playerIceAttack->isQualified) {
                    d.playerIceAttack->isQualified = true;
                    d.totalPlayersQualified += 1;
                }
            }
            if (d.game_started && eachFrame) eachFrame(engine);
            if (!d.game_started && wasPlaying) {
                wasPlaying = false;
                const int stage = run.stagesPlayed++;
                run.playSeconds[static_cast<size_t>(stage)] = engine.time().time() - began;
                run.timeLimit[static_cast<size_t>(stage)] =
                    d.stage[static_cast<size_t>(stage)].timeLimit;
                run.clockRanOut[stage] = d.stageTimeLeft <= 0;
                run.playerQualified[stage] = d.playerIceAttack->isQualified;
                if (!d.playerIceAttack->isQualified || stage == kStages - 1) break;
            }
        }
        return run;
    }
};

}  // namespace icetag::testing
