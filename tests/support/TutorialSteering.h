#pragma once

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "platform/core/Engine.h"
#include "platform/render/LineRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiLayout.h"
#include "support/SteppedGame.h"
#include "tutorial/TutPaths.h"

namespace icetag::testing {

// A tutorial played by steering, and the script that makes the game binary do the same.
struct SteeredTutorial {
    std::string script;
    // Whether `done` held before the time ran out.
    bool finished = false;
};

// Plays `prefix` in-process exactly as the headless binary runs it with `seed` and `dataDir`,
// then plays on as a player who reads the tutorial's hints: a next or throw button that has
// been up for half a second is pressed, and otherwise the stick points along the golden path
// line, at its first corner more than 0.4 away (on a grid of 1/64, exact in a script). Stops
// when `done` holds or `limitSeconds` pass. Headless runs are deterministic, so the script
// replays the same run in the binary given a data directory with the same stored values.
inline SteeredTutorial SteerTutorial(const std::string& prefix, uint64_t seed,
                                     const std::string& dataDir, double limitSeconds,
                                     const std::function<bool(Engine&)>& done) {
    AppOptions options;
    options.headless = true;
    options.seed = seed;
    options.dataDir = dataDir;
    options.offline = true;  // no interstitial holding game time in the plan or its replay
    struct Run {
        std::vector<std::string> presses;
        Vec2 stick;
        int frames = 0;
    };
    std::vector<Run> runs;
    int buttonUpFrames = 0;
    auto steer = [&runs, &buttonUpFrames](Engine& engine) {
        std::vector<std::string> presses;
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
            presses.push_back(operation);
            buttonUpFrames = 0;
        }
        Vec2 stick;
        const TutPaths* paths = engine.FindObjectOfType<TutPaths>();
        if (paths && paths->target && paths->lineRenderer) {
            const Vec3 from = paths->transform().position();
            for (const Vec3& corner : paths->lineRenderer->positions) {
                const Vec2 to{corner.x - from.x, corner.z - from.z};
                if (to.length() <= 0.4f) continue;
                auto quantize = [](float v) { return std::round(v * 64) / 64; };
                stick = {quantize(to.x / to.length()), quantize(to.y / to.length())};
                break;
            }
        }
        if (runs.empty() || !presses.empty() || !(runs.back().stick == stick))
            runs.push_back({presses, stick, 1});
        else
            ++runs.back().frames;
        return stick;
    };
    SteppedGame game(options, prefix, steer);
    SteeredTutorial out;
    if (game.prepared() != 0) return out;
    game.runUntil([&] { return game.scriptDone() && done(game.engine()); }, limitSeconds);
    out.finished = game.scriptDone() && done(game.engine());

    out.script = prefix;
    if (!out.script.empty() && out.script.back() != '\n') out.script += '\n';
    char line[96];
    for (const Run& run : runs) {
        for (const std::string& press : run.presses) out.script += "press " + press + "\n";
        std::snprintf(line, sizeof line, "axes %.6f %.6f\nframes %d\n", run.stick.x, run.stick.y,
                      run.frames);
        out.script += line;
    }
    out.script += "axes 0 0\n";
    return out;
}

}  // namespace icetag::testing
