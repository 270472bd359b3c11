#pragma once

#include "platform/core/EngineService.h"
#include "platform/sdk/AdTypes.h"

namespace icetag {

// The banner the home menu asks for when it opens, straight from the advertising SDK: one
// banner at the top of the screen for the whole run, created on the first request and shown
// again on later ones only if something hid it. It lives as a service so that reloading the
// main scene does not stack banners.
class MenuBanner : public EngineService {
  public:
    static constexpr const char* kAdUnitId = "icetag-menu-banner";

    explicit MenuBanner(Engine& engine) : EngineService(engine) {}

    void Show();
    bool showing() const { return showing_; }

  private:
    BannerHandle banner_;
    bool showing_ = false;
};

}  // namespace icetag
