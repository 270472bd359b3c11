#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/storage/StoredSettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiFocus.h"
#include "platform/window/Gamepads.h"
#include "support/SteppedGame.h"
#include "support/TempDir.h"
#include "support/TutorialPlayed.h"

namespace icetag {
namespace {

using testing::SteppedGame;

TEST(Gamepads, StickDeflectionHasADeadZoneAndPointsUp) {
    struct Case {
        Sint16 x, y;
        Vec2 expected;
    } cases[] = {
        {0, 0, {0, 0}},
        {5000, -5000, {0, 0}},  // drift
        {32767, 0, {1, 0}},
        {0, -32767, {0, 1}},  // SDL's y grows downwards
        {-32768, 0, {-1, 0}},
        {0, 20000, {0, -(20000.0f / 32767 - Gamepads::kDeadZone) / (1 - Gamepads::kDeadZone)}},
    };
    for (const Case& c : cases) {
        const Vec2 d = Gamepads::deflection(c.x, c.y);
        EXPECT_NEAR(d.x, c.expected.x, 1e-3) << c.x << "," << c.y;
        EXPECT_NEAR(d.y, c.expected.y, 1e-3) << c.x << "," << c.y;
    }
}

struct PadRun {
    explicit PadRun(const std::string& dataDir, const std::string& script)
        : game(options(dataDir), script) {
        if (game.prepared() == 0) game.runUntil([&] { return game.scriptDone(); }, 60);
    }
    static AppOptions options(const std::string& dataDir) {
        AppOptions o;
        o.headless = true;
        o.offline = true;
        o.seed = 2;
        o.dataDir = dataDir;
        return o;
    }
    std::string focused() {
        const UiFocus* focus = game.engine().FindObjectOfType<UiFocus>();
        const Button* b = focus ? focus->focused() : nullptr;
        return b ? b->gameObject().name() : "";
    }
    SteppedGame game;
};

// The pad's keys as a script presses them: where the focus is after each path, and what
// shows.
TEST(PadFocus, MovesOnlyAmongButtonsAPlayerCouldPress) {
    struct Case {
        const char* what;
        const char* script;
        const char* focused;
        const char* shown;
    } cases[] = {
        {"first press only shows the ring", "wait 5\nkey PadRight\nframes 2\n", "seek_btn",
         "seek_btn"},
        {"the D-pad moves it", "wait 5\nkey PadDown\nframes 2\nkey PadRight\nframes 2\n",
         "hide_btn", "seek_btn"},
        {"up from the mode buttons reaches the side column",
         "wait 5\nkey PadDown\nframes 2\nkey PadUp\nframes 2\n", "settings_btn", "seek_btn"},
        {"a tap hides it", "wait 5\nkey PadDown\nframes 2\ntap\nframes 2\n", "", "seek_btn"},
        {"south opens the arena list on its first arena",
         "wait 5\nkey PadDown\nframes 2\nkey PadSouth\nframes 3\n", "arena_btn_0", "back_button"},
        {"east backs out of the arena list",
         "wait 5\nkey PadDown\nframes 2\nkey PadSouth\nframes 3\nkey PadEast\nframes 3\n",
         "seek_btn", "seek_btn"},
        {"back from the shop, the focus is on the shop's button",
         "wait 5\nkey PadDown\nframes 2\nkey PadUp\nframes 2\nkey PadUp\nframes 2\nkey "
         "PadSouth\nwait 1\nkey PadEast\nwait 1\n",
         "shop_btn", "seek_btn"},
        {"a panel in front takes the focus",
         "wait 5\nkey PadDown\nframes 2\npress OnClickTutorials\nframes 2\n", "classic_tut_btn",
         "tutorials_panel"},
        {"east closes that panel",
         "wait 5\nkey PadDown\nframes 2\npress OnClickTutorials\nframes 2\nkey PadEast\nframes "
         "2\n",
         "seek_btn", "seek_btn"},
    };
    for (const Case& c : cases) {
        testing::TempDir dir;
        PadRun run(testing::ClassicTutorialPlayed(dir.file("data")), c.script);
        ASSERT_EQ(run.game.prepared(), 0);
        ASSERT_TRUE(run.game.scriptDone()) << c.what << ": " << run.game.scriptError().value_or("");
        EXPECT_EQ(run.focused(), c.focused) << c.what;
        EXPECT_TRUE(run.game.shown(c.shown)) << c.what;
        EXPECT_FALSE(run.game.engine().quitRequested()) << c.what;
    }
}

std::string PadKeys(std::initializer_list<const char*> keys) {
    std::string script;
    for (const char* key : keys) script += std::string("key ") + key + "\nframes 2\n";
    return script;
}

// The sound panel's sliders: left and right move the focused one a step, and pushed on past
// its end the focus goes on to the level buttons beside it.
TEST(PadFocus, DPadMovesTheFocusedSlider) {
    testing::TempDir dir;
    // To the sound button, open the panel, up from OK to the vibration switch and on to the
    // effects row's mute button above it, left to its slider (full), three steps down, up to the
    // music slider (at 0.7), three steps up and one more past the end.
    PadRun run(testing::ClassicTutorialPlayed(dir.file("data")),
               "wait 5\n" + PadKeys({"PadDown", "PadUp", "PadSouth", "PadUp", "PadUp", "PadLeft"}) +
                   "wait 0.5\n" + PadKeys({"PadLeft", "PadLeft", "PadLeft"}) + "wait 0.5\n" +
                   PadKeys({"PadUp", "PadRight", "PadRight", "PadRight"}) + "wait 0.5\n" +
                   PadKeys({"PadRight"}));
    ASSERT_TRUE(run.game.scriptDone()) << run.game.scriptError().value_or("");
    ASSERT_TRUE(run.game.shown("settings_panel"));
    const auto* music = run.game.engine().Find("music");
    const auto* sound = run.game.engine().Find("sound");
    ASSERT_TRUE(music && sound);
    EXPECT_NEAR(sound->getComponent<Slider>()->value(), 0.7f, 1e-4);
    EXPECT_NEAR(music->getComponent<Slider>()->value(), 1.0f, 1e-4);
    EXPECT_EQ(run.focused(), "music_mute");
}

// Escape on the tutorials panel closes it; it used to quit the game from there.
TEST(PadFocus, EscapeClosesTheTutorialsPanel) {
    testing::TempDir dir;
    PadRun run(dir.file("data"),
               "wait 5\npress OnClickTutorials\nframes 2\nkey Escape\nframes 2\n");
    ASSERT_TRUE(run.game.scriptDone()) << run.game.scriptError().value_or("");
    EXPECT_FALSE(run.game.shown("tutorials_panel"));
    EXPECT_FALSE(run.game.engine().quitRequested());
}

// Start pauses a running match, with the focus on resume.
TEST(PadFocus, StartPausesAMatch) {
    testing::TempDir dir;
    PadRun run(testing::ClassicTutorialPlayed(dir.file("data")),
               "wait 5\npress OnClickSeek\nframes 1\npress StageSelect 0\nwait 5\nkey "
               "PadStart\nframes 2\n");
    ASSERT_TRUE(run.game.scriptDone()) << run.game.scriptError().value_or("");
    EXPECT_EQ(run.game.engine().time().timeScale(), 0);
    EXPECT_EQ(run.focused(), "resume_btn");
}

// In a knock-out stage south throws, as the attack button does; before, in the lobby, it
// does nothing.
TEST(PadFocus, SouthThrowsInAKnockOutStage) {
    testing::TempDir dir;
    {
        StoredSettings settings(dir.file("data"));
        for (const char* key :
             {"Classic Tut Played", "Mul Tut", "Mul Tut Played", "Customization", "First Play"})
            settings.SetInt(key, 1);
    }
    PadRun run(dir.file("data"),
               "wait 5\npress OnClickKnockOut\nwait 3\nkey PadSouth\nwait 26\nkey PadSouth\nframes "
               "2\n");
    ASSERT_TRUE(run.game.scriptDone()) << run.game.scriptError().value_or("");
    int throws = 0;
    for (const auto& e : run.game.engine().trace().eventsOfKind("analytics"))
        throws += e["name"] == "ice_attack";
    EXPECT_EQ(throws, 1);
}

// In the shop the D-pad walks row by row: down from the middle tab lands on the item row's
// arrows, then on the skin row's, and only then on the buy button.
TEST(PadFocus, DownFromAShopTabWalksRowByRow) {
    const std::string toHats = "wait 5\n" + PadKeys({"PadDown", "PadUp", "PadUp", "PadSouth"}) +
                               "wait 1\n" + PadKeys({"PadRight", "PadRight", "PadRight"});
    const std::pair<int, std::vector<std::string>> steps[] = {
        {1, {"prev_item", "next_item"}}, {2, {"prev_skin", "next_skin"}}, {3, {"buy_equip_btn"}}};
    for (const auto& [downs, expected] : steps) {
        testing::TempDir dir;
        std::string script = toHats;
        for (int i = 0; i < downs; ++i) script += PadKeys({"PadDown"});
        PadRun run(testing::ClassicTutorialPlayed(dir.file("data")), script);
        ASSERT_TRUE(run.game.scriptDone()) << run.game.scriptError().value_or("");
        ASSERT_TRUE(run.game.shown("shop_panel"));
        EXPECT_NE(std::find(expected.begin(), expected.end(), run.focused()), expected.end())
            << downs << " down: " << run.focused();
    }
}

}  // namespace
}  // namespace icetag
