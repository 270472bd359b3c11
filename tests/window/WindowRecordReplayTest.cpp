#include <gtest/gtest.h>

#include <string>

#include "support/RunGame.h"
#include "support/TempDir.h"
#include "support/TutorialPlayed.h"
#include "support/WindowDisplayTest.h"
#include "support/WindowGameRun.h"

namespace icetag {
namespace {

using testing::ReadFile;
using testing::RunGame;
using WindowRecordReplay = testing::WindowDisplayTest<230>;

// A window run records what was done; played back headless at another display rate, the
// same script gives the same trace, byte for byte.
TEST_F(WindowRecordReplay, ARecordingFromTheWindowReplaysHeadlessToTheSameTrace) {
    const std::string played = dir.write("played.txt",
                                         "wait 5\npress OnClickSeek\nframes 1\n"
                                         "press StageSelect 1\nwait 5\naxes 1 0\nwait 1\ntap\n"
                                         "axes 0 -1\nwait 1\nkey Space\naxes 0 0\nwait 0.5\n");
    const auto window = testing::RunWindowGame(
        "--seed 3 --unpaced --fps 30 --data-dir " + testing::ClassicTutorialPlayed(dir.file("w")) +
        " --script " + played + " --trace " + dir.file("window.jsonl") + " --record " +
        dir.file("recorded.txt"));
    ASSERT_EQ(window.exitCode, 0) << window.output;
    if (testing::RanHeadless(window)) GTEST_SKIP() << "no window could be opened";

    const auto replay = RunGame("--headless --seed 3 --fps 144 --data-dir " +
                                testing::ClassicTutorialPlayed(dir.file("h")) + " --script " +
                                dir.file("recorded.txt") + " --trace " + dir.file("replay.jsonl"));
    ASSERT_EQ(replay.exitCode, 0) << replay.output;
    const std::string recorded = ReadFile(dir.file("recorded.txt"));
    EXPECT_NE(recorded.find("press StageSelect 1\n"), std::string::npos) << recorded;
    EXPECT_NE(recorded.find("tap\naxes 0 -1\n"), std::string::npos) << recorded;
    const std::string trace = ReadFile(dir.file("window.jsonl"));
    EXPECT_NE(trace.find("\"index\":1"), std::string::npos) << "the menu came up";
    EXPECT_EQ(ReadFile(dir.file("replay.jsonl")), trace);
}

}  // namespace
}  // namespace icetag
