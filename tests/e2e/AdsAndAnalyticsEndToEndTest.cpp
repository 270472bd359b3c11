#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/storage/StoredSettings.h"
#include "support/RunGame.h"
#include "support/TempDir.h"
#include "support/TraceEvents.h"
#include "support/TutorialPlayed.h"

namespace icetag {
namespace {

using nlohmann::json;
using testing::ReadTraceFile;
using testing::RunGame;
using testing::TempDir;
using testing::Traced;
using testing::TraceEvents;

// A headless run of the binary on a script, with its trace and the analytics file it left.
struct AdsRun {
    int exitCode = -1;
    std::string output;
    TraceEvents trace;
    std::vector<std::string> analyticsFile;

    std::vector<std::string> adActions() const {
        return Traced<std::string>(trace, "ad", "action");
    }
    std::vector<std::string> tracedAnalytics() const {
        return Traced<std::string>(trace, "analytics", "name");
    }
    // The trace times of one ad action.
    std::vector<double> timesOf(const std::string& action) const {
        std::vector<double> out;
        for (const json& e : trace)
            if (e["ev"] == "ad" && e["action"] == action) out.push_back(e["t"].get<double>());
        return out;
    }
};

class AdsAndAnalyticsEndToEnd : public ::testing::Test {
  protected:
    // In a fresh data directory unless `data` names one.
    AdsRun run(const std::string& flags, const std::string& script, std::string data = "") {
        static int runs = 0;
        const std::string name = "run" + std::to_string(++runs);
        // A player past the classic tutorial: the classic button opens the arena list.
        if (data.empty()) data = testing::ClassicTutorialPlayed(dir.file(name + "-data"));
        AdsRun r;
        const auto game = RunGame("--headless --seed 3 " + flags + " --script " +
                                  dir.write(name + ".txt", script) + " --data-dir " + data +
                                  " --trace " + dir.file(name + ".jsonl"));
        r.exitCode = game.exitCode;
        r.output = game.output;
        r.trace = ReadTraceFile(dir.file(name + ".jsonl"));
        r.analyticsFile = testing::ReadAnalyticsFile(data);
        return r;
    }

    TempDir dir;
};

constexpr const char* kCapable = "--online --memory-mb 2048";

TEST_F(AdsAndAnalyticsEndToEnd, IdlingAtHomeShowsTheBannerOnceAndAnInterstitialOnItsTimer) {
    const AdsRun r = run(kCapable, "wait 62\n");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const auto bannerShows = r.timesOf("banner_show");
    ASSERT_EQ(bannerShows.size(), 1u) << "the menu's ask adds none";
    EXPECT_NEAR(bannerShows[0], 2, 0.02);
    EXPECT_EQ(r.timesOf("banner_request").size(), 1u);
    // Shown at 11 s, closed (by itself, headless) 2 s later; the next requested 37 s after the
    // close and shown 45 s after it, behind its cover.
    const auto shows = r.timesOf("interstitial_show");
    const auto closes = r.timesOf("interstitial_close");
    const auto requests = r.timesOf("interstitial_request");
    ASSERT_EQ(shows.size(), 2u);
    ASSERT_EQ(closes.size(), 2u);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_NEAR(requests[0], 3, 0.02);
    EXPECT_NEAR(shows[0], 11, 0.02);
    EXPECT_NEAR(requests[1], closes[0] + 37, 0.02);
    EXPECT_NEAR(shows[1], closes[0] + 45, 0.02);
    // Game time stands still while each is on screen.
    EXPECT_EQ(Traced<float>(r.trace, "timescale", "value"), (std::vector<float>{0, 1, 0, 1}));

    EXPECT_EQ(r.analyticsFile, std::vector<std::string>{"game_started"});
    EXPECT_EQ(r.tracedAnalytics(), r.analyticsFile);
}

TEST_F(AdsAndAnalyticsEndToEnd, NoAdEventOnADeviceTheGateShutsOut) {
    for (const char* flags : {"--offline", "--online --memory-mb 1024", "--online --memory-mb 1050",
                              "--offline --memory-mb 4096"}) {
        SCOPED_TRACE(flags);
        const AdsRun r = run(flags, "wait 62\n");
        ASSERT_EQ(r.exitCode, 0) << r.output;
        EXPECT_TRUE(r.adActions().empty()) << r.adActions().front();
        EXPECT_TRUE(Traced<float>(r.trace, "timescale", "value").empty());
        // Analytics does not depend on ads.
        EXPECT_EQ(r.analyticsFile, std::vector<std::string>{"game_started"});
    }
}

// Each family of events the game reaches from the home screen, with its exact name, in the
// analytics file and in the trace alike.
TEST_F(AdsAndAnalyticsEndToEnd, EventsReachTheAnalyticsFileWithTheirExactNames) {
    struct Case {
        const char* script;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"wait 5\npress OnClickSeek\nwait 1\n", {"game_started", "classic_mode_selected"}},
        // Home from a match reloads the main scene, which logs the start again.
        {"wait 5\npress OnClickSeek\nframes 1\npress StageSelect 0\nwait 5\npress OnClickPause\n"
         "frames 1\npress OnClickHome\nwait 2\n",
         {"game_started", "classic_mode_selected", "game_started"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const AdsRun r = run("--offline", c.script);
        ASSERT_EQ(r.exitCode, 0) << r.output;
        EXPECT_EQ(r.analyticsFile, c.names);
        EXPECT_EQ(r.tracedAnalytics(), c.names);
    }
}

// The shop's buy button: a purchase, then the press that puts the item on; too few coins log
// the press alone.
TEST_F(AdsAndAnalyticsEndToEnd, ShopPressesReachTheAnalyticsFileWithTheirExactNames) {
    const std::string toSecondHat =
        "wait 5\npress OnClickCharacterSelection\nframes 1\npress OnClickCategory 2\nframes 1\n"
        "press OnClickNextItem 2\nframes 1\npress OnClickBuy\nframes 1\npress OnClickBuy\n"
        "wait 1\n";
    struct Case {
        int coins;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {1000000,
         {"game_started", "clicked_buy_item", "item_purchased_hat_1", "clicked_buy_item",
          "hat_equipped_1"}},
        {0, {"game_started", "clicked_buy_item", "clicked_buy_item"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coins);
        const std::string data = dir.file("shop" + std::to_string(c.coins));
        StoredSettings(data).SetInt("Total Coins", c.coins);
        const AdsRun r = run("--offline", toSecondHat, data);
        ASSERT_EQ(r.exitCode, 0) << r.output;
        EXPECT_EQ(r.analyticsFile, c.names);
        EXPECT_EQ(r.tracedAnalytics(), c.names);
    }
}

}  // namespace
}  // namespace icetag
