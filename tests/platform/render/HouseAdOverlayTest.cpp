/*
 * Takes an interstitial through loading and showing, and checks that the overlay swallows presses
 * while it is up and closes it from its button.
 */
#include <gtest/gtest.h>

#include "platform/sdk/HouseAdsSdk.h"
#include "platform/window/HouseAdOverlay.h"

namespace icetag {
namespace {

TEST(HouseAdOverlay, ShowingInterstitialTakesEveryPressAndClosesOnItsButton) {
    HouseAdsSdk ads;
    ads.Initialize(nullptr);
    const Vec2 screen{1280, 720};
    const InterstitialHandle ad = ads.CreateInterstitial("interstitial", {});
    ads.LoadInterstitial(ad, {});
    // A false result means the press was not taken by the overlay.
    EXPECT_FALSE(HouseAdOverlay::press(ads, {640, 360}, screen)) << "nothing on screen yet";
    ads.advance(5);
    ads.ShowInterstitial(ad);
    ASSERT_TRUE(ads.interstitialShowing());

    EXPECT_TRUE(HouseAdOverlay::press(ads, {640, 360}, screen)) << "swallowed, not closed";
    EXPECT_TRUE(ads.interstitialShowing());

    const PixelRect close = HouseAdOverlay::closeButton(screen);
    EXPECT_GT(close.x, screen.x / 2) << "top right";
    EXPECT_LT(close.y, screen.y / 4);
    // The button is measured down from the top but presses count up from the bottom: a centre 40
    // below the top is pressed at 680.
    const Vec2 onClose{close.centre().x, screen.y - close.centre().y};  // origin bottom left
    EXPECT_TRUE(HouseAdOverlay::press(ads, onClose, screen));
    EXPECT_FALSE(ads.interstitialShowing());
}

}  // namespace
}  // namespace icetag
