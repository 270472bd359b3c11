#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Singleton.h"
#include "platform/sdk/AdTypes.h"
#include "platform/sdk/AnalyticsSdk.h"

namespace icetag {

class AdsSdk;
class Canvas;

// The one wrapper around the advertising SDK, alive from its creation to the end of the run
// (it survives scene loads). On capable, online devices it starts the SDK, keeps a banner at
// the top of the screen and shows an interstitial on its own timer: the first about 10 s in,
// then one 44 s after each closed one, each behind the `loadingAd` cover. It also starts the
// analytics SDK and switches collection on.
//
// While the cover is up no canvas takes taps, and while an interstitial is on screen game
// time stands still, so a match behind it neither runs on nor reacts.
class AdsManager : public Component {
  public:
    // Start-up needs more than this; every request and show needs at least kAdMemoryMb.
    static constexpr int kStartupMemoryMb = 1024;
    static constexpr int kAdMemoryMb = 1100;
    static constexpr double kFirstShowDelay = 7;
    static constexpr double kRequestAfterClose = 37;
    static constexpr double kShowAfterClose = 44;
    static constexpr double kCoverBeforeShow = 1;
    static constexpr double kCoverAfterShow = 1;

    static AdsManager* instance() { return Singleton<AdsManager>::Get(); }

    // Set in the scene from the ad settings.
    bool testAds = false;
    std::string levelStart;
    std::string bannerId;
    std::string testBannerId;
    std::string testInterstitialId;
    Ref<Canvas> loadingAd;

    AnalyticsApp app;
    InterstitialHandle interstitial;
    BannerHandle bannerView;
    bool initialized = false;
    bool showingBanner = false;

    const OperationTable& operations() const override;
    void Awake() override;
    void Start() override;

    // Whether requests and shows may go ahead now.
    bool adGateOpen() const;
    // Whether a device in this state starts the SDK.
    bool startupTestPasses() const;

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
    void raiseCover();
    void lowerCover();
    void holdGameTime();
    void releaseGameTime();

    // Canvases this component made deaf while the cover is up.
    std::vector<Ref<Canvas>> deafened_;
    bool holdingTime_ = false;
    float timeScaleBeforeAd_ = 1;
};

}  // namespace icetag
