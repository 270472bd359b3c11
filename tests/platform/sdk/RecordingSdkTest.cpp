/*
 * Checks the two recording SDK doubles, which log the game's calls as strings and hold back their
 * callbacks until the test releases them. The ads test attaches handlers to a banner and an
 * interstitial, drives both through their life and compares what the handlers saw with the call
 * log. The analytics tests register a dependency check, then finish it by hand with a good or a
 * bad result.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/sdk/RecordingAdsSdk.h"
#include "platform/sdk/RecordingAnalyticsSdk.h"

namespace icetag {
namespace {

using ::testing::ElementsAre;

TEST(RecordingAdsSdk, RecordsCallsInOrderAndFiresEventsToTheRightAd) {
    RecordingAdsSdk ads;
    std::vector<std::string> seen;
    ads.Initialize([&](const AdsInitializationStatus&) { seen.push_back("init"); });
    AdEvents bannerEvents;
    bannerEvents.onLoaded = [&](const AdEventArgs&) { seen.push_back("b loaded"); };
    BannerHandle banner =
        ads.CreateBanner("unit-b", AdSize::Banner(), AdPosition::Top, bannerEvents);
    ads.LoadBanner(banner, AdRequest{});
    ads.ShowBanner(banner);
    AdEvents adEvents;
    adEvents.onFailedToLoad = [&](const AdEventArgs& a) { seen.push_back(a.toString()); };
    adEvents.onClosed = [&](const AdEventArgs&) { seen.push_back("i closed"); };
    InterstitialHandle ad = ads.CreateInterstitial("unit-i", adEvents);
    ads.LoadInterstitial(ad, AdRequest{});
    // Asking for a load is not enough: the ad counts as loaded only once fireLoaded has run.
    EXPECT_FALSE(ads.IsInterstitialLoaded(ad));

    ads.completeInitialization();
    ads.fireLoaded(banner);
    ads.fireLoaded(ad);
    EXPECT_TRUE(ads.IsInterstitialLoaded(ad));
    ads.ShowInterstitial(ad);
    ads.fireClosed(ad);
    ads.LoadInterstitial(ad, AdRequest{});
    // The earlier load no longer counts once the ad has been shown, closed and requested again.
    EXPECT_FALSE(ads.IsInterstitialLoaded(ad));
    ads.fireFailedToLoad(ad, "No fill");
    ads.HideBanner(banner);
    ads.DestroyBanner(banner);

    EXPECT_THAT(seen, ElementsAre("init", "b loaded", "i closed", "No fill"));
    // Banners and interstitials are numbered separately from 1, so banner 1 and interstitial 1
    // both appear. Queries are logged too, hence three IsInterstitialLoaded entries, while the
    // complete and fire calls made by the test leave none.
    EXPECT_THAT(ads.calls(),
                ElementsAre("Initialize", "CreateBanner(unit-b,320x50,top)", "LoadBanner(1)",
                            "ShowBanner(1)", "CreateInterstitial(unit-i)", "LoadInterstitial(1)",
                            "IsInterstitialLoaded(1)", "IsInterstitialLoaded(1)",
                            "ShowInterstitial(1)", "LoadInterstitial(1)", "IsInterstitialLoaded(1)",
                            "HideBanner(1)", "DestroyBanner(1)"));
    EXPECT_THAT(ads.callsStartingWith("ShowBanner"), ElementsAre("ShowBanner(1)"));
    // An event for an ad the game already destroyed is a mistake in the test.
    EXPECT_FALSE(ads.exists(banner));
    EXPECT_THROW(ads.fireLoaded(banner), std::logic_error);
}

TEST(RecordingAnalyticsSdk, RecordsCallsAndCompletesTheCheckWhenTheTestSays) {
    RecordingAnalyticsSdk analytics;
    std::vector<DependencyStatus> results;
    analytics.LogEvent("game_started");
    // The callback runs inside completeDependencyCheck and calls back into the same double, so
    // DefaultApp and SetAnalyticsCollectionEnabled land in the log between the check and the
    // second LogEvent.
    analytics.CheckAndFixDependenciesAsync([&](DependencyStatus s) {
        results.push_back(s);
        if (s == DependencyStatus::Available) {
            EXPECT_EQ(analytics.DefaultApp().name(), "test-app");
            analytics.SetAnalyticsCollectionEnabled(true);
        }
    });
    EXPECT_TRUE(analytics.checkPending());
    EXPECT_TRUE(results.empty());

    analytics.completeDependencyCheck(DependencyStatus::Available);
    EXPECT_FALSE(analytics.checkPending());
    EXPECT_THAT(results, ElementsAre(DependencyStatus::Available));
    EXPECT_TRUE(analytics.collectionEnabled());
    analytics.LogEvent("ice_attack");

    EXPECT_THAT(analytics.loggedEvents(), ElementsAre("game_started", "ice_attack"));
    EXPECT_THAT(analytics.calls(),
                ElementsAre("LogEvent(game_started)", "CheckAndFixDependenciesAsync", "DefaultApp",
                            "SetAnalyticsCollectionEnabled(true)", "LogEvent(ice_attack)"));
}

TEST(RecordingAnalyticsSdk, FailedCheckLeavesTheAppEmpty) {
    RecordingAnalyticsSdk analytics;
    // Starts at a value other than the expected one, so a callback that never ran would fail the
    // comparison below.
    DependencyStatus got = DependencyStatus::Available;
    analytics.CheckAndFixDependenciesAsync([&](DependencyStatus s) { got = s; });
    analytics.completeDependencyCheck(DependencyStatus::UnavailableOther);
    EXPECT_EQ(got, DependencyStatus::UnavailableOther);
    EXPECT_FALSE(analytics.DefaultApp());
    EXPECT_FALSE(analytics.collectionEnabled());
}

}  // namespace
}  // namespace icetag
