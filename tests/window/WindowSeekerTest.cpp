#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "combat/EnemyTurn.h"
#include "platform/core/Engine.h"
#include "support/SteppedGame.h"
#include "support/TraceEvents.h"
#include "support/TutorialPlayed.h"
#include "support/WindowDisplayTest.h"
#include "support/WindowPng.h"

namespace icetag {
namespace {

using nlohmann::json;
using testing::SteppedGame;
using WindowSeeker = testing::WindowDisplayTest<>;

constexpr int kWidth = 1280, kHeight = 720;

// Moon Maze in the window: the seeker walking up, its throw in slow motion with the prompt,
// and the game after the player's hop.
constexpr const char* kScript =
    "wait 5\n"
    "press OnClickSeek\n"
    "frames 1\n"
    "press StageSelect 5\n"
    "wait 11\n"
    "screenshot @/seeker-chase.png\n"
    "wait 1\n"
    "screenshot @/seeker-throw.png\n"
    "tap\n"
    "wait 2.5\n"
    "screenshot @/seeker-dodge.png\n";

RgbaImage picture(const std::string& path) {
    SCOPED_TRACE(path);
    RgbaImage image = testing::LoadPng(path);
    testing::KeepScreenshot(path);
    EXPECT_EQ(image.width, kWidth);
    EXPECT_EQ(image.height, kHeight);
    EXPECT_GE(image.distinctColours(), 24);
    EXPECT_LT(testing::LargestColourShare(image), 0.9);
    return image;
}

TEST_F(WindowSeeker, TheThrowIsShownInSlowMotionWithItsPromptAndTheHopEndsIt) {
    std::string script = kScript;
    for (size_t at = script.find('@'); at != std::string::npos; at = script.find('@', at))
        script.replace(at, 1, dir.path().string());
    AppOptions options;
    options.seed = 3;
    options.dataDir = testing::ClassicTutorialPlayed(dir.file("data"));
    options.offline = true;  // no interstitial holding game time
    SteppedGame game(options, script);
    ASSERT_EQ(game.prepared(), 0);
    if (!game.window()) GTEST_SKIP() << "no window could be opened";

    // Waiting for the seeker's throw in a drawn window takes long: bring it forward to a
    // quarter of a second before the second screenshot.
    game.runUntil([&] { return game.engine().time().time() >= 16.5; }, 30);
    EnemyTurn* seeker = EnemyTurn::instance();
    ASSERT_NE(seeker, nullptr);
    seeker->ice_bowl_time = seeker->throw_every_seconds - 0.25f;
    game.runUntil([&] { return game.scriptDone(); }, 40);
    ASSERT_FALSE(game.scriptError()) << *game.scriptError();

    const auto& trace = game.engine().trace().events();
    const std::vector<float> scales = testing::Traced<float>(trace, "timescale", "value");
    ASSERT_EQ(scales.size(), 2u);
    EXPECT_LT(scales[0], 0.5f);
    EXPECT_EQ(scales[1], 1.0f);
    bool prompted = false;
    for (const auto& [text, t] : testing::TextsOf(trace, "tap_to_dodge"))
        prompted = prompted || text == "Tap To Dodge";
    EXPECT_TRUE(prompted);

    const RgbaImage chase = picture(dir.file("seeker-chase.png"));
    const RgbaImage thrown = picture(dir.file("seeker-throw.png"));
    const RgbaImage dodged = picture(dir.file("seeker-dodge.png"));
    // The slow-motion camera takes over for the throw and hands back after the hop.
    EXPECT_GT(testing::DifferingPixels(chase, thrown), kWidth * kHeight / 4);
    EXPECT_GT(testing::DifferingPixels(thrown, dodged), kWidth * kHeight / 4);
}

}  // namespace
}  // namespace icetag
