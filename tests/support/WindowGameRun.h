#pragma once

#include <string>

#include "support/RunGame.h"

namespace icetag::testing {

// Runs the game binary in window mode on the current DISPLAY (see WindowTestDisplay). SDL
// turns SIGTERM into a quit request that a hung window may never read, so a run that outlives
// `limitSeconds` is killed outright. A window run steps by the measured frame time, so the
// limit is wall-clock time: keep it generous, for slow sanitizer builds on a busy machine.
inline GameRun RunWindowGame(const std::string& args, int limitSeconds = 240) {
    return RunCommand("timeout -s KILL " + std::to_string(limitSeconds) + " '" + ICETAG_BINARY +
                      "' " + args);
}

// True when the run could not open its window and fell back to headless.
inline bool RanHeadless(const GameRun& run) {
    return run.output.find("running headless") != std::string::npos;
}

}  // namespace icetag::testing
