#include <gtest/gtest.h>

#include <map>
#include <string>

#include "support/RunGame.h"
#include "support/StoredValues.h"
#include "support/TempDir.h"

namespace icetag {
namespace {

using testing::ReadFile;
using testing::RunGame;
using testing::StoredValues;
using testing::TempDir;

struct BotRun {
    std::string trace;
    std::map<std::string, int> stored;
    std::string said;  // the bot's account of its run
};

BotRun playBot(const TempDir& dir, const std::string& mode, int fps) {
    const std::string name = mode + "-" + std::to_string(fps);
    const auto run =
        RunGame("--headless --seed 5 --autoplay " + mode + " --fps " + std::to_string(fps) +
                " --data-dir " + dir.file(name) + " --trace " + dir.file(name + ".jsonl"));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    return {ReadFile(dir.file(name + ".jsonl")), StoredValues(dir.file(name)), run.output};
}

// The game steps 60 times a second whatever the display draws: the bot's whole classic and
// knock-out runs give the same events, on the same frames, and leave the same progress at 30,
// 60 and 144 frames a second.
TEST(FrameRate, TheBotsRunsPlayTheSameAtAnyDisplayRate) {
    TempDir dir;
    for (const char* mode : {"classic", "knockout"}) {
        const BotRun at60 = playBot(dir, mode, 60);
        ASSERT_GT(at60.stored.count("Total Coins"), 0u) << mode << ": nothing was won";
        EXPECT_GT(at60.stored.at("Total Coins"), 0) << mode;
        for (const int fps : {30, 144}) {
            const BotRun other = playBot(dir, mode, fps);
            EXPECT_EQ(other.trace, at60.trace) << mode << " at " << fps;
            EXPECT_EQ(other.stored, at60.stored) << mode << " at " << fps;
            EXPECT_EQ(other.said, at60.said) << mode << " at " << fps;
        }
    }
}

}  // namespace
}  // namespace icetag
