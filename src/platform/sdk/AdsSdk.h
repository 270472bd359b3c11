#pragma once

#include <functional>
#include <string_view>

#include "platform/math/Vec3.h"
#include "platform/sdk/AdTypes.h"

namespace icetag {

// The advertising SDK as the game sees it: initialisation, banner views, interstitials and
// their events. Implementations: HouseAdsSdk (ads the game draws itself) and RecordingAdsSdk
// (tests).
class AdsSdk {
  public:
    virtual ~AdsSdk() = default;

    virtual void Initialize(std::function<void(const AdsInitializationStatus&)> onComplete) = 0;

    virtual BannerHandle CreateBanner(std::string_view adUnitId, AdSize size, AdPosition position,
                                      AdEvents events) = 0;
    virtual void LoadBanner(BannerHandle banner, const AdRequest& request) = 0;
    virtual void ShowBanner(BannerHandle banner) = 0;
    virtual void HideBanner(BannerHandle banner) = 0;
    virtual void DestroyBanner(BannerHandle banner) = 0;

    virtual InterstitialHandle CreateInterstitial(std::string_view adUnitId, AdEvents events) = 0;
    virtual void LoadInterstitial(InterstitialHandle ad, const AdRequest& request) = 0;
    virtual bool IsInterstitialLoaded(InterstitialHandle ad) const = 0;
    virtual void ShowInterstitial(InterstitialHandle ad) = 0;
    virtual void DestroyInterstitial(InterstitialHandle ad) = 0;

    // A press that began on the screen (pixels, origin top left): true when it fell on one of
    // the SDK's own views, which then act on it and the game must not.
    virtual bool TakePress(Vec2 /*point*/, Vec2 /*screen*/) { return false; }
    // The platform's back key went down: an SDK showing a full-screen ad closes it, as the
    // platforms' own ads do, and takes the key.
    virtual bool TakeBackKey() { return false; }

    // Called by the engine at the start of every frame, on the frame thread, with unscaled
    // seconds (ads load and close on the wall clock, not on game time). Events are delivered
    // from here.
    virtual void advance(double /*unscaledSeconds*/) {}
};

}  // namespace icetag
