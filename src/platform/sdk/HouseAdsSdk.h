#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/AdsSdk.h"

namespace icetag {

class Trace;

struct HouseAdsOptions {
    // Seconds from a load request to its loaded (or failed) event.
    double loadDelaySeconds = 1.0;
    bool failBannerLoads = false;
    bool failInterstitialLoads = false;
    std::string failureMessage = "No fill";
    // Headless runs have nobody to press the close button: the interstitial closes by itself
    // after this many seconds on screen. Unset in the window, where the player closes it.
    std::optional<double> autoCloseInterstitialAfter;
};

// Ads the game draws itself. The SDK keeps the state of every ad; the renderer asks what is on
// screen (visibleBanners, showingInterstitial) and hands it the presses that fall on its ads
// (TakePress, laid out by HouseAdGeometry): the close control closes the interstitial, its
// card and the banner report a click. The back key closes the interstitial. Time runs through
// advance(); every request, show, hide, close and load result is reported to the trace as an "ad"
// event.
class HouseAdsSdk : public AdsSdk {
  public:
    explicit HouseAdsSdk(HouseAdsOptions options = {}, Trace* trace = nullptr);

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

    void advance(double unscaledSeconds) override;

    // What the renderer draws.
    struct BannerOnScreen {
        BannerHandle handle;
        std::string adUnitId;
        AdSize size;
        AdPosition position;
    };
    struct InterstitialOnScreen {
        InterstitialHandle handle;
        std::string adUnitId;
    };
    std::vector<BannerOnScreen> visibleBanners() const;
    bool bannerVisible() const { return !visibleBanners().empty(); }
    std::optional<InterstitialOnScreen> showingInterstitial() const;
    bool interstitialShowing() const { return showingInterstitial().has_value(); }

    // The player closed the interstitial on screen; false when none was showing.
    bool close();
    // The player tapped the interstitial's card: it closes, its click reported first.
    bool tapCard();
    // The player tapped a visible banner: its click, then its opening.
    bool tapBanner(BannerHandle banner);

    bool TakePress(Vec2 point, Vec2 screen) override;
    bool TakeBackKey() override { return close(); }

    bool initialized() const { return initialized_; }
    // Tests switch failures and delays during a run; changes apply to the next request.
    HouseAdsOptions& options() { return options_; }

  private:
    enum class LoadState { Idle, Loading, Loaded, Failed };
    enum class EventKind { Loaded, FailedToLoad, Opening, Closed, Clicked };
    struct Banner {
        std::string adUnitId;
        AdSize size;
        AdPosition position;
        AdEvents events;
        LoadState state = LoadState::Idle;
        double loadRemaining = 0;
        bool hidden = false;
    };
    struct Interstitial {
        std::string adUnitId;
        AdEvents events;
        LoadState state = LoadState::Idle;
        double loadRemaining = 0;
        bool showing = false;
        double shownFor = 0;
    };
    struct PendingEvent {
        bool banner;
        int id;
        EventKind kind;
        AdEventArgs args;
    };

    void stepLoads(double seconds);
    void deliver(const PendingEvent& event);
    void report(const char* action);

    HouseAdsOptions options_;
    Trace* trace_;
    bool initialized_ = false;
    int nextId_ = 1;
    std::map<int, Banner> banners_;
    std::map<int, Interstitial> interstitials_;
    std::vector<std::function<void(const AdsInitializationStatus&)>> initCallbacks_;
    std::vector<PendingEvent> pending_;
};

}  // namespace icetag
