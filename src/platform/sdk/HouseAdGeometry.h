#pragma once

#include "platform/math/Vec3.h"
#include "platform/render/UiPainter.h"
#include "platform/sdk/AdTypes.h"

namespace icetag {

// Where the house ads lie on a screen of a given size, in pixels with the origin top left:
// what the window draws and what a press is tested against.
class HouseAdGeometry {
  public:
    // A banner of that size, centred on its edge, no wider than the screen.
    static PixelRect banner(AdSize size, AdPosition position, Vec2 screen);
    // The interstitial's close control, top right.
    static PixelRect closeButton(Vec2 screen);
    // The interstitial's card (its picture and words): a tap there follows the ad.
    static PixelRect card(Vec2 screen);
};

}  // namespace icetag
