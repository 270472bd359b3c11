#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/AutoplayMode.h"

namespace icetag {

struct AppOptions {
    bool headless = false;
    uint64_t seed = 1;
    int scene = 0;
    std::string dataDir;
    std::string script;
    std::string trace;
    // Displayed frames a second (headless: how often the run looks at its end); the game
    // itself always steps 60 times a second.
    int fps = 60;
    // Set when --fps was given: the window then draws at that rate instead of the display's.
    bool fpsGiven = false;
    // The window takes each displayed frame as 1 / fps s of game time and draws the next one
    // at once, waiting for no clock (tests).
    bool unpaced = false;
    std::optional<double> seconds;
    std::optional<int> memoryMb;
    // Most pixels per CSS pixel the 3D view is shaded at; 0 is the screen's full density.
    std::optional<float> sceneDensity;
    bool offline = false;
    bool online = false;
    std::string screenshot;
    bool debugLog = false;
    std::optional<AutoplayMode> autoplay;
    double skill = 0.5;
    std::string record;
    bool quiet = false;
    // Test and bench tools: the classic bot plays this one level (1 to 999), from a player who
    // has just reached it, in this card of the arena list (counted from 1).
    std::optional<int> benchLevel;
    std::optional<int> benchArena;

    // A window run that must play like a headless one: it takes no thread timing into the
    // game.
    bool deterministicInWindow() const {
        return fpsGiven || unpaced || !script.empty() || !record.empty() || autoplay.has_value();
    }
};

// The whole text is a decimal whole number in [least, most].
bool ParseWholeNumber(const std::string& text, uint64_t least, uint64_t most, uint64_t& out);
// The whole text is a finite decimal number.
bool ParseRealNumber(const std::string& text, double& out);

struct ParsedCommandLine {
    std::optional<AppOptions> options;  // empty: exit with `exitCode`
    int exitCode = 0;
};

// Parses the command line; prints help, version or a clear error itself.
ParsedCommandLine ParseCommandLine(int argc, const char* const* argv);

}  // namespace icetag
