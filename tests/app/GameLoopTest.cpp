#include <gtest/gtest.h>

#include <string>

#include "app/CommandLine.h"
#include "app/GameRunner.h"
#include "support/TempDir.h"
#include "support/TutorialPlayed.h"

namespace icetag {
namespace {

using testing::ReadFile;
using testing::TempDir;

struct Looped {
    std::string trace;
    int64_t framesShown = 0;
};

// The binary's own loop, in-process, so that the displayed frames can be counted.
Looped runLoop(const TempDir& dir, const std::string& name, const std::string& script, int fps) {
    AppOptions options;
    options.headless = true;
    options.offline = true;
    options.seed = 3;
    options.fps = fps;
    options.script = dir.write(name + ".txt", script);
    options.trace = dir.file(name + ".jsonl");
    options.dataDir = testing::ClassicTutorialPlayed(dir.file(name));
    GameRunner runner(options);
    EXPECT_EQ(runner.prepare(), 0);
    while (runner.step()) {
    }
    EXPECT_EQ(runner.finish(), 0);
    return {ReadFile(options.trace), runner.framesShown()};
}

// A slow displayed frame is made up in the steps of the next one: the press that falls among
// them still happens on its own step, the game ends on the same step with the same events, and
// it took that many fewer displayed frames to get there. Of a stall past the quarter-second
// cap the rest is dropped.
TEST(GameLoop, AStallIsCaughtUpWithoutSlowingTheGameOrDroppingAPress) {
    TempDir dir;
    struct Case {
        int fps;
        const char* stall;
        int framesFewer;
    };
    // The stalled frame runs its own steps and the stall's, those at most 15.
    for (const Case c : {Case{60, "0.2", 12}, Case{30, "0.2", 6}, Case{60, "1", 15}}) {
        const auto script = [](const std::string& stall) {
            return "wait 4.9\n" + stall + "wait 0.1\npress OnClickSeek\nframes 1\n" +
                   "press StageSelect 1\nwait 2\n";
        };
        const std::string name = std::to_string(c.fps) + "-" + c.stall;
        const Looped smooth = runLoop(dir, name + "-smooth", script(""), c.fps);
        const Looped stalled =
            runLoop(dir, name + "-stalled", script(std::string("stall ") + c.stall + "\n"), c.fps);
        ASSERT_NE(smooth.trace.find("stageSelectionBgm"), std::string::npos)
            << "the press did not open the arena list";
        EXPECT_EQ(stalled.trace, smooth.trace) << name;
        EXPECT_EQ(smooth.framesShown - stalled.framesShown, c.framesFewer) << name;
    }
}

}  // namespace
}  // namespace icetag
