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
        RunGame("--headless --seed 4 --autoplay " + mode + " --fps " + std::to_string(fps) +
                " --data-dir " + dir.file(name) + " --trace " + dir.file(name + ".jsonl"));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    return {ReadFile(dir.file(name + ".jsonl")), StoredValues(dir.file(name)), run.output};
}

// The game steps 60 times a second whatever the display draws: the bot's whole classic and
// knock-out runs give the same events, on the same frames, and leave the same progress at 30,
// 60 and 144 frames a second.
TEST(FrameRate, TheBotsRunsPlayTheSameAtAnyDisplayRate) {
    TempDir dir;
    for (const auto& [mode, played] :
         {std::pair{"classic", "Level 1,"}, std::pair{"knockout", "Knock-out stage 1:"}}) {
        const BotRun at60 = playBot(dir, mode, 60);
        ASSERT_NE(at60.said.find(played), std::string::npos) << at60.said;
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
