#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/CommandLine.h"

namespace icetag {

class Engine;
class ScriptRunner;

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
    void provideServices();
    bool shouldEnd(std::string& reason) const;

    AppOptions options_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<ScriptRunner> script_;
    bool windowed_ = false;
    std::filesystem::path dataDir_;
};

}  // namespace icetag
