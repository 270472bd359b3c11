#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace icetag {

struct AppOptions {
    bool headless = false;
    uint64_t seed = 1;
    int scene = 0;
    std::string dataDir;
    std::string script;
    std::string trace;
    int fps = 60;
    std::optional<double> seconds;
    std::optional<int> memoryMb;
    bool offline = false;
    std::string screenshot;
    bool debugLog = false;
};

struct ParsedCommandLine {
    std::optional<AppOptions> options;  // empty: exit with `exitCode`
    int exitCode = 0;
};

// Parses the command line; prints help, version or a clear error itself.
ParsedCommandLine ParseCommandLine(int argc, const char* const* argv);

}  // namespace icetag
