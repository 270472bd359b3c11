#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <cmath>
#include <iostream>

#include "app/GameVersion.h"

namespace icetag {

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv) {
    AppOptions o;
    CLI::App cli{"IceTag, a freeze-tag party game", "icetag"};
    cli.set_version_flag("--version", std::string("icetag ") + GameVersion());
    cli.add_flag("--headless", o.headless, "Run without a window, audio device or real time");
    cli.add_option("--seed", o.seed, "Seed of the random source")->check(CLI::NonNegativeNumber);
    cli.add_option("--scene", o.scene, "Build index of the first scene")->check(CLI::Range(0, 99));
    cli.add_option("--data-dir", o.dataDir, "Directory for stored settings and analytics");
    cli.add_option("--script", o.script, "Scenario script to play")->check(CLI::ExistingFile);
    cli.add_option("--trace", o.trace, "Write the JSON Lines event trace to this file");
    cli.add_option("--fps", o.fps,
                   "Frames per second of the fixed step (headless, and in the window when given)")
        ->check(CLI::Range(1, 1000));
    cli.add_option("--seconds", o.seconds, "End the run after this many seconds")
        ->check(CLI::PositiveNumber);
    cli.add_option("--memory-mb", o.memoryMb, "Pretend the device has this much memory")
        ->check(CLI::Range(1, 1 << 24));
    cli.add_flag("--offline", o.offline, "Pretend there is no internet connection");
    cli.add_option("--screenshot", o.screenshot, "Save a screenshot here when the run ends");
    cli.add_flag("--debug-log", o.debugLog, "Echo the debug log to stderr while it is on");
    std::string autoplay;
    cli.add_option("--autoplay", autoplay,
                   "Let the bot play: classic, knockout, tutorials or tour");
    std::string skill;
    cli.add_option("--skill", skill, "The bot's skill from 0 to 1 (default 0.5)");
    cli.add_option("--record", o.record, "Write the player's inputs to this scenario script");
    cli.add_flag("--quiet", o.quiet, "Print nothing while the bot plays");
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
    o.fpsGiven = cli.count("--fps") > 0;
    if (cli.count("--autoplay") > 0) {
        o.autoplay = ParseAutoplayMode(autoplay);
        if (!o.autoplay)
            return fail("--autoplay takes classic, knockout, tutorials or tour, not '" + autoplay +
                        "'");
    }
    if (cli.count("--skill") > 0) {
        std::size_t used = 0;
        double value = -1;
        try {
            value = std::stod(skill, &used);
        } catch (const std::exception&) {
            used = 0;
        }
        if (used != skill.size() || !std::isfinite(value) || value < 0 || value > 1)
            return fail("--skill takes a number from 0 to 1, not '" + skill + "'");
        if (!o.autoplay) return fail("--skill needs --autoplay");
        o.skill = value;
    }
    return {o, 0};
}

}  // namespace icetag
