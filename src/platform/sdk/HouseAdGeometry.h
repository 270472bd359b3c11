#pragma once

#include "platform/math/Vec3.h"
#include "platform/sdk/AdTypes.h"

namespace icetag {

// Where the house ads lie on a screen of a given size, in pixels with the origin top left:
// what the window draws and what a press is tested against.
struct HouseAdBox {
    float x = 0, y = 0, width = 0, height = 0;
    bool contains(Vec2 p) const {
        return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height;
    }
};

class HouseAdGeometry {
  public:
    // A banner of that size, centred on its edge, no wider than the screen.
    static HouseAdBox banner(AdSize size, AdPosition position, Vec2 screen);
    // The interstitial's close control, top right.
    static HouseAdBox closeButton(Vec2 screen);
    // The interstitial's card (its picture and words): a tap there follows the ad.
    static HouseAdBox card(Vec2 screen);
};

}  // namespace icetag
