#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/Script.h"

namespace icetag {

class Engine;
class Input;
class Button;

// Plays a scenario script into the engine's input, one simulation step at a time (step 1).
class ScriptRunner {
  public:
    using ScreenshotFn = std::function<void(const std::string& file)>;
    // A `stall`: the displayed frame running it takes that many seconds longer.
    using StallFn = std::function<void(double seconds)>;
    // Told about every button a `press` clicks, just before the click.
    using PressObserver = std::function<void(Button&)>;

    ScriptRunner(std::string fileName, std::vector<ScriptCommand> commands,
                 ScreenshotFn screenshot);

    void feed(Engine& engine, Input& input);
    bool finished() const { return next_ >= commands_.size() && !waiting_; }
    // Set when a command could not be carried out; the run ends with it.
    const std::optional<std::string>& error() const { return error_; }
    void setPressObserver(PressObserver observer) { pressObserver_ = std::move(observer); }
    void setStall(StallFn stall) { stall_ = std::move(stall); }

  private:
    bool execute(Engine& engine, Input& input, const ScriptCommand& c);

    std::string fileName_;
    std::vector<ScriptCommand> commands_;
    ScreenshotFn screenshot_;
    PressObserver pressObserver_;
    StallFn stall_;
    size_t next_ = 0;
    bool waiting_ = false;
    double waitUntil_ = 0;
    long framesLeft_ = 0;
    bool frameWait_ = false;
    std::vector<std::string> keysToRelease_;
    std::vector<int> touchesToEnd_;
    int nextFinger_ = 100;
    std::optional<std::string> error_;
};

}  // namespace icetag
