#include "platform/sdk/RecordingAdsSdk.h"

#include <stdexcept>
#include <utility>

namespace icetag {
namespace {

std::string withId(const char* op, int id) {
    return std::string(op) + "(" + std::to_string(id) + ")";
}

const char* positionName(AdPosition position) {
    return position == AdPosition::Top ? "top" : "bottom";
}

}  // namespace

void RecordingAdsSdk::Initialize(std::function<void(const AdsInitializationStatus&)> onComplete) {
    record("Initialize");
    initialized_ = true;
    if (onComplete) initCallbacks_.push_back(std::move(onComplete));
}

BannerHandle RecordingAdsSdk::CreateBanner(std::string_view adUnitId, AdSize size,
                                           AdPosition position, AdEvents events) {
    record("CreateBanner(" + std::string(adUnitId) + "," + std::to_string(size.width) + "x" +
           std::to_string(size.height) + "," + positionName(position) + ")");
    int id = nextBanner_++;
    banners_.emplace(id, std::move(events));
    return BannerHandle{id};
}

void RecordingAdsSdk::LoadBanner(BannerHandle banner, const AdRequest&) {
    // Recorded even for an id that does not exist, so a test can see calls made on a destroyed ad.
    record(withId("LoadBanner", banner.id));
}
void RecordingAdsSdk::ShowBanner(BannerHandle banner) { record(withId("ShowBanner", banner.id)); }
void RecordingAdsSdk::HideBanner(BannerHandle banner) { record(withId("HideBanner", banner.id)); }
void RecordingAdsSdk::DestroyBanner(BannerHandle banner) {
    record(withId("DestroyBanner", banner.id));
    banners_.erase(banner.id);
}

InterstitialHandle RecordingAdsSdk::CreateInterstitial(std::string_view adUnitId, AdEvents events) {
    record("CreateInterstitial(" + std::string(adUnitId) + ")");
    int id = nextInterstitial_++;
    interstitials_.emplace(id, Interstitial{std::move(events)});
    return InterstitialHandle{id};
}

void RecordingAdsSdk::LoadInterstitial(InterstitialHandle ad, const AdRequest&) {
    record(withId("LoadInterstitial", ad.id));
    // A new request makes the ad count as not loaded until the test fires its loaded event.
    if (auto it = interstitials_.find(ad.id); it != interstitials_.end()) it->second.loaded = false;
}

bool RecordingAdsSdk::IsInterstitialLoaded(InterstitialHandle ad) const {
    record(withId("IsInterstitialLoaded", ad.id));
    auto it = interstitials_.find(ad.id);
    return it != interstitials_.end() && it->second.loaded;
}

void RecordingAdsSdk::ShowInterstitial(InterstitialHandle ad) {
    // Leaves the loaded flag set and opens nothing; the test calls fireOpening() and fireClosed()
    // when it wants those events.
    record(withId("ShowInterstitial", ad.id));
}

void RecordingAdsSdk::DestroyInterstitial(InterstitialHandle ad) {
    record(withId("DestroyInterstitial", ad.id));
    interstitials_.erase(ad.id);
}

bool RecordingAdsSdk::TakeBackKey() {
    record("TakeBackKey");
    return false;
}

std::vector<std::string> RecordingAdsSdk::callsStartingWith(std::string_view prefix) const {
    std::vector<std::string> out;
    for (const auto& call : calls_)
        if (call.rfind(prefix, 0) == 0) out.push_back(call);
    return out;
}

void RecordingAdsSdk::completeInitialization(AdsInitializationStatus status) {
    // Taking the list first means that each callback runs once, and one added by a callback waits
    // for the next completeInitialization().
    auto callbacks = std::exchange(initCallbacks_, {});
    for (auto& callback : callbacks) callback(status);
}

void RecordingAdsSdk::fire(const std::function<void(const AdEventArgs&)>& handler,
                           std::string message) {
    // A copy: the handler may destroy the ad that holds it.
    auto call = handler;
    if (call) call(AdEventArgs{std::move(message)});
}

namespace {

// Finds the ad for a fire function, for either map type. An unknown or destroyed id throws, so a
// mistake in the test shows up at once, unlike the recorded SDK calls, which accept any id.
template <class Map>
auto& liveAd(Map& ads, int id, const char* what) {
    auto it = ads.find(id);
    if (it == ads.end())
        throw std::logic_error(std::string("event fired for a ") + what +
                               " that does not exist: " + std::to_string(id));
    return it->second;
}

}  // namespace

void RecordingAdsSdk::fireLoaded(BannerHandle banner) {
    fire(liveAd(banners_, banner.id, "banner").onLoaded, "");
}
void RecordingAdsSdk::fireFailedToLoad(BannerHandle banner, const std::string& message) {
    fire(liveAd(banners_, banner.id, "banner").onFailedToLoad, message);
}
void RecordingAdsSdk::fireOpening(BannerHandle banner) {
    fire(liveAd(banners_, banner.id, "banner").onOpening, "");
}
void RecordingAdsSdk::fireClosed(BannerHandle banner) {
    fire(liveAd(banners_, banner.id, "banner").onClosed, "");
}

void RecordingAdsSdk::fireLoaded(InterstitialHandle ad) {
    auto& entry = liveAd(interstitials_, ad.id, "interstitial");
    // Set before the handler runs, so a handler that asks IsInterstitialLoaded() gets true and can
    // show the ad straight away. The entry must not be used after fire(), because the handler may
    // have destroyed the ad.
    entry.loaded = true;
    fire(entry.events.onLoaded, "");
}
void RecordingAdsSdk::fireFailedToLoad(InterstitialHandle ad, const std::string& message) {
    auto& entry = liveAd(interstitials_, ad.id, "interstitial");
    // Cleared first for the same reason: the handler already sees the ad as not loaded.
    entry.loaded = false;
    fire(entry.events.onFailedToLoad, message);
}
void RecordingAdsSdk::fireOpening(InterstitialHandle ad) {
    // Opening and closing events do not touch the loaded flag.
    fire(liveAd(interstitials_, ad.id, "interstitial").events.onOpening, "");
}
void RecordingAdsSdk::fireClosed(InterstitialHandle ad) {
    fire(liveAd(interstitials_, ad.id, "interstitial").events.onClosed, "");
}

void RecordingAdsSdk::fireClicked(BannerHandle banner) {
    fire(liveAd(banners_, banner.id, "banner").onClicked, "");
}

void RecordingAdsSdk::fireClicked(InterstitialHandle ad) {
    fire(liveAd(interstitials_, ad.id, "interstitial").events.onClicked, "");
}

}  // namespace icetag
