#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/core/Engine.h"
#include "support/SteppedGame.h"
#include "support/TraceEvents.h"
#include "support/TutorialPlayed.h"
#include "support/WindowDisplayTest.h"
#include "support/WindowGameRun.h"
#include "support/WindowPng.h"

namespace icetag {
namespace {

using nlohmann::json;
using testing::LargestColourShare;
using testing::LoadPng;
using testing::SteppedGame;
using testing::TraceEvents;
using WindowClassicFlow = testing::WindowDisplayTest<>;

constexpr int kWidth = 1280, kHeight = 720;  // the window's default size
constexpr std::uint32_t kGold = 0xFFCC33;    // the countdown's colour
constexpr double kFrame = 1.0 / 60;

// The window build of the game played from the splash into a running classic level, with a
// screenshot of each screen on the way.
constexpr const char* kScript =
    "wait 5\n"
    "screenshot @/home.png\n"
    "press OnClickSeek\n"
    "wait 1\n"
    "screenshot @/stages.png\n"
    "press StageSelect 0\n"
    "wait 1.5\n"
    "screenshot @/countdown.png\n"
    // "GO" comes 3 s after the arena button and the hiders a second later.
    "wait 4\n"
    // Up the ramp from the player's start and across the middle platform.
    "axes 0 1\n"
    "wait 2.5\n"
    "screenshot @/level.png\n"
    "wait 0.5\n"
    "screenshot @/level_later.png\n";

std::string withDirectory(std::string script, const std::string& dir) {
    for (size_t at = script.find('@'); at != std::string::npos; at = script.find('@', at))
        script.replace(at, 1, dir);
    return script;
}

// When an event first happened, by kind and one key's value.
std::optional<double> timeOf(const TraceEvents& trace, const std::string& ev,
                             const std::string& key, const json& value) {
    for (const json& e : trace)
        if (e["ev"] == ev && e.contains(key) && e[key] == value) return e["t"].get<double>();
    return std::nullopt;
}

std::optional<double> timeOfText(const TraceEvents& trace, const std::string& object,
                                 const std::string& text) {
    for (const auto& [shown, t] : testing::TextsOf(trace, object))
        if (shown == text) return t;
    return std::nullopt;
}

// A screenshot of the whole window that shows a picture, not a cleared or flat frame. (A
// bright arena floor may fill most of the screen with one colour, so the share is generous.)
RgbaImage expectFullPicture(const std::string& path) {
    SCOPED_TRACE(path);
    RgbaImage image = LoadPng(path);
    testing::KeepScreenshot(path);
    EXPECT_EQ(image.width, kWidth);
    EXPECT_EQ(image.height, kHeight);
    EXPECT_GE(image.distinctColours(), 24);
    EXPECT_LT(LargestColourShare(image), 0.9);
    return image;
}

// Stepped at a fixed rate, so each screenshot shows the same moment of the game however long
// the machine takes to draw the frames.
TEST_F(WindowClassicFlow, EachScreenFromHomeToARunningLevelIsDrawn) {
    const std::string shots = dir.path().string();
    AppOptions options;
    options.seed = 5;
    options.dataDir = testing::ClassicTutorialPlayed(dir.file("data"));
    options.offline = true;  // no interstitial over the screens
    SteppedGame game(options, withDirectory(kScript, shots));
    ASSERT_EQ(game.prepared(), 0);
    if (!game.window()) GTEST_SKIP() << "no window could be opened";
    game.runUntil([&] { return game.scriptDone(); }, 30);
    ASSERT_FALSE(game.scriptError()) << *game.scriptError();
    ASSERT_TRUE(game.scriptDone());
    const TraceEvents& trace = game.engine().trace().events();
    auto shotTime = [&](const char* name) {
        const auto t = game.screenshotTime(shots + "/" + name);
        EXPECT_TRUE(t) << name;
        return t.value_or(-1);
    };

    // The home screen: its screenshot is taken on the frame the classic button is pressed.
    const auto mainScene = timeOf(trace, "scene", "index", 1);
    const auto home = timeOf(trace, "analytics", "name", "classic_mode_selected");
    ASSERT_TRUE(mainScene && home);
    EXPECT_LT(*mainScene, *home) << "the splash handed over to the main scene";
    EXPECT_NEAR(shotTime("home.png"), *home, 1e-6);
    const RgbaImage homeShot = expectFullPicture(shots + "/home.png");

    // The stage canvas, on the frame the first arena is chosen and the countdown starts.
    const auto three = timeOfText(trace, "count_down_text", "3");
    ASSERT_TRUE(three);
    EXPECT_NEAR(*three - *home, 1, 2 * kFrame);
    EXPECT_NEAR(shotTime("stages.png"), *three, 1e-6);
    const RgbaImage stagesShot = expectFullPicture(shots + "/stages.png");
    EXPECT_GT(testing::DifferingPixels(homeShot, stagesShot), kWidth * kHeight / 3)
        << "the arena list covers the home menu";

    // The countdown while "2" is up, in gold in the middle of the screen.
    const auto two = timeOfText(trace, "count_down_text", "2");
    const auto one = timeOfText(trace, "count_down_text", "1");
    const auto go = timeOfText(trace, "count_down_text", "GO");
    ASSERT_TRUE(two && one && go);
    const double countdownShot = shotTime("countdown.png");
    EXPECT_NEAR(countdownShot - *three, 1.5, 2 * kFrame);
    EXPECT_LT(*two, countdownShot);
    EXPECT_GT(*one, countdownShot);
    const RgbaImage countdown = expectFullPicture(shots + "/countdown.png");
    const int goldInCountdown = testing::PixelsNear(countdown, 440, 180, 840, 470, kGold, 40);
    EXPECT_GT(goldInCountdown, 3000) << "the big number";
    EXPECT_LT(testing::PixelsNear(stagesShot, 440, 180, 840, 470, kGold, 40), goldInCountdown / 10);

    // The level running a few seconds after "GO": the freeze counter is up, and the picture
    // moves with the player.
    const double levelShot = shotTime("level.png");
    EXPECT_NEAR(levelShot - countdownShot, 6.5, 2 * kFrame);
    EXPECT_LT(*go + 4, levelShot);
    const auto counter = timeOfText(trace, "freeze_num", "3");
    ASSERT_TRUE(counter) << "level 1 has three hiders";
    EXPECT_LT(*counter, levelShot);
    const RgbaImage level = expectFullPicture(shots + "/level.png");
    const RgbaImage later = expectFullPicture(shots + "/level_later.png");
    EXPECT_GT(testing::DifferingPixels(countdown, level), kWidth * kHeight / 4);
    EXPECT_GT(testing::DifferingPixels(level, later), kWidth * kHeight / 50);
}

// The game binary itself in window mode: it opens its window, runs the script to its end, saves
// the script's screenshot and, with --screenshot, the last frame. The binary draws against
// real time here, so nothing depends on which moment a frame shows beyond the home screen
// being up.
TEST_F(WindowClassicFlow, TheGameBinaryPlaysAScriptInItsWindow) {
    const std::string script =
        dir.write("home.txt", withDirectory("wait 5\nscreenshot @/home.png\n", dir.path()));
    const auto run = testing::RunWindowGame(
        "--seed 5 --data-dir " + testing::ClassicTutorialPlayed(dir.file("data")) + " --script " +
        script + " --trace " + dir.file("trace.jsonl") + " --screenshot " + dir.file("last.png"));
    if (testing::RanHeadless(run)) GTEST_SKIP() << "no window could be opened:\n" << run.output;
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // Without a sound card one line says the game goes on silent; the sound library's own
    // complaints stay off the terminal.
    EXPECT_EQ(run.output.find("ALSA lib"), std::string::npos) << run.output;
    const TraceEvents trace = testing::ReadTraceFile(dir.file("trace.jsonl"));
    ASSERT_FALSE(trace.empty());
    EXPECT_EQ(trace.back()["ev"], "end");
    EXPECT_EQ(trace.back()["reason"], "script");
    EXPECT_TRUE(timeOf(trace, "scene", "index", 1)) << "the splash handed over to the main scene";

    const RgbaImage home = expectFullPicture(dir.file("home.png"));
    // --screenshot saves the last frame when the run ends: the same home screen.
    const RgbaImage last = expectFullPicture(dir.file("last.png"));
    EXPECT_LT(testing::DifferingPixels(home, last), kWidth * kHeight / 4);
}

}  // namespace
}  // namespace icetag
