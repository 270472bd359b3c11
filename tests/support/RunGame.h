#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace icetag::testing {

struct GameRun {
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

// Runs the built game binary with these arguments (already shell-quoted where needed).
inline GameRun RunGame(const std::string& args) {
    std::string cmd = std::string("'") + ICETAG_BINARY + "' " + args + " 2>&1";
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

}  // namespace icetag::testing
