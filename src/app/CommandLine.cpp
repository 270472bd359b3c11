#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <optional>

#include "app/HelpFooter.h"
#include "app/LibraryVersions.h"
#include "app/Script.h"

namespace icetag {

// The p == end test makes the match cover the whole text: "60" passes, while "60x", " 60" and "-1"
// fail, and a number too large for 64 bits fails through ec. Use `out` only after a true result,
// because a number outside the range has already been stored in it.
bool ParseWholeNumber(const std::string& text, uint64_t least, uint64_t most, uint64_t& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc() && p == end && out >= least && out <= most;
}

// std::from_chars also reads "inf" and "nan", so the isfinite test is what keeps them out.
// Exponents are accepted: "1e3" gives 1000.
bool ParseRealNumber(const std::string& text, double& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc() && p == end && std::isfinite(out);
}

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv) {
    AppOptions o;
    CLI::App cli{
        "IceTag, a freeze-tag party game: freeze the hiders in the classic levels,\n"
        "or stay on the ice to the end of the knock-out stages.",
        "icetag"};
    cli.get_formatter()->column_width(24);
    cli.footer(HelpFooter());
    cli.set_help_flag("-h,--help", "Print this help and exit");
    cli.set_version_flag("--version", VersionReport(),
                         "Print the version and those of the libraries, then exit");
    // Numbers are taken as text and checked here, so that every bad value gets one short
    // message naming the flag and its range.
    std::string seed, scene, fps, seconds, memoryMb, sceneDensity;
    cli.add_option("--data-dir", o.dataDir, "Keep the progress in DIR instead of the data folder")
        ->type_name("DIR");
    cli.add_option("--fps", fps, "Frames drawn a second, 1 to 1000 (default: the display's)")
        ->type_name("N");
    cli.add_flag("--offline", o.offline, "Play as if there were no internet connection");

    constexpr const char* kBot = "Watching the bot";
    std::string autoplay;
    cli.add_option("--autoplay", autoplay, "Let the bot play: classic, knockout, tutorials or tour")
        ->type_name("MODE")
        ->group(kBot);
    std::string skill;
    cli.add_option("--skill", skill, "The bot's skill, 0 to 1 (default 0.5)")
        ->type_name("X")
        ->group(kBot);
    cli.add_flag("--quiet", o.quiet, "Print nothing while the bot plays")->group(kBot);
    cli.add_flag("--headless", o.headless, "No window, sound or real time: as fast as it goes")
        ->group(kBot);

    constexpr const char* kDeveloper = "Developer options";
    auto developer = [&](CLI::Option* option, const char* value) {
        option->type_name(value)->group(kDeveloper);
    };
    developer(cli.add_option("--seed", seed, "Seed of the random source, 0 to 2^64-1"), "N");
    developer(cli.add_option("--scene", scene, "Build index of the first scene, 0 to 99"), "N");
    developer(cli.add_option("--script", o.script, "Play this scenario script")
                  ->check(CLI::ExistingFile.description("")),
              "FILE");
    developer(cli.add_option("--trace", o.trace, "Write the JSON Lines event trace to FILE"),
              "FILE");
    developer(cli.add_option("--record", o.record, "Write the player's inputs as a script"),
              "FILE");
    developer(cli.add_option("--seconds", seconds, "End the run after S seconds (at most 86400)"),
              "S");
    developer(cli.add_option("--screenshot", o.screenshot, "Save a screenshot when the run ends"),
              "FILE");
    cli.add_flag("--unpaced", o.unpaced, "Window: each frame is 1/fps s; draw the next at once")
        ->group(kDeveloper);
    cli.add_flag("--online", o.online, "Play as if the internet were reachable")->group(kDeveloper);
    developer(cli.add_option("--memory-mb", memoryMb,
                             "Play as if the device had N MB of memory, 1 to 16777216"),
              "N");
    developer(cli.add_option("--scene-density", sceneDensity,
                             "Window: shade the 3D view at most X pixels per CSS pixel, 0 to "
                             "8 (0: full density; default 1.5 in a browser, else 0)"),
              "X");
    cli.add_flag("--debug-log", o.debugLog, "Echo the debug log to stderr")->group(kDeveloper);
    std::string benchLevel, benchArena;
    developer(cli.add_option("--bench-level", benchLevel,
                             "Bench: the classic bot plays level N once, 1 to 999"),
              "N");
    developer(
        cli.add_option("--bench-arena", benchArena, "Bench: the bot picks arena card N, 1 to 99"),
        "N");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return {std::nullopt, cli.exit(e)};
    } catch (const CLI::CallForVersion& e) {
        return {std::nullopt, cli.exit(e)};
    } catch (const CLI::ParseError& e) {
        std::cerr << "icetag: " << e.what() << "\nRun with --help for the options.\n";
        return {std::nullopt, 2};
    }
    auto fail = [](const std::string& message) -> ParsedCommandLine {
        std::cerr << "icetag: " << message << "\nRun with --help for the options.\n";
        return {std::nullopt, 2};
    };
    auto given = [&](const char* flag) { return cli.count(flag) > 0; };
    auto whole = [&](const char* flag, const std::string& text, uint64_t most, uint64_t least,
                     uint64_t& out) -> std::optional<ParsedCommandLine> {
        if (ParseWholeNumber(text, least, most, out)) return std::nullopt;
        return fail(std::string(flag) + " takes a whole number from " + std::to_string(least) +
                    " to " + std::to_string(most) + ", not '" + ScriptExcerpt(text) + "'");
    };
    // An unset variable in a test's command line must not play on the player's own progress.
    if (given("--data-dir") && o.dataDir.empty())
        return fail("--data-dir needs a directory; an empty one would mean the player's own");
    if (o.offline && o.online) return fail("--offline and --online exclude each other");
    uint64_t value = 0;
    if (given("--seed")) {
        if (auto bad = whole("--seed", seed, UINT64_MAX, 0, value)) return *bad;
        o.seed = value;
    }
    if (given("--scene")) {
        if (auto bad = whole("--scene", scene, 99, 0, value)) return *bad;
        o.scene = static_cast<int>(value);
    }
    if (given("--fps")) {
        if (auto bad = whole("--fps", fps, 1000, 1, value)) return *bad;
        o.fps = static_cast<int>(value);
    }
    if (given("--memory-mb")) {
        if (auto bad = whole("--memory-mb", memoryMb, 1 << 24, 1, value)) return *bad;
        o.memoryMb = static_cast<int>(value);
    }
    if (given("--seconds")) {
        double length = 0;
        if (!ParseRealNumber(seconds, length) || length <= 0 || length > 86400)
            return fail("--seconds takes a number of seconds above 0 and at most 86400, not '" +
                        ScriptExcerpt(seconds) + "'");
        o.seconds = length;
    }
    if (given("--scene-density")) {
        double density = 0;
        if (!ParseRealNumber(sceneDensity, density) || density < 0 || density > 8)
            return fail("--scene-density takes a number from 0 to 8, not '" +
                        ScriptExcerpt(sceneDensity) + "'");
        o.sceneDensity = static_cast<float>(density);
    }
    o.fpsGiven = given("--fps");
    if (cli.count("--autoplay") > 0) {
        o.autoplay = ParseAutoplayMode(autoplay);
        if (!o.autoplay)
            return fail("--autoplay takes classic, knockout, tutorials or tour, not '" + autoplay +
                        "'");
    }
    if (cli.count("--skill") > 0) {
        double level = -1;
        if (!ParseRealNumber(skill, level) || level < 0 || level > 1)
            return fail("--skill takes a number from 0 to 1, not '" + ScriptExcerpt(skill) + "'");
        if (!o.autoplay) return fail("--skill needs --autoplay");
        o.skill = level;
    }
    if (given("--bench-level")) {
        if (auto bad = whole("--bench-level", benchLevel, 999, 1, value)) return *bad;
        if (o.autoplay != AutoplayMode::Classic && o.script.empty())
            return fail("--bench-level needs --autoplay classic or a --script");
        // It writes a player's progress: never into the default, the player's own.
        if (o.dataDir.empty()) return fail("--bench-level needs --data-dir");
        o.benchLevel = static_cast<int>(value);
    }
    if (given("--bench-arena")) {
        if (auto bad = whole("--bench-arena", benchArena, 99, 1, value)) return *bad;
        if (!o.benchLevel || o.autoplay != AutoplayMode::Classic)
            return fail("--bench-arena needs --bench-level and --autoplay classic");
        o.benchArena = static_cast<int>(value);
    }
    return {o, 0};
}

}  // namespace icetag
