#pragma once

#include "platform/math/Vec3.h"
#include "platform/render/UiPainter.h"
#include "platform/sdk/AdTypes.h"

namespace icetag {

class HouseAdsSdk;

// Draws the ads of the house-ads SDK above everything else: banners at the top or bottom
// edge and a showing interstitial over the whole screen with a close button. Presses on them
// go to the SDK (HouseAdsSdk::TakePress): while an interstitial shows it takes every press.
class HouseAdOverlay {
  public:
    static void draw(const HouseAdsSdk& ads, UiPainter& painter, Vec2 screen);
    // `point` in screen pixels, origin bottom left. True when the press was an ad's.
    static bool press(HouseAdsSdk& ads, Vec2 point, Vec2 screen);
    // The close button of the interstitial, in pixels with the origin top left.
    static PixelRect closeButton(Vec2 screen);
    // Where a banner of that size is drawn, in pixels with the origin top left: centred on
    // its edge, no wider than the screen.
    static PixelRect bannerBox(AdSize size, AdPosition position, Vec2 screen);
};

}  // namespace icetag
