/*
 * Runs the ads and analytics services inside a real Engine, to show what they do with its frames
 * and trace and how a test replaces the SDK behind them. A service is either created by the engine
 * on first use or handed in with provide; sdk() then gives the interface the game calls, and sdkAs
 * gives the concrete type for the test to inspect.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Engine.h"
#include "platform/sdk/AdsSdkService.h"
#include "platform/sdk/AnalyticsSdkService.h"
#include "platform/sdk/HouseAdsSdk.h"
#include "platform/sdk/LocalAnalyticsSdk.h"
#include "platform/sdk/RecordingAdsSdk.h"

namespace icetag {
namespace {

TEST(SdkServices, HouseAdsAdvanceWithUnscaledFrameTimeAndReportToTheEngineTrace) {
    Engine engine;
    engine.trace().keepInMemory(true);
    engine.time().setTimeScale(0);  // paused game: ads still load
    AdsSdkService& ads = engine.service<AdsSdkService>();
    ASSERT_NE(ads.sdkAs<HouseAdsSdk>(), nullptr);
    bool loaded = false;
    AdEvents events;
    events.onLoaded = [&](const AdEventArgs&) { loaded = true; };
    BannerHandle banner = ads.sdk().CreateBanner("b", AdSize::Banner(), AdPosition::Top, events);
    ads.sdk().LoadBanner(banner, AdRequest{});
    // 61 frames of 1/60 s allow just over one second of unscaled time. The loop stops at the frame
    // that delivers the event, and an ad that takes longer fails the check below.
    for (int i = 0; i < 61 && !loaded; ++i) engine.runFrame(1.0 / 60.0);
    EXPECT_TRUE(loaded);
    EXPECT_TRUE(ads.sdkAs<HouseAdsSdk>()->bannerVisible());
    EXPECT_EQ(engine.trace().eventsOfKind("ad").size(), 2u);  // request, loaded
}

TEST(SdkServices, AProvidedDoubleIsWhatTheGameReaches) {
    Engine engine;
    // Provided before the first service call, which would otherwise create the service with its
    // default SDK.
    engine.provide(std::make_unique<AdsSdkService>(engine, std::make_unique<RecordingAdsSdk>()));
    engine.service<AdsSdkService>().sdk().Initialize(nullptr);
    auto* recording = engine.service<AdsSdkService>().sdkAs<RecordingAdsSdk>();
    ASSERT_NE(recording, nullptr);
    EXPECT_EQ(recording->calls(), std::vector<std::string>{"Initialize"});
}

TEST(SdkServices, AnalyticsCheckIsHandedOverAtTheStartOfAFrameAndEventsAreTraced) {
    Engine engine;
    engine.trace().keepInMemory(true);
    AnalyticsSdkService& analytics = engine.service<AnalyticsSdkService>();
    std::optional<DependencyStatus> status;
    analytics.sdk().CheckAndFixDependenciesAsync([&](DependencyStatus s) { status = s; });
    analytics.sdk().LogEvent("game_started");
    // The answer is not given inside the call; it waits for the next runFrame.
    EXPECT_FALSE(status);
    engine.runFrame(1.0 / 60.0);
    // Created on first use there is no data directory, so the check cannot succeed.
    EXPECT_EQ(status, DependencyStatus::UnavailableMissing);
    ASSERT_EQ(engine.trace().eventsOfKind("analytics").size(), 1u);
    EXPECT_EQ(engine.trace().eventsOfKind("analytics")[0]["name"], "game_started");
}

}  // namespace
}  // namespace icetag
