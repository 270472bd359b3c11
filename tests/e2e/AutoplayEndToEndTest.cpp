#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "support/RunGame.h"
#include "support/TempDir.h"
#include "support/TimelineAds.h"
#include "support/TraceEvents.h"
#include "support/TutorialPlayed.h"

namespace icetag {
namespace {

using testing::ReadFile;
using testing::ReadTraceFile;
using testing::RunGame;
using testing::RunGameWithEnvironment;
using testing::TempDir;
using testing::Traced;

// Interstitials on the old timeline, which shows them wherever the player is: the bot must
// cope with one at any moment.
std::string TimelineAdsEnvironment(const TempDir& dir) {
    return "ICETAG_ASSETS_DIR='" + testing::TimelineAdsAssets(dir) + "'";
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> out;
    std::string line;
    for (char c : text) {
        if (c != '\n') {
            line += c;
            continue;
        }
        out.push_back(line);
        line.clear();
    }
    if (!line.empty()) out.push_back(line);
    return out;
}

// Everything but the last line, which tells how the run ended.
std::string withoutEnd(const std::string& trace) {
    const auto last = trace.rfind('\n', trace.size() - 2);
    return last == std::string::npos ? "" : trace.substr(0, last + 1);
}

TEST(Autoplay, TheBotWinsClassicLevelsFromTheSplashAndItsInputsReplayTheSameRun) {
    TempDir dir;
    const std::string common = " --headless --seed 4 --trace ";
    const auto run = RunGame("--autoplay classic" + common + dir.file("bot.jsonl") +
                             " --data-dir " + testing::ClassicTutorialPlayed(dir.file("d1")) +
                             " --record " + dir.file("bot.txt"));
    ASSERT_EQ(run.exitCode, 0) << run.output;

    const auto trace = ReadTraceFile(dir.file("bot.jsonl"));
    const auto analytics = Traced<std::string>(trace, "analytics", "name");
    for (const char* victory : {"victory_in_classic_lvl_1", "victory_in_classic_lvl_2"})
        EXPECT_NE(std::find(analytics.begin(), analytics.end(), victory), analytics.end())
            << victory << "\n"
            << run.output;
    EXPECT_EQ(trace.back()["reason"], "autoplay");

    // One line a level as it ends, and the summary last. A victory pays 500, and coins picked
    // up on the way add to it.
    const std::regex level(R"(Level [0-9]+, [A-Z][a-z]+( [A-Z][a-z]+)*: [0-9]+ / [0-9]+ frozen )"
                           R"((in [0-9]+ s, victory, \+[0-9]+ coins|in [0-9]+ s, defeat|)"
                           R"(after [0-9]+ s, gave up))");
    const auto lines = linesOf(run.output);
    int levels = 0;
    for (const std::string& line : lines) levels += std::regex_match(line, level);
    EXPECT_EQ(levels, 3) << run.output;
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("classic levels won"), std::string::npos) << run.output;

    // What the bot did, played back as a script on a like device, is the same run.
    const auto replay =
        RunGame("--script " + dir.file("bot.txt") + common + dir.file("replay.jsonl") +
                " --data-dir " + testing::ClassicTutorialPlayed(dir.file("d2")));
    ASSERT_EQ(replay.exitCode, 0) << replay.output;
    EXPECT_EQ(withoutEnd(ReadFile(dir.file("replay.jsonl"))),
              withoutEnd(ReadFile(dir.file("bot.jsonl"))));
}

// Seeds whose runs once stalled for minutes in the second or third stage, one short of the
// quota with no AI holding a ball: every run now ends in a victory or a defeat, each stage by
// its clock at the latest, and the bot's account agrees with the trace and with itself.
TEST(Autoplay, EveryKnockOutRunEndsAndTheBotsAccountAddsUp) {
    TempDir dir;
    const std::regex stageLine(
        R"(Knock-out stage ([1-3]): (qualified [0-9]+(st|nd|rd|th) of [0-9]+, stage over |)"
        R"(qualified on rank |knocked out )(when the clock ran out )?after ([0-9]+) s.*)");
    bool reachedTheSecondStage = false;
    for (const char* seed : {"3", "11", "22"}) {
        for (const char* net : {"--offline", "--online"}) {
            SCOPED_TRACE(std::string("seed ") + seed + " " + net);
            const std::string name = std::string(seed) + net;
            const auto run = RunGame(std::string("--headless --autoplay knockout ") + net +
                                     " --seed " + seed + " --data-dir " + dir.file("d" + name) +
                                     " --trace " + dir.file(name + ".jsonl"));
            ASSERT_EQ(run.exitCode, 0) << run.output;
            const auto trace = ReadTraceFile(dir.file(name + ".jsonl"));
            EXPECT_EQ(trace.back()["reason"], "autoplay");
            int victories = 0, defeats = 0;
            for (const std::string& event : Traced<std::string>(trace, "analytics", "name")) {
                victories += event == "victory_in_multiplayer";
                defeats += event.rfind("defeat_in_multiplayer_s_", 0) == 0;
            }
            EXPECT_EQ(victories + defeats, 1) << run.output;

            int stages = 0, through = 0;
            for (const std::string& line : linesOf(run.output)) {
                std::smatch m;
                if (line.rfind("Knock-out stage ", 0) != 0) continue;
                ASSERT_TRUE(std::regex_match(line, m, stageLine)) << line;
                EXPECT_EQ(std::stoi(m[1]), ++stages) << line;
                EXPECT_LE(std::stoi(m[5]), 91) << "the clock ends a stage: " << line;
                through += line.find(": qualified") != std::string::npos;
            }
            reachedTheSecondStage = reachedTheSecondStage || stages >= 2;
            EXPECT_EQ(through, victories ? 3 : stages - 1) << run.output;
            const std::string summary =
                std::to_string(through) + " / " + std::to_string(stages) +
                " knock-out stages qualified " +
                (victories ? std::string("(run won)")
                           : "(out in stage " + std::to_string(stages) + ")");
            EXPECT_NE(run.output.find(summary), std::string::npos) << run.output;
        }
    }
    EXPECT_TRUE(reachedTheSecondStage);
}

TEST(Autoplay, TheTourTellsWhatHappensAndEndsAndQuietSilencesIt) {
    TempDir dir;
    const auto run = RunGame("--headless --autoplay tour --skill 0.9 --seed 2 --data-dir " +
                             testing::ClassicTutorialPlayed(dir.file("d1")));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto lines = linesOf(run.output);
    ASSERT_GE(lines.size(), 3u) << run.output;
    EXPECT_EQ(lines.front(), "Autoplay tour, seed 2, skill 0.90");
    EXPECT_EQ(lines.back().rfind("Autoplay tour at skill 0.90 done in ", 0), 0u) << run.output;
    for (const char* tutorial :
         {"\nClassic tutorial: completed in ", "\nKnock-out tutorial: completed in "})
        EXPECT_NE(run.output.find(tutorial), std::string::npos) << tutorial << run.output;
    EXPECT_NE(run.output.find("\nLevel 1, "), std::string::npos) << run.output;
    // The knock-out tutorial's reward pays for an item.
    EXPECT_TRUE(std::regex_search(run.output, std::regex("\nShop: bought [A-Za-z ]+ for [0-9]+\n")))
        << run.output;
    EXPECT_NE(run.output.find("\nKnock-out: "), std::string::npos) << run.output;

    const auto quiet = RunGame(
        "--headless --autoplay tour --skill 0.9 --seed 2 --quiet "
        "--data-dir " +
        testing::ClassicTutorialPlayed(dir.file("d2")));
    EXPECT_EQ(quiet.exitCode, 0) << quiet.output;
    EXPECT_EQ(quiet.output, "");
}

// The tour from a fresh install does everything a player notices at least once, and each
// of those is heard: the trace holds its sound, in the tutorials too, where it happens. The
// falling players and a qualified stage need a bot that gets through the first stage: the
// first of a few seeds whose bot does is taken, as which one does moves with any change to play.
TEST(Autoplay, TheTourIsHeardActionByAction) {
    TempDir dir;
    std::string trace;
    for (int seed = 2; seed <= 12 && trace.empty(); ++seed) {
        const std::string name = "tour" + std::to_string(seed);
        const auto run =
            RunGame("--headless --autoplay tour --seed " + std::to_string(seed) + " --data-dir " +
                    dir.file(name) + " --trace " + dir.file(name + ".jsonl"));
        ASSERT_EQ(run.exitCode, 0) << run.output;
        if (run.output.find("\nKnock-out stage 1: qualified") != std::string::npos)
            trace = dir.file(name + ".jsonl");
    }
    ASSERT_FALSE(trace.empty()) << "no seed's bot got through the first knock-out stage";
    constexpr int kClassicTutorial = 2, kKnockOutTutorial = 3, kAnywhere = -1;
    struct Heard {
        int clip;
        const char* what;
        int scene;
    };
    const Heard kExpected[] = {
        {11, "a button pressed", kAnywhere},
        {12, "a countdown number", kAnywhere},
        {13, "the countdown's GO", kAnywhere},
        {14, "the player's throw", kAnywhere},
        {15, "a ball's burst", kAnywhere},
        {1, "a freeze", kAnywhere},
        {16, "a thaw", kAnywhere},
        {17, "an ice pickup", kAnywhere},
        {18, "a purchase", kAnywhere},
        {19, "a stage qualified", kAnywhere},
        {10, "a fall in the falling players", kAnywhere},
        {0, "a coin", kAnywhere},
        {4, "a victory", kAnywhere},
        {1, "a freeze by touch", kClassicTutorial},
        {16, "a rescue", kClassicTutorial},
        {14, "the player's throw", kKnockOutTutorial},
        {15, "the ball's burst", kKnockOutTutorial},
        {1, "the ball's freeze", kKnockOutTutorial},
        {16, "the friend's ice broken", kKnockOutTutorial},
        {17, "the ice picked up", kKnockOutTutorial},
    };
    std::vector<std::pair<int, int>> heard;  // clip, scene
    int scene = -1;
    for (const auto& event : ReadTraceFile(trace)) {
        if (event["ev"] == "scene") scene = event["index"].get<int>();
        if (event["ev"] == "sfx") heard.emplace_back(event["clip"].get<int>(), scene);
    }
    for (const Heard& h : kExpected) {
        const bool found = std::any_of(heard.begin(), heard.end(), [&](const auto& p) {
            return p.first == h.clip && (h.scene == kAnywhere || p.second == h.scene);
        });
        EXPECT_TRUE(found) << h.what << " (clip " << h.clip << ", scene " << h.scene << ")";
    }
}

TEST(Autoplay, TheBotWaitsOutAnAdInTheShopAndStillBuys) {
    // A tour whose interstitial comes up while the bot browses the shop (on the timeline,
    // which still can); a bot reading the covered screen as the shop gone left without
    // buying. Which seed does it moves with any change to play, so the first of a few seeds
    // that does is taken.
    TempDir dir;
    const std::string environment = TimelineAdsEnvironment(dir);
    for (int seed = 1; seed <= 24; ++seed) {
        const std::string trace = dir.file("t" + std::to_string(seed) + ".jsonl");
        const auto run = RunGameWithEnvironment(
            environment, "--headless --online --autoplay tour --seed " + std::to_string(seed) +
                             " --data-dir " + dir.file("d" + std::to_string(seed)) + " --trace " +
                             trace);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        bool browsing = false;
        bool adWhileBrowsing = false;
        for (const auto& event : ReadTraceFile(trace)) {
            if (event["ev"] == "text" && event["object"] == "itemNameText") browsing = true;
            if (event["ev"] == "analytics" && event["name"] == "multiplayer_mode_selected")
                browsing = false;
            if (browsing && event["ev"] == "ad" && event["action"] == "interstitial_show")
                adWhileBrowsing = true;
        }
        if (!adWhileBrowsing) continue;
        EXPECT_TRUE(
            std::regex_search(run.output, std::regex("\nShop: bought [A-Za-z ]+ for [0-9]+\n")))
            << "seed " << seed << run.output;
        return;
    }
    FAIL() << "no seed puts an ad in the shop visit";
}

TEST(Autoplay, ARunEndingWhileAnAdIsUpWaitsForItAndLeavesGameTimeRunning) {
    // A classic run whose last interstitial comes up in the bot's last moments (on the
    // timeline, which still can): a bot that ended the run under it left game time held at 0.
    // The first of a few seeds that does is taken, as which seed does it moves with any change
    // to play.
    TempDir dir;
    const std::string environment = TimelineAdsEnvironment(dir);
    for (int seed = 40; seed <= 160; ++seed) {
        const std::string trace = dir.file("t" + std::to_string(seed) + ".jsonl");
        const auto run = RunGameWithEnvironment(
            environment, "--headless --online --autoplay classic --seed " + std::to_string(seed) +
                             " --data-dir " +
                             testing::ClassicTutorialPlayed(dir.file("d" + std::to_string(seed))) +
                             " --trace " + trace);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const auto events = ReadTraceFile(trace);
        double lastShow = -1;
        double lastScale = 1;
        for (const auto& event : events) {
            if (event["ev"] == "ad" && event["action"] == "interstitial_show")
                lastShow = event["t"].get<double>();
            if (event["ev"] == "timescale") lastScale = event["value"].get<double>();
        }
        const double end = events.back()["t"].get<double>();
        if (lastShow < 0 || end - lastShow > 4) continue;
        EXPECT_EQ(lastScale, 1) << "seed " << seed;
        EXPECT_EQ(events.back()["reason"], "autoplay") << "seed " << seed;
        return;
    }
    FAIL() << "no seed puts an ad in the run's last seconds";
}

// The bench's way straight to a level: one level, in the card asked for, from a fresh data
// directory only, and no measurement when the game has no such card or level.
TEST(Autoplay, TheBenchPlaysOneLevelStraightAndRefusesWhatItCannotPlay) {
    TempDir dir;
    const std::string bench = "--headless --autoplay classic --seed 2 --skill 0.9 --bench-level ";
    const auto run = RunGame(bench + "7 --bench-arena 2 --data-dir " + dir.file("d") + " --trace " +
                             dir.file("t.jsonl"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(std::regex_search(run.output, std::regex("\nLevel 7, Candy Canyon: [0-9]+ / 7 ")))
        << run.output;
    EXPECT_TRUE(std::regex_search(run.output, std::regex(": [01] / 1 classic levels won")))
        << run.output;
    const auto trace = ReadTraceFile(dir.file("t.jsonl"));
    std::vector<std::string> ladder;
    for (const auto& [text, t] : testing::TextsOf(trace, "ladderText")) ladder.push_back(text);
    ASSERT_FALSE(ladder.empty());
    EXPECT_TRUE(std::regex_match(ladder.front(), std::regex("LEVEL 7 / [0-9]+"))) << ladder.front();

    const auto again = RunGame(bench + "7 --data-dir " + dir.file("d"));
    EXPECT_EQ(again.exitCode, 2) << again.output;
    EXPECT_NE(again.output.find("without stored progress"), std::string::npos) << again.output;

    const auto noCard = RunGame(bench + "7 --bench-arena 9 --data-dir " + dir.file("e"));
    EXPECT_EQ(noCard.exitCode, 2) << noCard.output;
    EXPECT_NE(noCard.output.find("Bench: cannot play arena card 9 (the list has 6)"),
              std::string::npos)
        << noCard.output;
    const auto noLevel = RunGame(bench + "41 --data-dir " + dir.file("f"));
    EXPECT_EQ(noLevel.exitCode, 2) << noLevel.output;
    EXPECT_NE(noLevel.output.find("Bench: cannot play level 41"), std::string::npos)
        << noLevel.output;
}

}  // namespace
}  // namespace icetag
