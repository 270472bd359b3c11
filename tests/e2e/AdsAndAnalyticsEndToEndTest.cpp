#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/storage/StoredSettings.h"
#include "scenes/SceneCatalog.h"
#include "support/RunGame.h"
#include "support/TempDir.h"
#include "support/TimelineAds.h"
#include "support/TraceEvents.h"
#include "support/TutorialPlayed.h"

namespace icetag {
namespace {

using nlohmann::json;
using testing::ReadTraceFile;
using testing::RunGame;
using testing::RunGameWithEnvironment;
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
    AdsRun run(const std::string& flags, const std::string& script, std::string data = "",
               const std::string& assets = DefaultAssetsDir().string()) {
        static int runs = 0;
        const std::string name = "run" + std::to_string(++runs);
        // A player past the classic tutorial: the classic button opens the arena list.
        if (data.empty()) data = testing::ClassicTutorialPlayed(dir.file(name + "-data"));
        AdsRun r;
        const auto game = RunGameWithEnvironment(
            "ICETAG_ASSETS_DIR='" + assets + "'",
            "--headless --seed 3 " + flags + " --script " + dir.write(name + ".txt", script) +
                " --data-dir " + data + " --trace " + dir.file(name + ".jsonl"));
        r.exitCode = game.exitCode;
        r.output = game.output;
        r.trace = ReadTraceFile(dir.file(name + ".jsonl"));
        r.analyticsFile = testing::ReadAnalyticsFile(data);
        return r;
    }

    std::string timelineAssets() { return testing::TimelineAdsAssets(dir); }

    TempDir dir;
};

constexpr const char* kCapable = "--online --memory-mb 2048";

TEST_F(AdsAndAnalyticsEndToEnd, IdlingAtHomeShowsTheBannerOnceAndNoInterstitial) {
    const AdsRun r = run(kCapable, "wait 62\n");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const auto bannerShows = r.timesOf("banner_show");
    ASSERT_EQ(bannerShows.size(), 1u) << "the menu's ask adds none";
    EXPECT_NEAR(bannerShows[0], 2, 0.02);
    EXPECT_EQ(r.timesOf("banner_request").size(), 1u);
    // One is asked for at 3 s; with no match played, none comes up, nor its cover.
    const auto requests = r.timesOf("interstitial_request");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_NEAR(requests[0], 3, 0.02);
    EXPECT_TRUE(r.timesOf("cover_up").empty());
    EXPECT_TRUE(r.timesOf("interstitial_show").empty());
    EXPECT_TRUE(Traced<float>(r.trace, "timescale", "value").empty());

    EXPECT_EQ(r.analyticsFile, std::vector<std::string>{"game_started"});
    EXPECT_EQ(r.tracedAnalytics(), r.analyticsFile);
}

// On the old timeline an interstitial comes over the home screen, where Escape quits: the key
// (and a phone's back key) closes the ad instead, at once, and the game goes on.
TEST_F(AdsAndAnalyticsEndToEnd, TheBackKeyClosesAnInterstitialAndNeverQuitsUnderIt) {
    for (const char* key : {"Escape", "Back"}) {
        SCOPED_TRACE(key);
        const AdsRun r = run(kCapable, std::string("wait 11.5\nkey ") + key + "\nwait 1\n", "",
                             timelineAssets());
        ASSERT_EQ(r.exitCode, 0) << r.output;
        ASSERT_EQ(r.timesOf("interstitial_show").size(), 1u);
        const auto closes = r.timesOf("interstitial_close");
        ASSERT_EQ(closes.size(), 1u);
        EXPECT_NEAR(closes[0], 11.5, 0.02) << "closed by the key, not by itself at 13 s";
        EXPECT_EQ(r.trace.back()["reason"], "script") << "the game did not quit";
    }
}

// The press in the frame the cover goes up in lands on its button.
TEST_F(AdsAndAnalyticsEndToEnd, APressInTheFrameTheCoverGoesUpReachesItsButton) {
    const AdsRun r = run(kCapable, "wait 10\npress OnClickSeek\nwait 1\n", "", timelineAssets());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    json cover, pressed;
    for (const json& e : r.trace) {
        if (e["ev"] == "ad" && e["action"] == "cover_up") cover = e;
        if (e["ev"] == "analytics" && e["name"] == "classic_mode_selected") pressed = e;
    }
    ASSERT_FALSE(cover.is_null());
    ASSERT_FALSE(pressed.is_null()) << "the press was lost";
    EXPECT_EQ(pressed["frame"], cover["frame"]);
}

// A tap on the house banner opens the shop.
TEST_F(AdsAndAnalyticsEndToEnd, TappingTheBannerOpensTheShop) {
    const AdsRun r = run(kCapable, "wait 5\ntap 0.5 0.03\nwait 1\n");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const auto clicks = r.timesOf("banner_click");
    ASSERT_EQ(clicks.size(), 1u);
    bool shopOpened = false;
    for (const json& e : r.trace)
        shopOpened |=
            e["ev"] == "text" && e["object"] == "itemNameText" && e["t"].get<double>() >= clicks[0];
    EXPECT_TRUE(shopOpened);
}

// A first run, online, through both tutorials, classic levels and a knock-out run: ads come
// only at breaks, never in a tutorial scene, during play or before the first match has
// ended, and never within 44 s of the last.
TEST_F(AdsAndAnalyticsEndToEnd, AFirstRunTourHasInterstitialsOnlyAtBreaks) {
    int shown = 0;
    for (const int seed : {1, 5, 9}) {
        SCOPED_TRACE(seed);
        const std::string trace = dir.file("tour" + std::to_string(seed) + ".jsonl");
        const auto game =
            RunGame("--headless --quiet --autoplay tour --online --seed " + std::to_string(seed) +
                    " --data-dir " + dir.file("tour" + std::to_string(seed)) + " --trace " + trace);
        ASSERT_EQ(game.exitCode, 0) << game.output;
        int scene = 0;
        bool playing = false, matchEnded = false;
        double lastClose = -1e9;
        for (const json& e : ReadTraceFile(trace)) {
            const std::string ev = e["ev"];
            if (ev == "scene") {
                scene = e["index"];
                playing = false;
            }
            if (ev == "text" && e["object"] == "count_down_text" && e["text"] == "GO")
                playing = true;
            if (ev == "analytics") {
                const std::string name = e["name"];
                if (name.rfind("victory_in_", 0) == 0 || name.rfind("defeat_in_", 0) == 0) {
                    playing = false;
                    matchEnded = true;
                }
            }
            if (ev != "ad") continue;
            const std::string action = e["action"];
            const double t = e["t"];
            if (action == "interstitial_close") lastClose = t;
            if (action != "cover_up" && action != "interstitial_show") continue;
            EXPECT_TRUE(matchEnded) << action << " at " << t << " before the first match ended";
            EXPECT_NE(scene, 2) << action << " at " << t;
            EXPECT_NE(scene, 3) << action << " at " << t;
            EXPECT_FALSE(playing) << action << " at " << t << " during play";
            EXPECT_GE(t - lastClose, 44) << action << " at " << t;
            shown += action == "interstitial_show";
        }
    }
    EXPECT_GT(shown, 0) << "a long session still has some";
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
