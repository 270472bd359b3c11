#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "app/GameRunner.h"
#include "app/ScriptRunner.h"
#include "platform/core/FixedStepClock.h"
#include "platform/math/Vec3.h"

namespace icetag {
class Engine;
class WindowService;
}  // namespace icetag

namespace icetag::testing {

// The game as the binary sets it up (the runner's services and scenes, and a window unless
// `options.headless`), run here as the binary runs with --unpaced: each displayed frame is
// 1 / `options.fps` s of game time, stepped in the game's steps of 1/60 s, and drawn at once,
// so what a window shows at a given moment never depends on how busy the machine is. A lower
// `options.fps` draws fewer frames of the same run. A script feeds the input first (its
// `screenshot` lines save the window); once it has finished, the steering, when there is one,
// sets the stick every step, starting on the step it finished.
class SteppedGame {
  public:
    using Steering = std::function<Vec2(Engine&)>;

    SteppedGame(AppOptions options, const std::string& script, Steering steering = {});
    ~SteppedGame();
    SteppedGame(const SteppedGame&) = delete;
    SteppedGame& operator=(const SteppedGame&) = delete;

    // The runner's set-up exit code: 0 when the game is up (nothing else works otherwise).
    int prepared() const { return prepared_; }
    Engine& engine() { return runner_.engine(); }
    // Null in a headless run and when no window could be opened.
    WindowService* window();
    bool scriptDone() const { return scriptDone_; }
    const std::optional<std::string>& scriptError() const { return script_.error(); }

    // Runs steps until `done` holds after one, the script fails, or the game clock reaches
    // `untilSeconds`.
    void runUntil(const std::function<bool()>& done, double untilSeconds);
    // Whether the object of that name is in the scene and active.
    bool shown(const char* name);
    // When the script saved that screenshot, on the trace's clock (the start of the frame).
    std::optional<double> screenshotTime(const std::string& file) const;

  private:
    AppOptions options_;
    ScriptRunner script_;
    Steering steering_;
    GameRunner runner_;  // last: the engine goes first, and its input feeder with it
    FixedStepClock clock_;
    std::map<std::string, double> screenshotTimes_;
    int prepared_ = -1;
    bool scriptDone_ = false;
};

}  // namespace icetag::testing
