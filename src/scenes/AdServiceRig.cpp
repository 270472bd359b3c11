#include "scenes/AdServiceRig.h"

#include "layouts/UiKit.h"
#include "platform/ui/Canvas.h"
#include "services/AdsManager.h"

namespace icetag {

namespace {

// Above every other canvas of the game.
constexpr int kCoverSortingOrder = 100;

Canvas& BuildCover(Engine& engine) {
    auto& canvas = engine.CreateObject("loadingAd").addComponent<Canvas>();
    canvas.sortingOrder = kCoverSortingOrder;
    GameObject& ui = canvas.gameObject();
    // It takes the presses made while it stands, on the canvases of a scene loaded under it
    // as well (the ad service makes the others deaf only from the next frame).
    MakeImage(engine, "loadingAd_shade", ui, RectLayout::stretch(), {0.05f, 0.08f, 0.18f, 0.92f})
        .blocksPresses = true;
    MakeImage(engine, "loadingAd_snowflake", ui,
              RectLayout::anchored({0.5f, 0.56f}, {0, 0}, {140, 140}), UiStyle::Ice, "snowflake");
    MakeText(engine, "loadingAd_text", ui, RectLayout::anchored({0.5f, 0.4f}, {0, 0}, {900, 80}),
             "LOADING AD...", 56, UiStyle::Ice);
    canvas.setEnabled(false);
    return canvas;
}

}  // namespace

AdsManager& PlaceAdService(Engine& engine, const AdSettings& settings) {
    if (AdsManager* live = AdsManager::instance()) return *live;
    auto& ads = engine.CreateObject("AdsManager").addComponent<AdsManager>();
    ads.testAds = settings.testAds;
    ads.bannerId = settings.bannerId;
    ads.levelStart = settings.levelStart;
    ads.testBannerId = settings.testBannerId;
    ads.testInterstitialId = settings.testInterstitialId;
    ads.timings = settings.interstitials;
    ads.loadingAd = &BuildCover(engine);
    return ads;
}

}  // namespace icetag
