#pragma once

namespace icetag {

// The whole program: parses the command line, builds the engine and its services, and runs
// the game in a window or headless until the script, the time limit or the game ends it.
int RunApp(int argc, const char* const* argv);

}  // namespace icetag
