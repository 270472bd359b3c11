#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/sdk/AdsSdk.h"

namespace icetag {

// Test double: records every call in order as text ("ShowBanner(1)") and lets the test fire
// the SDK's events. Events fire at once, on the test's thread. Handles count up from 1 per
// kind, so a test can name them.
class RecordingAdsSdk : public AdsSdk {
  public:
    void Initialize(std::function<void(const AdsInitializationStatus&)> onComplete) override;

    BannerHandle CreateBanner(std::string_view adUnitId, AdSize size, AdPosition position,
                              AdEvents events) override;
    void LoadBanner(BannerHandle banner, const AdRequest& request) override;
    void ShowBanner(BannerHandle banner) override;
    void HideBanner(BannerHandle banner) override;
    void DestroyBanner(BannerHandle banner) override;

    InterstitialHandle CreateInterstitial(std::string_view adUnitId, AdEvents events) override;
    void LoadInterstitial(InterstitialHandle ad, const AdRequest& request) override;
    bool IsInterstitialLoaded(InterstitialHandle ad) const override;
    void ShowInterstitial(InterstitialHandle ad) override;
    void DestroyInterstitial(InterstitialHandle ad) override;
    // Recorded; the test fires the close it would cause.
    bool TakeBackKey() override;

    const std::vector<std::string>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }
    // Calls whose text starts with `prefix`, e.g. "ShowBanner".
    std::vector<std::string> callsStartingWith(std::string_view prefix) const;

    bool initialized() const { return initialized_; }
    BannerHandle lastBanner() const { return BannerHandle{nextBanner_ - 1}; }
    InterstitialHandle lastInterstitial() const {
        return InterstitialHandle{nextInterstitial_ - 1};
    }
    bool exists(BannerHandle banner) const { return banners_.count(banner.id) > 0; }
    bool exists(InterstitialHandle ad) const { return interstitials_.count(ad.id) > 0; }

    // Runs the callbacks passed to Initialize so far.
    void completeInitialization(AdsInitializationStatus status = {});
    // Events of a live ad; an ad's loaded event makes IsInterstitialLoaded true until the next
    // load request, failure or destroy.
    void fireLoaded(BannerHandle banner);
    void fireFailedToLoad(BannerHandle banner, const std::string& message);
    void fireOpening(BannerHandle banner);
    void fireClosed(BannerHandle banner);
    void fireLoaded(InterstitialHandle ad);
    void fireFailedToLoad(InterstitialHandle ad, const std::string& message);
    void fireOpening(InterstitialHandle ad);
    void fireClosed(InterstitialHandle ad);
    void fireClicked(BannerHandle banner);
    void fireClicked(InterstitialHandle ad);

  private:
    struct Interstitial {
        AdEvents events;
        bool loaded = false;
    };
    void record(std::string call) const { calls_.push_back(std::move(call)); }
    static void fire(const std::function<void(const AdEventArgs&)>& handler, std::string message);

    // Queries are calls too: tests check that a show was preceded by a loaded test.
    mutable std::vector<std::string> calls_;
    bool initialized_ = false;
    std::vector<std::function<void(const AdsInitializationStatus&)>> initCallbacks_;
    std::map<int, AdEvents> banners_;
    std::map<int, Interstitial> interstitials_;
    int nextBanner_ = 1;
    int nextInterstitial_ = 1;
};

}  // namespace icetag
