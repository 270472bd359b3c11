#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/CommandLine.h"

namespace icetag {

class Engine;
class ScriptRunner;
class WindowService;

// Owns one run of the game: the engine with its services and scenes, the script, the loop.
class GameRunner {
  public:
    explicit GameRunner(AppOptions options);
    ~GameRunner();

    // Sets everything up; returns an exit code other than 0 when the run cannot start.
    int prepare();
    // Runs frames until the run ends; returns the exit code.
    int run();
    Engine& engine() { return *engine_; }

  private:
    void openWindow();
    void provideServices();
    void saveScreenshot(const std::string& file);
    bool shouldEnd(std::string& reason) const;

    AppOptions options_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<ScriptRunner> script_;
    bool windowed_ = false;
    WindowService* window_ = nullptr;  // owned by the engine
    std::filesystem::path dataDir_;
};

}  // namespace icetag
