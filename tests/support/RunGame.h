#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace icetag::testing {

struct GameRun {
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

// Runs a shell command line, collecting what it prints on both streams; the exit code is -1
// when the command did not exit normally (killed by a signal).
inline GameRun RunCommand(const std::string& command) {
    GameRun run;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return run;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) run.output.append(buf, n);
    int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Runs the built game binary with these arguments (already shell-quoted where needed).
inline GameRun RunGame(const std::string& args) {
    // Appended piece by piece: GCC 12 misreads a chain of `+` on a temporary here as writing
    // past the string (a false -Warray-bounds).
    std::string command = "'";
    command.append(ICETAG_BINARY).append("' ").append(args);
    return RunCommand(command);
}

// The same under a changed environment: `environment` is what `env` takes before the command
// (`-u NAME` to drop a variable, `NAME=value` to set one), shell-quoted where needed.
inline GameRun RunGameWithEnvironment(const std::string& environment, const std::string& args) {
    return RunCommand("env " + environment + " '" + ICETAG_BINARY + "' " + args);
}

}  // namespace icetag::testing
