#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/CommandLine.h"
#include "app/GameRunner.h"
#include "platform/core/Engine.h"
#include "platform/window/WindowService.h"
#include "support/RunGame.h"
#include "support/StoredValues.h"
#include "support/TutorialPlayed.h"
#include "support/WindowDisplayTest.h"
#include "support/WindowGameRun.h"

namespace icetag {
namespace {

using testing::ReadFile;
using testing::StoredValues;
using WindowFrameRate = testing::WindowDisplayTest<280>;

// Into the first classic level, a run and a tap, with a slow frame just before the first
// press.
constexpr const char* kScript =
    "wait 4.9\nstall 0.4\nwait 0.1\npress OnClickSeek\nframes 1\npress StageSelect 1\n"
    "wait 4\naxes 1 0\nwait 1\ntap\naxes 0 0\nwait 0.5\n";

// The window plays a script as headless does, whatever it draws: at 30 and 144 frames a
// second as fast as it can draw them, and at 144 against real time, where the stall really
// waits and the frames after it catch up.
TEST_F(WindowFrameRate, AScriptPlaysTheSameInTheWindowAtAnyRateAndThroughAStall) {
    const std::string script = dir.write("script.txt", kScript);
    const auto play = [&](const std::string& name, const std::string& how) {
        const std::string data = testing::ClassicTutorialPlayed(dir.file(name));
        const auto run =
            testing::RunWindowGame(how + " --seed 3 --offline --script " + script + " --data-dir " +
                                   data + " --trace " + dir.file(name + ".jsonl"));
        EXPECT_EQ(run.exitCode, 0) << name << '\n' << run.output;
        // Where the window sat is the desktop's to keep, not the game's progress.
        std::map<std::string, int> progress = StoredValues(data);
        std::erase_if(progress,
                      [](const auto& kept) { return kept.first.rfind("window", 0) == 0; });
        return std::pair{ReadFile(dir.file(name + ".jsonl")), progress};
    };
    const auto headless = play("headless", "--headless");
    ASSERT_NE(headless.first.find("\"reason\":\"script\""), std::string::npos) << headless.first;
    ASSERT_NE(headless.first.find("stageSelectionBgm"), std::string::npos) << "no arena list";
    int runs = 0;
    for (const char* how : {"--unpaced --fps 30", "--unpaced --fps 144", "--fps 144"}) {
        const auto window = play("window" + std::to_string(++runs), how);
        EXPECT_EQ(window.first, headless.first) << how;
        EXPECT_EQ(window.second, headless.second) << how;
    }
}

// The window draws once per displayed frame, not once per step: two steps a frame at 30.
TEST_F(WindowFrameRate, TheWindowDrawsAtItsOwnRateWhileTheGameSteps60TimesASecond) {
    AppOptions options;
    options.unpaced = true;
    options.fps = 30;
    options.seconds = 2;
    options.dataDir = dir.file("data");
    GameRunner runner(options);
    ASSERT_EQ(runner.prepare(), 0);
    const WindowService* window = runner.engine().findService<WindowService>();
    if (!window) GTEST_SKIP() << "no window could be opened";
    while (runner.step()) {
    }
    EXPECT_EQ(runner.engine().time().frameCount(), 120);
    EXPECT_EQ(runner.framesShown(), 60);
    EXPECT_GE(window->framesDrawn(), 58) << "a frame on a scene just built is not drawn";
    EXPECT_LE(window->framesDrawn(), 60);
    runner.finish();
}

}  // namespace
}  // namespace icetag
