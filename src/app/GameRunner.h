#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "platform/core/FixedStepClock.h"

namespace icetag {

class AudioDevice;
class BotNarrator;
class DataDirectoryLock;
class Engine;
class InputRecorder;
class PlayerBot;
struct ScriptChecks;
class ScriptRunner;
class Input;
class WindowService;

// Exit codes of a run: 0 it ended as asked; 1 the game failed while running; 2 the command
// line, the script or the content was refused before the run; 3 a script command could not be
// carried out while running (no reachable button for a `press`). A crash is a signal.
inline constexpr int kScriptStoppedExitCode = 3;

// Owns one run of the game: the engine with its services and scenes, the script, the loop.
class GameRunner {
  public:
    explicit GameRunner(AppOptions options);
    ~GameRunner();

    // Sets everything up; returns an exit code other than 0 when the run cannot start.
    int prepare();
    // Runs frames until the run ends; returns the exit code.
    int run();
    // One displayed frame of run(): the simulation steps it needs, then the drawing; false
    // once the run has ended (then call finish() once).
    bool step();
    // Displayed frames so far.
    int64_t framesShown() const { return framesShown_; }
    // Writes what a run leaves behind (trace end, recording, screenshot); the exit code.
    int finish();
    bool headless() const { return !windowed_; }
    Engine& engine() { return *engine_; }

  private:
    void openWindow();
    // The data directory's lock and the stored settings; 2 when another game has them.
    int provideSettings();
    void provideServices();
    void saveScreenshot(const std::string& file);
    bool shouldEnd(std::string& reason) const;
    int prepareRecorder();
    // What the script is held to before the run.
    ScriptChecks scriptChecks() const;
    void feedInput(Input& input);
    // How long the displayed frame about to be shown took, in the run's time.
    double frameSeconds();
    // Waits until the next frame at --fps is due.
    void paceFrame();

    AppOptions options_;
    // Held until the engine, and the store with it, is gone.
    std::unique_ptr<DataDirectoryLock> dataLock_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<ScriptRunner> script_;
    std::unique_ptr<BotNarrator> narrator_;
    std::unique_ptr<PlayerBot> bot_;
    std::unique_ptr<InputRecorder> recorder_;
    bool windowed_ = false;
    WindowService* window_ = nullptr;  // owned by the engine
    // The sound device, opened with the window and handed to the audio service.
    std::unique_ptr<AudioDevice> speakers_;
    std::filesystem::path dataDir_;
    std::chrono::steady_clock::time_point nextFrameDue_;
    std::chrono::steady_clock::time_point lastFrame_;
    FixedStepClock clock_;
    int64_t framesShown_ = 0;
    // Seconds of a script's `stall` that the next displayed frame takes on top.
    double stallOwed_ = 0;
    std::string endReason_;
    int exitCode_ = 0;
};

}  // namespace icetag
