#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/device/DeviceService.h"
#include "platform/sdk/AdsSdkService.h"
#include "platform/sdk/AnalyticsSdkService.h"
#include "platform/sdk/RecordingAdsSdk.h"
#include "platform/sdk/RecordingAnalyticsSdk.h"
#include "platform/ui/Canvas.h"
#include "services/AdsManager.h"
#include "support/FrameRun.h"

namespace icetag {
namespace {

using testing::kFrame;

// The ad service on the SDK doubles, on a device of the given memory that starts online.
// Every SDK call is kept with the game time of the frame that made it.
class AdsRun {
  public:
    // Must come before any run, since it sets the pointers the other members use. The device and
    // both SDK services are provided before the manager exists, so it meets the doubles from its
    // first call.
    void open(int memoryMb, bool offline = false) {
        DeviceOverrides device;
        device.memoryMb = memoryMb;
        device.offline = offline;
        device.online = !offline;
        engine.provide(std::make_unique<DeviceService>(engine, device));
        // This points at the recorder's own list, not a copy, so calls made later show up in it
        // without being fetched again.
        ads_ = &engine
                    .provide(std::make_unique<AdsSdkService>(engine,
                                                             std::make_unique<RecordingAdsSdk>()))
                    .sdkAs<RecordingAdsSdk>()
                    ->calls();
        analytics = engine
                        .provide(std::make_unique<AnalyticsSdkService>(
                            engine, std::make_unique<RecordingAnalyticsSdk>()))
                        .sdkAs<RecordingAnalyticsSdk>();
        // Built as a scene is: the fields are set before the creation calls.
        Engine::BuildScope scope(engine);
        menuCanvas = &engine.CreateObject("menu").addComponent<Canvas>();
        cover = &engine.CreateObject("loadingAd").addComponent<Canvas>();
        cover->setEnabled(false);
        manager = &engine.CreateObject("AdsManager").addComponent<AdsManager>();
        manager->bannerId = "banner-unit";
        manager->levelStart = "interstitial-unit";
        manager->testBannerId = "test-banner";
        manager->testInterstitialId = "test-interstitial";
        manager->loadingAd = cover;
    }

    // 20 s in, the first interstitial loaded and two matches finished: the next break shows it.
    void twoMatchesIn() {
        runTo(3.5);
        sdk().fireLoaded(sdk().lastInterstitial());
        runTo(20);
        manager->MatchFinished();
        manager->MatchFinished();
    }

    RecordingAdsSdk& sdk() { return *engine.service<AdsSdkService>().sdkAs<RecordingAdsSdk>(); }
    Device& device() { return engine.service<DeviceService>().device(); }
    double now() const { return engine.time().time(); }

    // Runs frames until game time reaches `seconds` or stands still, stamping each new SDK
    // call.
    void runTo(double seconds) {
        // The half frame absorbs rounding in the summed time: with frames of 0.02 s, a target of
        // 0.5 stops once time reaches 0.49 instead of risking an extra frame. The time scale test
        // ends the loop when an ad stops the clock, as the target would then never be reached.
        while (now() + kFrame / 2 < seconds && engine.time().timeScale() > 0) {
            engine.runFrame(kFrame);
            // Picks up where the last frame left off. Calls made between frames get the time of
            // the next frame run.
            for (; seen_ < ads_->size(); ++seen_) timed.emplace_back(now(), (*ads_)[seen_]);
        }
    }
    void runFor(double seconds) { runTo(now() + seconds); }

    // The game time of the n-th call (from 0) that starts with `prefix`.
    std::optional<double> when(const std::string& prefix, int n = 0) const {
        // The counter drops only on entries that match the prefix, because the && stops early on
        // the others. With n = 1 the first match lowers it to 0 and the second match is returned.
        for (const auto& [t, call] : timed)
            if (call.rfind(prefix, 0) == 0 && n-- == 0) return t;
        return std::nullopt;
    }
    // The prefix must sit at the start of the call, so "CreateBanner" counts banners of any unit,
    // while "ShowBanner(1)" counts those of the first handle alone.
    int count(const std::string& prefix) const {
        int n = 0;
        for (const auto& entry : timed) n += entry.second.rfind(prefix, 0) == 0;
        return n;
    }

    Engine engine{1};
    AdsManager* manager = nullptr;
    Canvas* menuCanvas = nullptr;
    Canvas* cover = nullptr;
    RecordingAnalyticsSdk* analytics = nullptr;
    std::vector<std::pair<double, std::string>> timed;

  private:
    const std::vector<std::string>* ads_ = nullptr;
    // Index of the first recorded call that has no stamp yet.
    size_t seen_ = 0;
};

class AdsManagerTest : public ::testing::Test, protected AdsRun {};

// A missing call ends the test at once, which keeps the empty optional from being read. A call may
// be up to one and a half frames away from the expected second.
#define EXPECT_AT(prefix, n, seconds)                         \
    do {                                                      \
        const auto at = when(prefix, n);                      \
        ASSERT_TRUE(at.has_value()) << prefix << " #" << (n); \
        EXPECT_NEAR(*at, seconds, 1.5 * kFrame) << prefix;    \
    } while (0)

TEST_F(AdsManagerTest, StartUpShowsTheBannerAndAsksForAnInterstitialButShowsNone) {
    open(2048);
    runTo(0.5);
    EXPECT_TRUE(timed.empty());
    runTo(3.5);
    EXPECT_AT("Initialize", 0, 1);
    EXPECT_AT("CreateBanner(banner-unit,320x50,top)", 0, 2);
    EXPECT_AT("LoadBanner(1)", 0, 2);
    EXPECT_AT("ShowBanner(1)", 0, 2);
    EXPECT_AT("CreateInterstitial(interstitial-unit)", 0, 3);
    EXPECT_AT("LoadInterstitial(1)", 0, 3);
    EXPECT_TRUE(manager->initialized && manager->showingBanner);
    sdk().fireLoaded(sdk().lastInterstitial());
    // Where the old timeline showed one at 11 s, nothing comes without a break.
    runTo(120);
    EXPECT_FALSE(cover->enabled());
    EXPECT_EQ(count("ShowInterstitial"), 0);
    EXPECT_TRUE(menuCanvas->raycasterEnabled);
}

// Breaks with and without an interstitial: it needs the interval since start-up (or the
// last close) and two finished matches since the last one.
TEST_F(AdsManagerTest, AnInterstitialComesOnlyAtABreakWithTwoMatchesAndTheIntervalBehindIt) {
    open(2048);
    runTo(3.5);
    sdk().fireLoaded(sdk().lastInterstitial());
    runTo(5);
    manager->MatchFinished();
    manager->MatchFinished();
    manager->ResultsLeft();
    runFor(2);
    EXPECT_EQ(count("ShowInterstitial"), 0) << "before the interval of start-up has run out";

    runTo(30);
    manager->StageBreak();
    runFor(2);
    EXPECT_EQ(count("ShowInterstitial"), 0) << "a stage change is no break by default";

    // The break: the cover goes up at once, the ad 1 s later, and game time stands still.
    manager->ResultsLeft();
    EXPECT_TRUE(cover->enabled());
    const double breakAt = now();
    engine.time().setTimeScale(0.5f);  // a slow-motion moment under the cover
    runFor(1.1);
    EXPECT_AT("ShowInterstitial(1)", 0, breakAt + 1);
    EXPECT_EQ(engine.time().timeScale(), 0);
    const double shownAt = now();
    testing::RunFrames(engine, 300);
    EXPECT_DOUBLE_EQ(now(), shownAt);

    // Closed: time runs on as before, the cover comes down a second later, the next is
    // requested 37 s after the close.
    sdk().fireClosed(InterstitialHandle{1});
    EXPECT_EQ(engine.time().timeScale(), 0.5f);
    engine.time().setTimeScale(1);
    const double closedAt = now();
    runFor(0.9);
    EXPECT_TRUE(cover->enabled());
    runFor(0.2);
    EXPECT_FALSE(cover->enabled());
    EXPECT_TRUE(menuCanvas->raycasterEnabled);
    runTo(closedAt + 38);
    EXPECT_AT("CreateInterstitial(interstitial-unit)", 1, closedAt + 37);
    sdk().fireLoaded(InterstitialHandle{2});

    // Past 44 s, one finished match is not enough; a second one is.
    runTo(closedAt + 60);
    manager->MatchFinished();
    manager->ResultsLeft();
    runFor(2);
    EXPECT_EQ(count("ShowInterstitial"), 1);
    manager->MatchFinished();
    manager->ResultsLeft();
    runFor(1.1);
    EXPECT_EQ(count("ShowInterstitial(2)"), 1);
    EXPECT_EQ(count("CreateBanner"), 1);
}

TEST_F(AdsManagerTest, AStageChangeIsABreakWhenTheSettingsSaySo) {
    open(2048);
    manager->timings.atStageBreaks = true;
    twoMatchesIn();
    manager->StageBreak();
    runFor(1.1);
    EXPECT_EQ(count("ShowInterstitial(1)"), 1);
}

// The old timeline, kept as a setting: shown when its time comes, wherever the player is.
TEST_F(AdsManagerTest, TheTimelineSettingShowsOnTheTimerAndIgnoresBreaks) {
    open(2048);
    manager->timings.onTimer = true;
    runTo(3.5);
    sdk().fireLoaded(sdk().lastInterstitial());
    runTo(10.5);
    EXPECT_TRUE(cover->enabled());
    EXPECT_FALSE(menuCanvas->raycasterEnabled);
    runTo(11.5);
    EXPECT_AT("ShowInterstitial(1)", 0, 11);
    sdk().fireClosed(InterstitialHandle{1});
    const double closedAt = now();
    runTo(closedAt + 40);
    sdk().fireLoaded(InterstitialHandle{2});
    runTo(closedAt + 46);
    EXPECT_AT("ShowInterstitial(2)", 0, closedAt + 45);
}

TEST_F(AdsManagerTest, OneThatFailedToLoadIsAskedForAgainAtTheNextBreak) {
    open(2048);
    runTo(3.5);
    sdk().fireFailedToLoad(sdk().lastInterstitial(), "No fill");
    runTo(20);
    manager->MatchFinished();
    manager->MatchFinished();
    manager->ResultsLeft();
    runFor(kFrame);
    EXPECT_EQ(count("CreateInterstitial"), 2) << "asked for again";
    EXPECT_FALSE(cover->enabled()) << "no cover for an ad not there yet";
    // Still loading at the next break: no cover, no second request.
    manager->ResultsLeft();
    EXPECT_EQ(count("CreateInterstitial"), 2);
    EXPECT_FALSE(cover->enabled());
    sdk().fireLoaded(InterstitialHandle{2});
    manager->ResultsLeft();
    runFor(1.1);
    EXPECT_EQ(count("ShowInterstitial(2)"), 1);
}

// The back key while an ad is up: on the cover the ad is not shown, on the ad the SDK is told
// (it closes the ad). Either way the key is the ad's.
TEST_F(AdsManagerTest, TheBackKeyIsTheAdsWhileOneIsUp) {
    open(2048);
    EXPECT_FALSE(manager->TakeBackKey()) << "no ad up: the game's";
    twoMatchesIn();
    manager->ResultsLeft();
    EXPECT_TRUE(manager->TakeBackKey());
    runFor(1.1);
    EXPECT_EQ(count("ShowInterstitial"), 0);
    EXPECT_FALSE(cover->enabled());
    EXPECT_EQ(engine.time().timeScale(), 1);

    manager->ResultsLeft();
    runFor(1.1);
    ASSERT_EQ(count("ShowInterstitial(1)"), 1) << "still due at the next break";
    EXPECT_TRUE(manager->TakeBackKey());
    EXPECT_EQ(sdk().callsStartingWith("TakeBackKey").size(), 1u);
}

// A tap on the banner, or on the interstitial's card, leads to the house ad's destination;
// after the interstitial has closed, and only once the destination can be reached.
TEST_F(AdsManagerTest, ATappedHouseAdLeadsToItsDestinationWhenItCanBeReached) {
    open(2048);
    int opened = 0;
    bool reachable = false;
    manager->openHouseAdDestination = [&] {
        opened += reachable;
        return reachable;
    };
    twoMatchesIn();
    sdk().fireLoaded(sdk().lastBanner());
    sdk().fireClicked(sdk().lastBanner());
    runFor(1);
    EXPECT_EQ(opened, 0) << "kept while it cannot be reached";
    reachable = true;
    runFor(kFrame);
    EXPECT_EQ(opened, 1);
    runFor(1);
    EXPECT_EQ(opened, 1) << "once";

    manager->ResultsLeft();
    runFor(1.1);
    sdk().fireClicked(InterstitialHandle{1});
    runFor(kFrame);
    EXPECT_EQ(opened, 1) << "not over the ad";
    sdk().fireClosed(InterstitialHandle{1});
    runFor(0.5);
    EXPECT_EQ(opened, 1) << "nor under the cover";
    runFor(0.6);
    EXPECT_EQ(opened, 2);
}

TEST_F(AdsManagerTest, TheTestSwitchSelectsTheTestUnits) {
    open(2048);
    // Set after the manager is built but before any frame runs, so it is in place when the units
    // are requested at 2 and 3 s.
    manager->testAds = true;
    runTo(3.5);
    EXPECT_EQ(count("CreateBanner(test-banner,"), 1);
    EXPECT_EQ(count("CreateInterstitial(test-interstitial)"), 1);
}

// Devices that do not pass the tests, run far past the first interstitial.
TEST_F(AdsManagerTest, NoAdIsRequestedOnADeviceThatFailsTheGate) {
    struct Case {
        const char* name;
        int memoryMb;
        bool offline;
        bool initializes;
    };
    for (const Case c : {Case{"1024 MB", 1024, false, false}, Case{"1050 MB", 1050, false, true},
                         Case{"1099 MB", 1099, false, true}, Case{"offline", 4096, true, false}}) {
        SCOPED_TRACE(c.name);
        AdsRun run;
        run.open(c.memoryMb, c.offline);
        run.runTo(5);
        // Coming online later starts nothing, and the menu's ask does nothing.
        run.device().setOffline(false);
        run.manager->ShowBanner();
        run.runTo(30);
        run.manager->MatchFinished();
        run.manager->MatchFinished();
        run.manager->ResultsLeft();
        run.runTo(60);
        EXPECT_EQ(run.count("Initialize"), c.initializes ? 1 : 0);
        EXPECT_EQ(run.manager->initialized, c.initializes);
        for (const char* call : {"CreateBanner", "ShowBanner", "CreateInterstitial",
                                 "IsInterstitialLoaded", "ShowInterstitial"})
            EXPECT_EQ(run.count(call), 0) << call;
        EXPECT_FALSE(run.manager->showingBanner);
        EXPECT_FALSE(run.cover->enabled());
        EXPECT_TRUE(run.menuCanvas->raycasterEnabled);
    }
}

// The frame the cover goes up in keeps its presses; from the next one no canvas under it
// listens, a canvas of a scene built under it neither, and all listen again once it is down.
TEST_F(AdsManagerTest, TheCoverTakesPressesFromTheFrameAfterItWentUp) {
    open(2048);
    twoMatchesIn();
    manager->ResultsLeft();
    ASSERT_TRUE(cover->enabled());
    EXPECT_TRUE(menuCanvas->raycasterEnabled);
    EXPECT_FALSE(cover->raycasterEnabled);
    runFor(kFrame);
    EXPECT_FALSE(menuCanvas->raycasterEnabled);
    EXPECT_TRUE(cover->raycasterEnabled);
    Canvas* later = &engine.CreateObject("next screen").addComponent<Canvas>();
    runFor(kFrame);
    EXPECT_FALSE(later->raycasterEnabled);
    runFor(1);
    sdk().fireClosed(InterstitialHandle{1});
    runFor(1.1);
    EXPECT_FALSE(cover->enabled());
    EXPECT_TRUE(menuCanvas->raycasterEnabled);
    EXPECT_TRUE(later->raycasterEnabled);
}

TEST_F(AdsManagerTest, GoingOfflineWithTheCoverUpBringsItDownAtTheShow) {
    open(2048);
    twoMatchesIn();
    manager->ResultsLeft();
    ASSERT_TRUE(cover->enabled());
    device().setOffline(true);
    runFor(1.05);
    EXPECT_FALSE(cover->enabled());
    EXPECT_TRUE(menuCanvas->raycasterEnabled);
    EXPECT_EQ(count("ShowInterstitial"), 0);
    EXPECT_EQ(engine.time().timeScale(), 1);
}

TEST_F(AdsManagerTest, BannerCallsShowOnceReplaceAndHide) {
    open(2048);
    runTo(2.5);
    ASSERT_EQ(count("ShowBanner(1)"), 1);
    // The menu asking again, twice, shows nothing more.
    manager->ShowBanner();
    manager->ShowBanner();
    runFor(kFrame);
    EXPECT_EQ(count("ShowBanner"), 1);
    manager->HideBanner();
    manager->ShowBanner();
    runFor(kFrame);
    EXPECT_EQ(count("HideBanner(1)"), 1);
    EXPECT_EQ(count("ShowBanner(1)"), 2);

    // A new request destroys the old banner before it creates the next.
    manager->RequestBanner();
    runFor(kFrame);
    ASSERT_TRUE(when("DestroyBanner(1)") && when("CreateBanner", 1));
    const std::vector<std::string>& calls = sdk().calls();
    const auto destroyed = std::find(calls.begin(), calls.end(), "DestroyBanner(1)");
    const auto created = std::find_if(destroyed, calls.end(), [](const std::string& call) {
        return call.rfind("CreateBanner", 0) == 0;
    });
    EXPECT_NE(created, calls.end()) << "created after the old one went";
    EXPECT_FALSE(sdk().exists(BannerHandle{1}));
    EXPECT_EQ(manager->bannerView, (BannerHandle{2}));
    EXPECT_EQ(count("LoadBanner(2)"), 1);
    // The diagnostic line of the request, spelled as it reads.
    const auto& lines = engine.debugLog().lines();
    EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                           [](const DebugLog::Line& l) { return l.text == "Requesting banner"; }),
              lines.end());
}

TEST_F(AdsManagerTest, CreationStartsAnalyticsAndSwitchesCollectionOnWhenTheCheckSucceeds) {
    open(2048);
    runFor(kFrame);
    // The check stays pending until the test completes it, which gives a moment to see that
    // collection is still off.
    ASSERT_TRUE(analytics->checkPending());
    EXPECT_FALSE(analytics->collectionEnabled());
    analytics->completeDependencyCheck(DependencyStatus::Available, AnalyticsApp("app"));
    EXPECT_TRUE(analytics->collectionEnabled());
    EXPECT_EQ(manager->app, AnalyticsApp("app"));
    // The first manager is the shared instance, and both it and its cover outlive a scene change.
    EXPECT_EQ(AdsManager::instance(), manager);
    EXPECT_TRUE(manager->gameObject().keepAcrossScenes());
    EXPECT_TRUE(cover->gameObject().keepAcrossScenes());

    // A second one neither registers nor starts analytics again.
    analytics->clearCalls();
    auto& second = engine.CreateObject("AdsManager2").addComponent<AdsManager>();
    runFor(kFrame);
    EXPECT_EQ(AdsManager::instance(), manager);
    // The second manager is not kept across scenes and leaves the shared instance pointing at the
    // first.
    EXPECT_FALSE(second.gameObject().keepAcrossScenes());
    EXPECT_TRUE(analytics->calls().empty());
}

TEST_F(AdsManagerTest, AFailedCheckLeavesCollectionAloneAndLogsAnError) {
    open(2048);
    runFor(kFrame);
    // The check ends with a failure status and no app, so the manager's app stays empty.
    analytics->completeDependencyCheck(DependencyStatus::UnavailableMissing);
    EXPECT_FALSE(analytics->collectionEnabled());
    EXPECT_FALSE(manager->app);
    const auto& lines = engine.debugLog().lines();
    ASSERT_FALSE(lines.empty());
    // The error has to be the newest log line and must name the status that caused it.
    EXPECT_EQ(lines.back().level, DebugLog::Level::Error);
    EXPECT_NE(lines.back().text.find("UnavailableMissing"), std::string::npos);
}

}  // namespace
}  // namespace icetag
