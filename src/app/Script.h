#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Operation.h"

namespace icetag {

// One line of a scenario script.
struct ScriptCommand {
    enum class Kind { Wait, Frames, Press, Axes, Tap, Key, Screenshot, Stall };
    Kind kind;
    int line = 0;
    double seconds = 0;  // wait, stall
    long frames = 0;     // frames
    std::string name;    // press: operation; key: key name; screenshot: file
    OpArg argument;      // press
    bool hasArgument = false;
    float h = 0, v = 0;  // axes
    // tap: where, as fractions of the screen's width and height from the top left
    float x = 0.5f, y = 0.5f;
};

class ScriptError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Parses a script; errors name the file and line, in at most 300 printable characters.
// Loading reads a regular file of at most 16 MiB with lines of at most 4096 characters.
std::vector<ScriptCommand> ParseScript(const std::string& text, const std::string& fileName);
std::vector<ScriptCommand> LoadScript(const std::string& path);

// At most `most` characters of `text`, anything unprintable written as \xNN: safe to quote in
// a message whatever the script held.
std::string ScriptExcerpt(std::string_view text, size_t most = 40);

// "12" is an int, "1.5" a float, "true"/"false" a bool, anything else a string.
OpArg ParseArgument(const std::string& word);

}  // namespace icetag
