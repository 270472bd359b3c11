#pragma once

#include <string>

#include "support/RunGame.h"

namespace icetag::testing {

// Runs the game binary in window mode on the current DISPLAY (see WindowTestDisplay). SDL
// turns SIGTERM into a quit request that a hung window may never read, so a run that outlives
// `limitSeconds` is killed outright. A window run steps by the measured frame time, so the
// limit is wall-clock time: keep it generous, for slow sanitizer builds on a busy machine.
// Under the sanitizers the leak check stays off for a windowed game: at exit it stops every
// thread, and the GL driver's own threads, winding down at the same moment, now and then make
// it crash ("Tracer caught signal 11") with nothing leaked. Headless runs keep it.
inline GameRun RunWindowGame(const std::string& args, int limitSeconds = 240) {
    return RunCommand(
        "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" timeout -s KILL " +
        std::to_string(limitSeconds) + " '" + ICETAG_BINARY + "' " + args);
}

// True when the run could not open its window and fell back to headless.
inline bool RanHeadless(const GameRun& run) {
    return run.output.find("running headless") != std::string::npos;
}

}  // namespace icetag::testing
