#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdk/HouseAdsSdk.h"
#include "platform/trace/Trace.h"

namespace icetag {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr double kFrame = 1.0 / 60.0;

HouseAdsOptions withDelay(double seconds) {
    HouseAdsOptions options;
    options.loadDelaySeconds = seconds;
    return options;
}

// House ads with a trace and a log of every event the game would receive.
struct HouseAdsFixture : ::testing::Test {
    HouseAdsFixture() { trace.keepInMemory(true); }

    HouseAdsSdk& make(HouseAdsOptions options = {}) {
        sdk.emplace(std::move(options), &trace);
        return *sdk;
    }
    AdEvents recordingEvents(const std::string& who) {
        return AdEvents{
            [this, who](const AdEventArgs&) { events.push_back(who + " loaded"); },
            [this, who](const AdEventArgs& a) {
                events.push_back(who + " failed: " + a.toString());
            },
            [this, who](const AdEventArgs&) { events.push_back(who + " opening"); },
            [this, who](const AdEventArgs&) { events.push_back(who + " closed"); },
            [this, who](const AdEventArgs&) { events.push_back(who + " clicked"); },
        };
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) sdk->advance(kFrame);
    }
    std::vector<std::string> adActions() const {
        std::vector<std::string> out;
        for (const auto& e : trace.eventsOfKind("ad")) out.push_back(e["action"]);
        return out;
    }

    // Members are destroyed in reverse order, so the trace, declared before the service, outlives
    // the service that was given its address.
    Trace trace;
    std::optional<HouseAdsSdk> sdk;
    std::vector<std::string> events;
};

TEST_F(HouseAdsFixture, BannerLoadsAfterTheDelayAndShowsAtTheTopUntilHidden) {
    HouseAdsSdk& ads = make(withDelay(1.0));
    BannerHandle banner = ads.CreateBanner("house-banner", AdSize::Banner(), AdPosition::Top,
                                           recordingEvents("banner"));
    ads.LoadBanner(banner, AdRequest{});
    // Asked for while still loading: the wish is remembered and the banner appears by itself once
    // loaded. An interstitial shown too early is not remembered.
    ads.ShowBanner(banner);

    // 59 frames are about 0.983 s, just short of the delay.
    frames(59);
    EXPECT_THAT(events, IsEmpty());
    EXPECT_FALSE(ads.bannerVisible());

    frames(1);  // 60 frames of 1/60 s: exactly the delay
    EXPECT_THAT(events, ElementsAre("banner loaded"));
    auto visible = ads.visibleBanners();
    ASSERT_EQ(visible.size(), 1u);
    EXPECT_EQ(visible[0].adUnitId, "house-banner");
    EXPECT_EQ(visible[0].position, AdPosition::Top);
    EXPECT_EQ(visible[0].size, AdSize::Banner());

    ads.HideBanner(banner);
    EXPECT_FALSE(ads.bannerVisible());
    ads.ShowBanner(banner);
    EXPECT_TRUE(ads.bannerVisible());
    ads.DestroyBanner(banner);
    EXPECT_FALSE(ads.bannerVisible());
    ads.ShowBanner(banner);  // a destroyed handle is ignored

    // The show is noted when it is asked for, hence before the load. The last call, on the
    // destroyed handle, leaves no entry.
    EXPECT_THAT(adActions(), ElementsAre("banner_request", "banner_show", "banner_loaded",
                                         "banner_hide", "banner_show", "banner_destroy"));
}

TEST_F(HouseAdsFixture, InterstitialShowsOnceAfterLoadingAndClosesOnTheCloseButton) {
    HouseAdsSdk& ads = make(withDelay(0.5));
    InterstitialHandle ad = ads.CreateInterstitial("house-interstitial", recordingEvents("ad"));
    ads.LoadInterstitial(ad, AdRequest{});
    ads.ShowInterstitial(ad);  // still loading: nothing happens, now or later
    frames(30);
    EXPECT_TRUE(ads.IsInterstitialLoaded(ad));
    EXPECT_FALSE(ads.interstitialShowing());

    ads.ShowInterstitial(ad);
    EXPECT_TRUE(ads.interstitialShowing());
    EXPECT_FALSE(ads.IsInterstitialLoaded(ad));     // a load shows once
    EXPECT_THAT(events, ElementsAre("ad loaded"));  // opening arrives with the next frame
    frames(1);
    EXPECT_THAT(events, ElementsAre("ad loaded", "ad opening"));

    frames(600);  // no auto-close unless asked for
    EXPECT_TRUE(ads.interstitialShowing());
    // The result tells whether there was an ad to close: true now, false on the second call. The
    // ad leaves the screen at once, but its callback waits for the next frame.
    EXPECT_TRUE(ads.close());
    EXPECT_FALSE(ads.interstitialShowing());
    EXPECT_FALSE(ads.close());
    frames(1);
    EXPECT_THAT(events, ElementsAre("ad loaded", "ad opening", "ad closed"));
    // One show and one close: neither the early show nor the second close() left an entry.
    EXPECT_THAT(adActions(), ElementsAre("interstitial_request", "interstitial_loaded",
                                         "interstitial_show", "interstitial_close"));
}

TEST_F(HouseAdsFixture, ConfiguredFailuresReportTheMessageAndNothingShows) {
    HouseAdsOptions options = withDelay(0.25);
    options.failBannerLoads = true;
    options.failInterstitialLoads = true;
    options.failureMessage = "No fill";
    HouseAdsSdk& ads = make(options);
    BannerHandle banner =
        ads.CreateBanner("b", AdSize::Banner(), AdPosition::Top, recordingEvents("banner"));
    InterstitialHandle ad = ads.CreateInterstitial("i", recordingEvents("ad"));
    ads.LoadBanner(banner, AdRequest{});
    ads.LoadInterstitial(ad, AdRequest{});
    ads.ShowBanner(banner);
    // 15 frames make up the 0.25 s delay; a failure takes as long to arrive as a successful load.
    frames(15);
    EXPECT_THAT(events, ElementsAre("banner failed: No fill", "ad failed: No fill"));
    EXPECT_FALSE(ads.bannerVisible());
    EXPECT_FALSE(ads.IsInterstitialLoaded(ad));
    ads.ShowInterstitial(ad);
    EXPECT_FALSE(ads.interstitialShowing());

    // Failures are switched per request: the next load succeeds.
    ads.options().failInterstitialLoads = false;
    // The handle survives its failed load and can be loaded again without creating a new ad.
    ads.LoadInterstitial(ad, AdRequest{});
    frames(15);
    EXPECT_TRUE(ads.IsInterstitialLoaded(ad));
}

TEST_F(HouseAdsFixture, HeadlessInterstitialClosesByItselfAndTheClosedHandlerCanRequestAgain) {
    HouseAdsOptions options = withDelay(0);
    options.autoCloseInterstitialAfter = 2.0;
    HouseAdsSdk& ads = make(options);
    InterstitialHandle ad{};
    int closed = 0;
    // Hides the fixture's list of the same name, which stays empty in this test.
    AdEvents events;
    events.onClosed = [&](const AdEventArgs&) {
        ++closed;
        // The game's cycle: replace the ad from inside its own handler.
        ads.DestroyInterstitial(ad);
        // The replacement gets empty handlers, so the counter can only count the first ad. Writing
        // the new handle back to the captured variable lets the checks below ask about the new ad.
        ad = ads.CreateInterstitial("i", AdEvents{});
        ads.LoadInterstitial(ad, AdRequest{});
    };
    ad = ads.CreateInterstitial("i", events);
    ads.LoadInterstitial(ad, AdRequest{});
    // With no delay, one advance is enough to finish the load.
    frames(1);
    ads.ShowInterstitial(ad);
    // 119 frames are about 1.983 s, so the ad must still be up; the next frame completes the 2 s.
    frames(119);
    EXPECT_TRUE(ads.interstitialShowing());
    frames(1);  // 2 s on screen
    EXPECT_FALSE(ads.interstitialShowing());
    // An automatic close happens while advancing, and its callback has already run by now; after a
    // close() by hand it comes only with the next frame.
    EXPECT_EQ(closed, 1);
    frames(1);
    EXPECT_TRUE(ads.IsInterstitialLoaded(ad));
    // The close is noted ahead of the destroy and the new request, which come from inside its
    // handler.
    EXPECT_THAT(adActions(),
                ElementsAre("interstitial_request", "interstitial_loaded", "interstitial_show",
                            "interstitial_close", "interstitial_destroy", "interstitial_request",
                            "interstitial_loaded"));
}

TEST_F(HouseAdsFixture, EventsOfADestroyedAdAreNotDeliveredAndInitCompletesOnTheNextFrame) {
    HouseAdsSdk& ads = make(withDelay(0.1));
    int initialised = 0;
    // Adding the ready flag means that 1 at the end stands for one call that also reported
    // readiness.
    ads.Initialize([&](const AdsInitializationStatus& status) { initialised += status.ready; });
    EXPECT_TRUE(ads.initialized());
    EXPECT_EQ(initialised, 0);

    BannerHandle banner =
        ads.CreateBanner("b", AdSize::Banner(), AdPosition::Top, recordingEvents("banner"));
    ads.LoadBanner(banner, AdRequest{});
    ads.DestroyBanner(banner);
    // 10 frames are about 0.167 s, past the 0.1 s delay, so a load still under way would have
    // reported by now.
    frames(10);
    EXPECT_EQ(initialised, 1);
    EXPECT_THAT(events, IsEmpty());
}

}  // namespace
}  // namespace icetag
