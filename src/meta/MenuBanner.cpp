/*
 * Creates and loads the banner on the first request only, and showing_ makes a repeated request
 * return before it reaches the SDK.
 */
#include "meta/MenuBanner.h"

#include "platform/core/Engine.h"
#include "platform/sdk/AdsSdkService.h"

namespace icetag {

void MenuBanner::Show() {
    if (showing_) return;
    AdsSdk& sdk = engine().service<AdsSdkService>().sdk();
    if (!banner_) {
        banner_ = sdk.CreateBanner(kAdUnitId, AdSize::Banner(), AdPosition::Top, AdEvents{});
        sdk.LoadBanner(banner_, AdRequest{});
    }
    sdk.ShowBanner(banner_);
    showing_ = true;
}

}  // namespace icetag
