#pragma once

#include <functional>
#include <string>
#include <vector>

#include "content/AdSettings.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Singleton.h"
#include "platform/sdk/AdTypes.h"
#include "platform/sdk/AnalyticsSdk.h"

namespace icetag {

class DeviceService;

class AdsSdk;
class Canvas;

// The one wrapper around the advertising SDK, alive from its creation to the end of the run
// (it survives scene loads). On capable, online devices it starts the SDK, keeps a banner at
// the top of the screen and shows interstitials behind the `loadingAd` cover. It also starts
// the analytics SDK and switches collection on.
//
// Interstitials come only at breaks (a results screen left; a knock-out stage change when
// `timings.atStageBreaks`): the interval timer of the old timeline now only makes one due,
// and it waits for a break at which enough matches have finished. `timings.onTimer` brings
// the timeline back.
//
// The cover takes the presses from the frame after the one it went up in; while an interstitial
// is on screen game time stands still, so a match behind it neither runs on nor reacts. The
// back key closes the interstitial, and never reaches the game while an ad is up.
class AdsManager : public Component {
  public:
    // Start-up needs more than this; every request and show needs at least kAdMemoryMb.
    static constexpr int kStartupMemoryMb = 1024;
    static constexpr int kAdMemoryMb = 1100;

    static AdsManager* instance() { return Singleton<AdsManager>::Get(); }

    // Set in the scene from the ad settings.
    bool testAds = false;
    std::string levelStart;
    std::string bannerId;
    std::string testBannerId;
    std::string testInterstitialId;
    InterstitialTimings timings;
    Ref<Canvas> loadingAd;
    // Where a tap on a house ad leads (the shop), set by each main scene: true once it could
    // go there. Until then the tap is kept, so one made during a match opens the shop at home.
    std::function<bool()> openHouseAdDestination;

    AnalyticsApp app;
    InterstitialHandle interstitial;
    BannerHandle bannerView;
    bool initialized = false;
    bool showingBanner = false;

    const OperationTable& operations() const override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

    // Whether requests and shows may go ahead now.
    bool adGateOpen() const;
    // Whether a device like this one (its memory, its network) shows ads at all, whatever the
    // SDK's state: an offline device never gets a banner, so its screens need no strip for one.
    static bool DeviceTakesAds(const DeviceService& device);
    // Whether a device in this state starts the SDK.
    bool startupTestPasses() const;

    // What the match tells the ad service: a results screen has come up, a results screen is
    // being left, the knock-out run moves on to its next stage.
    void MatchFinished();
    void ResultsLeft();
    void StageBreak();
    // The back key went down: true when an ad is up and takes it (an interstitial on screen
    // closes; one still behind its cover is not shown).
    bool TakeBackKey();
    // The cover or an interstitial is on screen.
    bool adUp() const;

    void ShowBanner();
    void HideBanner();
    void RequestBanner();
    void RequestInterstitial();
    void InvokeRequestInterstitial();
    void InvokeShowInterstitial();
    void ShowInterstital();
    void ShowAd();
    void DisableCanvas();
    void DestroyBanner();
    void DestroyInterstitial();

    void HandleOnAdOpening(const AdEventArgs& args);
    void HandleOnInterstitialAdClosed(const AdEventArgs& args);

  private:
    Routine Initialization();
    AdsSdk& sdk() const;
    void log(const std::string& line) const;
    // The banner's and interstitial's events, bound to this component while it lives.
    AdEvents bannerEvents();
    AdEvents interstitialEvents();
    // Shows the interstitial if a break may have one; asks for a new one if the last failed.
    void atBreak();
    bool interstitialReady() const;
    void raiseCover();
    void lowerCover();
    void deafenCanvases();
    void holdGameTime();
    void releaseGameTime();
    void goToHouseAdDestination();

    // Canvases this component made deaf while the cover is up.
    std::vector<Ref<Canvas>> deafened_;
    bool coverUp_ = false;
    bool holdingTime_ = false;
    float timeScaleBeforeAd_ = 1;
    bool interstitialDue_ = false;
    bool interstitialLoading_ = false;
    int matchesSinceInterstitial_ = 0;
    bool backedOut_ = false;
    bool cardTapped_ = false;
    bool destinationWanted_ = false;
};

}  // namespace icetag
