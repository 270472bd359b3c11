#include "platform/sdk/HouseAdsSdk.h"

#include <utility>

#include "platform/sdk/HouseAdGeometry.h"
#include "platform/trace/Trace.h"

namespace icetag {
namespace {

// Frame steps of 1/60 s do not add up to whole seconds exactly.
constexpr double kTimeSlack = 1e-9;

}  // namespace

HouseAdsSdk::HouseAdsSdk(HouseAdsOptions options, Trace* trace)
    : options_(std::move(options)), trace_(trace) {}

void HouseAdsSdk::report(const char* action) {
    if (trace_) trace_->ad(action);
}

// The SDK counts as initialized at once, while the callback waits for the next advance(). A
// repeated call adds another callback.
void HouseAdsSdk::Initialize(std::function<void(const AdsInitializationStatus&)> onComplete) {
    initialized_ = true;
    if (onComplete) initCallbacks_.push_back(std::move(onComplete));
}

BannerHandle HouseAdsSdk::CreateBanner(std::string_view adUnitId, AdSize size, AdPosition position,
                                       AdEvents events) {
    // Banners and interstitials draw from one counter: a first banner gets 1 and an interstitial
    // created next gets 2. Ids are not handed out again after a destroy, so an old handle finds
    // nothing.
    int id = nextId_++;
    banners_.emplace(id, Banner{std::string(adUnitId), size, position, std::move(events)});
    return BannerHandle{id};
}

void HouseAdsSdk::LoadBanner(BannerHandle banner, const AdRequest&) {
    auto it = banners_.find(banner.id);
    if (it == banners_.end()) return;
    // Loading again takes a loaded banner off the screen until the new load succeeds, because
    // visibleBanners() wants the Loaded state. A request during a load restarts the countdown, and
    // one result event follows.
    it->second.state = LoadState::Loading;
    it->second.loadRemaining = options_.loadDelaySeconds;
    report("banner_request");
}

void HouseAdsSdk::ShowBanner(BannerHandle banner) {
    auto it = banners_.find(banner.id);
    if (it == banners_.end()) return;
    // Clears the flag only; a banner that has not loaded yet appears once its load succeeds.
    it->second.hidden = false;
    report("banner_show");
}

void HouseAdsSdk::HideBanner(BannerHandle banner) {
    auto it = banners_.find(banner.id);
    if (it == banners_.end()) return;
    it->second.hidden = true;
    report("banner_hide");
}

void HouseAdsSdk::DestroyBanner(BannerHandle banner) {
    if (banners_.erase(banner.id) > 0) report("banner_destroy");
}

InterstitialHandle HouseAdsSdk::CreateInterstitial(std::string_view adUnitId, AdEvents events) {
    int id = nextId_++;
    interstitials_.emplace(id, Interstitial{std::string(adUnitId), std::move(events)});
    return InterstitialHandle{id};
}

void HouseAdsSdk::LoadInterstitial(InterstitialHandle ad, const AdRequest&) {
    auto it = interstitials_.find(ad.id);
    // An ad on screen cannot be reloaded; the request is dropped without a report or an event.
    if (it == interstitials_.end() || it->second.showing) return;
    it->second.state = LoadState::Loading;
    it->second.loadRemaining = options_.loadDelaySeconds;
    report("interstitial_request");
}

bool HouseAdsSdk::IsInterstitialLoaded(InterstitialHandle ad) const {
    auto it = interstitials_.find(ad.id);
    return it != interstitials_.end() && it->second.state == LoadState::Loaded;
}

void HouseAdsSdk::ShowInterstitial(InterstitialHandle ad) {
    auto it = interstitials_.find(ad.id);
    // Only a loaded ad shows, one at a time, and each load shows once.
    if (it == interstitials_.end() || it->second.state != LoadState::Loaded ||
        interstitialShowing())
        return;
    // Going back to Idle uses up the load, so showing this ad again takes another
    // LoadInterstitial().
    it->second.state = LoadState::Idle;
    it->second.showing = true;
    it->second.shownFor = 0;
    report("interstitial_show");
    pending_.push_back({false, ad.id, EventKind::Opening, {}});
}

void HouseAdsSdk::DestroyInterstitial(InterstitialHandle ad) {
    // Destroying an ad that is on screen takes it off without queuing a Closed event.
    if (interstitials_.erase(ad.id) > 0) report("interstitial_destroy");
}

// Serves both the player's tap and the automatic close in advance(). It can stop at the first ad
// showing because ShowInterstitial() lets only one show at a time.
bool HouseAdsSdk::close() {
    for (auto& [id, ad] : interstitials_) {
        if (!ad.showing) continue;
        ad.showing = false;
        report("interstitial_close");
        pending_.push_back({false, id, EventKind::Closed, {}});
        return true;
    }
    return false;
}

bool HouseAdsSdk::tapCard() {
    const std::optional<InterstitialOnScreen> shown = showingInterstitial();
    if (!shown) return false;
    report("interstitial_click");
    pending_.push_back({false, shown->handle.id, EventKind::Clicked, {}});
    return close();
}

bool HouseAdsSdk::tapBanner(BannerHandle banner) {
    auto it = banners_.find(banner.id);
    if (it == banners_.end() || it->second.state != LoadState::Loaded || it->second.hidden)
        return false;
    report("banner_click");
    pending_.push_back({true, banner.id, EventKind::Clicked, {}});
    pending_.push_back({true, banner.id, EventKind::Opening, {}});
    return true;
}

bool HouseAdsSdk::TakePress(Vec2 point, Vec2 screen) {
    // A showing interstitial covers everything and takes every press.
    if (interstitialShowing()) {
        if (HouseAdGeometry::closeButton(screen).contains(point))
            close();
        else if (HouseAdGeometry::card(screen).contains(point))
            tapCard();
        return true;
    }
    for (const BannerOnScreen& banner : visibleBanners())
        if (HouseAdGeometry::banner(banner.size, banner.position, screen).contains(point))
            return tapBanner(banner.handle);
    return false;
}

// Counts down the loads and queues their results without calling a handler, so the maps cannot
// change while they are being walked.
void HouseAdsSdk::stepLoads(double seconds) {
    for (auto& [id, banner] : banners_) {
        if (banner.state != LoadState::Loading) continue;
        banner.loadRemaining -= seconds;
        // With a delay of 1.0 and steps of 1/60, rounding may leave a tiny positive rest after 60
        // steps; the slack ends the load there instead of one frame later. A delay of 0 ends on
        // the next advance().
        if (banner.loadRemaining > kTimeSlack) continue;
        // The failure switch is read when the load ends, whereas the delay was copied when the
        // load was requested.
        const bool fail = options_.failBannerLoads;
        banner.state = fail ? LoadState::Failed : LoadState::Loaded;
        report(fail ? "banner_failed" : "banner_loaded");
        pending_.push_back({true,
                            id,
                            fail ? EventKind::FailedToLoad : EventKind::Loaded,
                            {fail ? options_.failureMessage : std::string()}});
    }
    for (auto& [id, ad] : interstitials_) {
        if (ad.state != LoadState::Loading) continue;
        ad.loadRemaining -= seconds;
        if (ad.loadRemaining > kTimeSlack) continue;
        const bool fail = options_.failInterstitialLoads;
        ad.state = fail ? LoadState::Failed : LoadState::Loaded;
        report(fail ? "interstitial_failed" : "interstitial_loaded");
        pending_.push_back({false,
                            id,
                            fail ? EventKind::FailedToLoad : EventKind::Loaded,
                            {fail ? options_.failureMessage : std::string()}});
    }
}

void HouseAdsSdk::advance(double unscaledSeconds) {
    // The display time grows before the limit is tested: with a limit of 2 seconds and steps of
    // 0.5, the ad closes on the fourth advance() after it was shown. Its Closed event is queued
    // before the delivery below, so it arrives in that same call.
    for (auto& [id, ad] : interstitials_)
        if (ad.showing) ad.shownFor += unscaledSeconds;
    if (options_.autoCloseInterstitialAfter)
        if (auto shown = showingInterstitial())
            if (interstitials_.at(shown->handle.id).shownFor + kTimeSlack >=
                *options_.autoCloseInterstitialAfter)
                close();
    stepLoads(unscaledSeconds);

    // Handlers may call back into the SDK; what they cause waits for the next frame.
    auto initCallbacks = std::exchange(initCallbacks_, {});
    for (auto& callback : initCallbacks) callback(AdsInitializationStatus{});
    // Swapping the queue out keeps this loop valid when a handler appends to pending_, for
    // instance by showing an interstitial.
    auto events = std::exchange(pending_, {});
    for (const PendingEvent& event : events) deliver(event);
}

void HouseAdsSdk::deliver(const PendingEvent& event) {
    const AdEvents* events = nullptr;
    if (event.banner) {
        auto it = banners_.find(event.id);
        if (it != banners_.end()) events = &it->second.events;
    } else {
        auto it = interstitials_.find(event.id);
        if (it != interstitials_.end()) events = &it->second.events;
    }
    if (!events) return;  // destroyed before its event arrived
    // A copy: the handler may destroy its own ad.
    std::function<void(const AdEventArgs&)> handler;
    switch (event.kind) {
        case EventKind::Loaded:
            handler = events->onLoaded;
            break;
        case EventKind::FailedToLoad:
            handler = events->onFailedToLoad;
            break;
        case EventKind::Opening:
            handler = events->onOpening;
            break;
        case EventKind::Closed:
            handler = events->onClosed;
            break;
        case EventKind::Clicked:
            handler = events->onClicked;
            break;
    }
    if (handler) handler(event.args);
}

// Lists banners in order of creation, since the map is sorted by rising id. The entries hold
// copies of the ad's data and stay valid after the banner is destroyed.
std::vector<HouseAdsSdk::BannerOnScreen> HouseAdsSdk::visibleBanners() const {
    std::vector<BannerOnScreen> out;
    for (const auto& [id, banner] : banners_)
        if (banner.state == LoadState::Loaded && !banner.hidden)
            out.push_back({BannerHandle{id}, banner.adUnitId, banner.size, banner.position});
    return out;
}

std::optional<HouseAdsSdk::InterstitialOnScreen> HouseAdsSdk::showingInterstitial() const {
    for (const auto& [id, ad] : interstitials_)
        if (ad.showing) return InterstitialOnScreen{InterstitialHandle{id}, ad.adUnitId};
    return std::nullopt;
}

}  // namespace icetag
