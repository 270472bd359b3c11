#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "platform/math/Vec3.h"

namespace icetag {

class Button;
class Engine;
class Input;

// Writes what the player does as a scenario script, frame by frame: the stick as `axes`,
// buttons clicked as `press`, new touches and mouse presses as `tap`, other keys as `key`,
// with `frames` (steps) for the time between. Played back with the same seed and stored
// progress it gives the same run, at any display rate.
class InputRecorder {
  public:
    // Opens (truncates) the file; `ok()` tells whether it can be written.
    InputRecorder(const std::string& path, const std::string& header);
    bool ok() const { return static_cast<bool>(file_); }

    // A button is about to be clicked this frame (by the pointer, a script or the bot).
    void buttonClicked(Engine& engine, const Button& button);
    // All of this frame's input is in: writes the frame's lines.
    void endOfInput(Engine& engine, const Input& input);
    // The run has ended after `framesRun` frames: pads the script to the same length and
    // closes it. False when any of it could not be written (a full disk).
    bool finish(int64_t framesRun);

    // The `press` line that clicks this button in a script, or empty when no binding of it
    // finds this very button first among the reachable ones.
    static std::string PressLine(Engine& engine, const Button& button);

  private:
    void writeGapTo(int64_t frame);

    std::ofstream file_;
    std::vector<std::string> pending_;
    Vec2 stick_;
    // The first frame on which the script would run its next command.
    int64_t resume_ = 0;
    bool finished_ = false;
};

}  // namespace icetag
