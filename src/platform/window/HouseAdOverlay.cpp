#include "platform/window/HouseAdOverlay.h"

#include <algorithm>
#include <cmath>

#include "platform/math/DensityPixels.h"
#include "platform/sdk/HouseAdGeometry.h"
#include "platform/sdk/HouseAdsSdk.h"
#include "platform/window/UiIcons.h"

namespace icetag {

namespace {

constexpr const char* kBannerText = "New outfits in the IceTag shop!";

}  // namespace

PixelRect HouseAdOverlay::closeButton(Vec2 screen) { return HouseAdGeometry::closeButton(screen); }

PixelRect HouseAdOverlay::bannerBox(AdSize size, AdPosition position, Vec2 screen) {
    return HouseAdGeometry::banner(size, position, screen);
}

void HouseAdOverlay::draw(const HouseAdsSdk& ads, UiPainter& painter, Vec2 screen) {
    for (const HouseAdsSdk::BannerOnScreen& banner : ads.visibleBanners()) {
        const PixelRect box = bannerBox(banner.size, banner.position, screen);
        const float h = box.height;
        painter.fillRect(box, {0.12f, 0.2f, 0.45f, 1});
        UiIcons::draw(painter, "snowflake",
                      {box.x + h * 0.15f, box.y + h * 0.15f, h * 0.7f, h * 0.7f},
                      {0.75f, 0.92f, 1, 1});
        // The words go right of the icon and shrink until they fit there.
        const PixelRect words{box.x + h, box.y, box.width - h * 1.2f, h};
        TextStyle style;
        style.size = h * 0.36f;
        style.bold = true;
        const float width = painter.measureText(kBannerText, style.size, true).x;
        // Text width grows about in line with its size, and rounding down keeps the result from
        // exceeding the box. With size 54, a measured width of 900 and room for 780, the size
        // becomes 46.
        if (width > words.width) style.size = std::floor(style.size * words.width / width);
        painter.drawText(kBannerText, words, style);
    }
    if (!ads.interstitialShowing()) return;
    // Opaque and drawn after the banners, so it hides them along with the game.
    painter.fillRect({0, 0, screen.x, screen.y}, {0.06f, 0.1f, 0.25f, 1});
    const float s = std::min(screen.x, screen.y);
    UiIcons::draw(painter, "crown", {screen.x / 2 - s * 0.2f, screen.y * 0.18f, s * 0.4f, s * 0.4f},
                  {1, 0.82f, 0.2f, 1});
    TextStyle title;
    title.size = s * 0.09f;
    title.bold = true;
    title.shadow = {0, 0, 0, 0.4f};
    painter.drawText("Freeze them all!", {0, screen.y * 0.6f, screen.x, s * 0.12f}, title);
    TextStyle small;
    small.size = s * 0.04f;
    small.colour = {0.75f, 0.85f, 1, 1};
    painter.drawText("Play a knock-out match today",
                     {0, screen.y * 0.6f + s * 0.12f, screen.x, s * 0.06f}, small);
    const PixelRect close = closeButton(screen);
    painter.fillCircle(close.centre(), close.width / 2, {1, 1, 1, 0.9f});
    UiIcons::draw(painter, "cross",
                  {close.x + close.width * 0.2f, close.y + close.height * 0.2f, close.width * 0.6f,
                   close.height * 0.6f},
                  {0.1f, 0.12f, 0.25f, 1});
}

bool HouseAdOverlay::press(HouseAdsSdk& ads, Vec2 point, Vec2 screen) {
    return ads.TakePress({point.x, screen.y - point.y}, screen);
}

}  // namespace icetag
