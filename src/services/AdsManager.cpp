#include "services/AdsManager.h"

#include <utility>

#include "platform/core/Engine.h"
#include "platform/device/DeviceService.h"
#include "platform/sdk/AdsSdkService.h"
#include "platform/sdk/AnalyticsSdkService.h"
#include "platform/trace/Trace.h"
#include "platform/ui/Canvas.h"

namespace icetag {

namespace {

// An event handler that runs only while its component lives: the SDK may hold an ad, and so
// its handlers, longer than the component.
AdEventHandler whileAlive(Ref<AdsManager> self, void (AdsManager::*handler)(const AdEventArgs&)) {
    return [self, handler](const AdEventArgs& args) {
        if (AdsManager* ads = self.get()) (ads->*handler)(args);
    };
}

AdEventHandler logging(Ref<AdsManager> self, std::string text) {
    return [self, text = std::move(text)](const AdEventArgs& args) {
        if (AdsManager* ads = self.get()) ads->engine().debugLog().Log(text + args.toString());
    };
}

}  // namespace

const OperationTable& AdsManager::operations() const {
    static const OperationTable table = [] {
        // The strings passed to Invoke in this class are these names, so a rename has to change
        // both places. The table is built once, on the first call.
        OperationTable t;
        t.add("InvokeRequestInterstitial", &AdsManager::InvokeRequestInterstitial)
            .add("InvokeShowInterstitial", &AdsManager::InvokeShowInterstitial)
            .add("ShowAd", &AdsManager::ShowAd)
            .add("DisableCanvas", &AdsManager::DisableCanvas);
        return t;
    }();
    return table;
}

void AdsManager::Awake() {
    if (!Singleton<AdsManager>::TryRegister(*this)) return;
    gameObject().root().setKeepAcrossScenes(true);
    if (loadingAd) loadingAd->gameObject().root().setKeepAcrossScenes(true);

    // The SDK hands the check's result over on the frame thread (see DependencyCheckWorker);
    // the continuation only stores the app and switches collection on.
    AnalyticsSdk& analytics = engine().service<AnalyticsSdkService>().sdk();
    Ref<AdsManager> self(*this);
    DebugLog& debugLog = engine().debugLog();
    // The SDK and the log are captured by reference, the component by Ref: if the component is
    // gone by then, the app is not stored but collection is still switched on.
    analytics.CheckAndFixDependenciesAsync([self, &analytics, &debugLog](DependencyStatus status) {
        if (status == DependencyStatus::Available) {
            if (AdsManager* ads = self.get()) ads->app = analytics.DefaultApp();
            analytics.SetAnalyticsCollectionEnabled(true);
        } else {
            debugLog.LogError("Could not resolve all analytics dependencies: " +
                              std::string(toString(status)));
        }
    });
}

void AdsManager::Start() {
    // Tested once, here: a device that is offline at this moment gets no later try from this
    // class.
    if (startupTestPasses()) StartRoutine(Initialization());
}

bool AdsManager::startupTestPasses() const {
    const DeviceService& device = engine().service<DeviceService>();
    // Strictly more than 1024 here, but at least 1100 in adGateOpen: a device with 1050 starts the
    // SDK, yet its requests and shows return at the gate.
    return !initialized && device.SystemMemorySize() > kStartupMemoryMb &&
           device.InternetReachability() != NetworkReachability::NotReachable;
}

bool AdsManager::adGateOpen() const {
    return initialized && DeviceTakesAds(engine().service<DeviceService>());
}

bool AdsManager::DeviceTakesAds(const DeviceService& device) {
    return device.SystemMemorySize() >= kAdMemoryMb &&
           device.InternetReachability() != NetworkReachability::NotReachable;
}

AdsSdk& AdsManager::sdk() const { return engine().service<AdsSdkService>().sdk(); }

void AdsManager::log(const std::string& line) const { engine().debugLog().Log(line); }

Routine AdsManager::Initialization() {
    co_await WaitSeconds{1};
    // Nothing waits for the SDK's own completion.
    sdk().Initialize([](const AdsInitializationStatus&) {});
    initialized = true;
    co_await WaitSeconds{1};
    RequestBanner();
    ShowBanner();
    co_await WaitSeconds{1};
    RequestInterstitial();
    Invoke("InvokeShowInterstitial", timings.firstShowDelay);
}

AdEvents AdsManager::bannerEvents() {
    const Ref<AdsManager> self(*this);
    AdEvents events;
    events.onLoaded = logging(self, "Banner Ad loaded ");
    events.onFailedToLoad = logging(self, "Banner Ad failed to load ");
    events.onOpening = whileAlive(self, &AdsManager::HandleOnAdOpening);
    events.onClosed = logging(self, "Banner Ad closed ");
    events.onClicked = [self](const AdEventArgs&) {
        if (AdsManager* ads = self.get()) ads->goToHouseAdDestination();
    };
    return events;
}

AdEvents AdsManager::interstitialEvents() {
    const Ref<AdsManager> self(*this);
    AdEvents events;
    events.onLoaded = [self](const AdEventArgs& args) {
        if (AdsManager* ads = self.get()) {
            ads->interstitialLoading_ = false;
            ads->log("Ad loaded " + args.toString());
        }
    };
    events.onFailedToLoad = [self](const AdEventArgs& args) {
        if (AdsManager* ads = self.get()) {
            ads->interstitialLoading_ = false;
            ads->log("Could not load ad due to " + args.toString());
        }
    };
    events.onOpening = logging(self, "Ad opened ");
    events.onClosed = whileAlive(self, &AdsManager::HandleOnInterstitialAdClosed);
    // Followed where it leads once it has closed.
    events.onClicked = [self](const AdEventArgs&) {
        if (AdsManager* ads = self.get()) ads->cardTapped_ = true;
    };
    return events;
}

void AdsManager::RequestBanner() {
    if (!adGateOpen()) return;
    const std::string& unit = testAds ? testBannerId : bannerId;
    if (bannerView) {
        sdk().DestroyBanner(bannerView);
        bannerView = {};
    }
    bannerView = sdk().CreateBanner(unit, AdSize::Banner(), AdPosition::Top, bannerEvents());
    log("Requesting banner");
    sdk().LoadBanner(bannerView, AdRequest{});
}

void AdsManager::ShowBanner() {
    if (!adGateOpen() || showingBanner) return;
    if (bannerView) sdk().ShowBanner(bannerView);
    showingBanner = true;
}

void AdsManager::HideBanner() {
    if (!adGateOpen()) return;
    if (bannerView) sdk().HideBanner(bannerView);
    showingBanner = false;
}

void AdsManager::RequestInterstitial() {
    if (!adGateOpen()) return;
    const std::string& unit = testAds ? testInterstitialId : levelStart;
    if (interstitial) {
        sdk().DestroyInterstitial(interstitial);
        interstitial = {};
    }
    interstitial = sdk().CreateInterstitial(unit, interstitialEvents());
    interstitialLoading_ = true;
    sdk().LoadInterstitial(interstitial, AdRequest{});
}

void AdsManager::InvokeRequestInterstitial() { RequestInterstitial(); }

// On the timeline the show starts now; otherwise the interstitial is due and waits for a break.
void AdsManager::InvokeShowInterstitial() {
    if (timings.onTimer)
        ShowInterstital();
    else
        interstitialDue_ = true;
}

void AdsManager::MatchFinished() { ++matchesSinceInterstitial_; }

void AdsManager::ResultsLeft() { atBreak(); }

void AdsManager::StageBreak() {
    if (timings.atStageBreaks) atBreak();
}

bool AdsManager::interstitialReady() const {
    return interstitial && sdk().IsInterstitialLoaded(interstitial);
}

void AdsManager::atBreak() {
    if (timings.onTimer || !adGateOpen() || adUp()) return;
    // One that failed to load (or was never asked for, the gate shut at its time) is asked
    // for again; it can show at a later break.
    if (!interstitialReady()) {
        if (!interstitialLoading_ && !IsInvoking("InvokeRequestInterstitial"))
            RequestInterstitial();
        return;
    }
    if (!interstitialDue_ || matchesSinceInterstitial_ < timings.matchesBetween) return;
    ShowInterstital();
}

void AdsManager::ShowInterstital() {
    if (!adGateOpen()) return;
    log("Interstitial called");
    raiseCover();
    Invoke("ShowAd", timings.coverBeforeShow);
}

void AdsManager::ShowAd() {
    if (!adGateOpen() || backedOut_) {
        lowerCover();
        return;
    }
    if (interstitialReady()) {
        log("Showing interstitial");
        sdk().ShowInterstitial(interstitial);
        interstitialDue_ = false;
        matchesSinceInterstitial_ = 0;
        holdGameTime();
    }
    Invoke("DisableCanvas", timings.coverAfterShow);
}

void AdsManager::DisableCanvas() { lowerCover(); }

void AdsManager::DestroyBanner() {
    // Tests initialized rather than the full gate, so a banner can be destroyed offline too.
    // Clearing the handle makes a second call do nothing.
    if (!initialized || !bannerView) return;
    log("Banner destroyed");
    sdk().DestroyBanner(bannerView);
    bannerView = {};
}

void AdsManager::DestroyInterstitial() {
    if (!initialized || !interstitial) return;
    log("Interstitial destroyed");
    sdk().DestroyInterstitial(interstitial);
    interstitial = {};
}

void AdsManager::HandleOnAdOpening(const AdEventArgs& args) {
    log("Banner Ad opened " + args.toString());
}

void AdsManager::HandleOnInterstitialAdClosed(const AdEventArgs& args) {
    log("Ad closed " + args.toString());
    releaseGameTime();
    Invoke("InvokeRequestInterstitial", timings.requestAfterClose);
    Invoke("InvokeShowInterstitial", timings.showAfterClose);
    if (std::exchange(cardTapped_, false)) goToHouseAdDestination();
}

bool AdsManager::adUp() const { return coverUp_ || holdingTime_; }

bool AdsManager::TakeBackKey() {
    if (!adUp()) return false;
    // Escape and the phone's back key may both ask in one frame; the ad closes once.
    if (holdingTime_) {
        sdk().TakeBackKey();
    } else {
        backedOut_ = true;
    }
    return true;
}

void AdsManager::goToHouseAdDestination() {
    destinationWanted_ = true;
    Update();
}

void AdsManager::Update() {
    if (!destinationWanted_ || adUp() || !openHouseAdDestination) return;
    if (openHouseAdDestination()) destinationWanted_ = false;
}

void AdsManager::LateUpdate() {
    // After the frame's presses, so that one made in the frame it went up in still lands;
    // every frame, so that the canvases of a scene loaded under it are deaf too.
    if (!coverUp_) return;
    if (loadingAd) loadingAd->raycasterEnabled = true;
    deafenCanvases();
}

void AdsManager::raiseCover() {
    if (coverUp_) return;
    coverUp_ = true;
    backedOut_ = false;
    engine().trace().ad("cover_up");
    if (loadingAd) {
        loadingAd->setEnabled(true);
        loadingAd->raycasterEnabled = false;
    }
}

void AdsManager::deafenCanvases() {
    // A tap on the cover must not reach a button under it.
    for (Canvas* canvas : engine().FindObjectsOfType<Canvas>()) {
        if (canvas == loadingAd.get() || !canvas->raycasterEnabled) continue;
        canvas->raycasterEnabled = false;
        deafened_.emplace_back(*canvas);
    }
}

void AdsManager::lowerCover() {
    if (coverUp_) engine().trace().ad("cover_down");
    coverUp_ = false;
    if (loadingAd) loadingAd->setEnabled(false);
    for (const Ref<Canvas>& canvas : deafened_)
        if (canvas) canvas->raycasterEnabled = true;
    deafened_.clear();
}

void AdsManager::holdGameTime() {
    // Holding twice would save the 0 set by the first hold, and releasing would then leave the
    // game stopped.
    if (holdingTime_) return;
    holdingTime_ = true;
    timeScaleBeforeAd_ = engine().time().timeScale();
    engine().time().setTimeScale(0);
}

void AdsManager::releaseGameTime() {
    // Without a hold there is no saved scale to restore, and writing one would override the game's
    // current speed.
    if (!holdingTime_) return;
    holdingTime_ = false;
    engine().time().setTimeScale(timeScaleBeforeAd_);
}

}  // namespace icetag
