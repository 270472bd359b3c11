#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>

#include "support/RunGame.h"
#include "support/TempDir.h"
#include "support/TutorialPlayed.h"

namespace icetag {
namespace {

using testing::ReadFile;
using testing::RunGame;
using testing::TempDir;

// Sets an environment variable (or removes it) for as long as it lives.
class ScopedEnvironment {
  public:
    ScopedEnvironment(const char* name, const std::optional<std::string>& value) : name_(name) {
        // Copied at once, because a later setenv or unsetenv may invalidate the pointer getenv
        // returned. An unset variable leaves old_ empty, which the destructor tells apart from one
        // set to an empty string.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnvironment() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

  private:
    // Only the pointer is kept, so the name must outlive this object; the string literals used
    // here do.
    const char* name_;
    std::optional<std::string> old_;
};

// A display name no X server answers to: neither its socket nor its lock file exists.
std::optional<std::string> missingDisplay() {
    namespace fs = std::filesystem;
    // If 480 has a socket or a lock file, 481 is tried next and gives ":481"; with all hundred
    // numbers taken the result is empty and the test skips.
    for (int number = 480; number < 580; ++number) {
        const std::string n = std::to_string(number);
        if (!fs::exists("/tmp/.X11-unix/X" + n) && !fs::exists("/tmp/.X" + n + "-lock"))
            return ":" + n;
    }
    return std::nullopt;
}

std::string firstDifferingLine(const std::string& a, const std::string& b) {
    std::istringstream inA(a), inB(b);
    std::string lineA, lineB;
    while (std::getline(inA, lineA)) {
        if (!std::getline(inB, lineB)) return lineA + "\n  against the end";
        if (lineA != lineB) return lineA + "\n  against\n" + lineB;
    }
    // Reached when a has run out without a difference: b either has a further line to report or
    // the result is empty.
    return std::getline(inB, lineB) ? "the end\n  against\n" + lineB : "";
}

// DISPLAY names a server that is not there: the game says so in one line and then runs
// exactly as a headless run does, rather than in a window drawn nowhere.
TEST(WindowStaleDisplay, RunsHeadlessAfterOneLineNamingTheDisplay) {
    const std::optional<std::string> display = missingDisplay();
    if (!display) GTEST_SKIP() << "every display number in the range is taken";
    TempDir dir;
    const std::string script =
        dir.write("s.txt", "wait 5\npress OnClickSeek\nframes 1\npress StageSelect 0\nwait 5\n");
    const std::string common = " --seed 3 --script " + script;
    // Removed for both runs, so a Wayland session cannot offer a window in place of the X display.
    ScopedEnvironment noWayland("WAYLAND_DISPLAY", std::nullopt);

    testing::GameRun headless;
    {
        ScopedEnvironment noDisplay("DISPLAY", std::nullopt);
        headless = RunGame("--headless" + common + " --data-dir " +
                           testing::ClassicTutorialPlayed(dir.file("dh")) + " --trace " +
                           dir.file("headless.jsonl"));
    }
    testing::GameRun stale;
    {
        ScopedEnvironment staleDisplay("DISPLAY", *display);
        // No --headless here: falling back has to follow from the display alone.
        stale = RunGame(common + " --data-dir " + testing::ClassicTutorialPlayed(dir.file("ds")) +
                        " --trace " + dir.file("stale.jsonl"));
    }
    ASSERT_EQ(headless.exitCode, 0) << headless.output;
    ASSERT_EQ(stale.exitCode, 0) << stale.output;
    const std::string notice = "icetag: cannot open display " + *display + ", running headless\n";
    EXPECT_EQ(stale.output.substr(0, notice.size()), notice);
    EXPECT_EQ(stale.output.find("headless", notice.size()), std::string::npos) << stale.output;
    EXPECT_EQ(stale.output.find("sound"), std::string::npos) << "no audio device was opened";
    const std::string trace = ReadFile(dir.file("headless.jsonl"));
    // Two empty traces would also compare equal, so this first shows that the script's end was
    // recorded.
    EXPECT_NE(trace.find("\"reason\":\"script\""), std::string::npos);
    const std::string staleTrace = ReadFile(dir.file("stale.jsonl"));
    EXPECT_TRUE(staleTrace == trace) << "fixed steps, silent audio, house ads; first difference:\n"
                                     << firstDifferingLine(staleTrace, trace);
}

// With no window and nothing that would ever end the run, the game stops and says why instead
// of playing on unseen.
TEST(WindowStaleDisplay, AGameThatNeedsAWindowStopsWhenNoneOpens) {
    const std::optional<std::string> display = missingDisplay();
    if (!display) GTEST_SKIP() << "every display number in the range is taken";
    TempDir dir;
    ScopedEnvironment noWayland("WAYLAND_DISPLAY", std::nullopt);
    ScopedEnvironment staleDisplay("DISPLAY", *display);
    const testing::GameRun run = RunGame("--data-dir " + dir.file("d"));
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("nothing to play without a window"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace icetag
