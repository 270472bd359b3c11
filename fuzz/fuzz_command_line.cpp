// Any bytes as a command line, one argument a line: parsing either gives options within their
// documented ranges or refuses with exit code 2 (0 for --help and --version).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The parser explains every refusal; thousands of them a second help nobody here.
    std::cerr.rdbuf(nullptr);
    std::cout.rdbuf(nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> words{"icetag"};
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    for (std::string line; std::getline(in, line) && words.size() < 24;) words.push_back(line);
    std::vector<const char*> argv;
    for (const std::string& w : words) argv.push_back(w.c_str());
    const icetag::ParsedCommandLine parsed =
        icetag::ParseCommandLine(static_cast<int>(argv.size()), argv.data());
    if (!parsed.options) {
        if (parsed.exitCode != 0 && parsed.exitCode != 2) __builtin_trap();
        return 0;
    }
    const icetag::AppOptions& o = *parsed.options;
    if (o.scene < 0 || o.scene > 99 || o.fps < 1 || o.fps > 1000) __builtin_trap();
    if (o.seconds && !(*o.seconds > 0 && *o.seconds <= 86400)) __builtin_trap();
    if (o.memoryMb && (*o.memoryMb < 1 || *o.memoryMb > (1 << 24))) __builtin_trap();
    if (!(o.skill >= 0 && o.skill <= 1)) __builtin_trap();
    return 0;
}
