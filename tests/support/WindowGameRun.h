#pragma once

#include <string>

#include "support/RunGame.h"

namespace icetag::testing {

// Runs the game binary in window mode on the current DISPLAY (see WindowTestDisplay). SDL
// turns SIGTERM into a quit request that a hung window may never read, so a run that outlives
// `limitSeconds` is killed outright.
inline GameRun RunWindowGame(const std::string& args, int limitSeconds = 90) {
    std::string cmd = "timeout -s KILL " + std::to_string(limitSeconds) + " '" + ICETAG_BINARY +
                      "' " + args + " 2>&1";
    GameRun run;
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return run;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) run.output.append(buf, n);
    int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// True when the run could not open its window and fell back to headless.
inline bool RanHeadless(const GameRun& run) {
    return run.output.find("running headless") != std::string::npos;
}

}  // namespace icetag::testing
