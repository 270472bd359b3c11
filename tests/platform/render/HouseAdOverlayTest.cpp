#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdk/HouseAdsSdk.h"
#include "platform/window/HouseAdOverlay.h"

namespace icetag {
namespace {

// Presses in screen pixels with the origin bottom left, as the window hands them over.
Vec2 pressAt(const PixelRect& box, Vec2 screen) {
    return {box.centre().x, screen.y - box.centre().y};
}

TEST(HouseAdOverlay, ShowingInterstitialTakesEveryPressClosesOnItsButtonAndFollowsItsCard) {
    const Vec2 screen{1280, 720};
    for (const bool onCard : {false, true}) {
        SCOPED_TRACE(onCard ? "card" : "close control");
        HouseAdsSdk ads;
        ads.Initialize(nullptr);
        std::vector<std::string> events;
        AdEvents watch;
        watch.onClosed = [&](const AdEventArgs&) { events.push_back("closed"); };
        watch.onClicked = [&](const AdEventArgs&) { events.push_back("clicked"); };
        const InterstitialHandle ad = ads.CreateInterstitial("interstitial", watch);
        ads.LoadInterstitial(ad, {});
        EXPECT_FALSE(HouseAdOverlay::press(ads, {640, 360}, screen)) << "nothing on screen yet";
        ads.advance(5);
        ads.ShowInterstitial(ad);
        ASSERT_TRUE(ads.interstitialShowing());

        EXPECT_TRUE(HouseAdOverlay::press(ads, {8, 8}, screen)) << "swallowed off the card";
        EXPECT_TRUE(ads.interstitialShowing());

        const PixelRect close = HouseAdOverlay::closeButton(screen);
        EXPECT_GT(close.x, screen.x / 2) << "top right";
        EXPECT_LT(close.y, screen.y / 4);
        EXPECT_TRUE(
            HouseAdOverlay::press(ads, onCard ? Vec2{640, 360} : pressAt(close, screen), screen));
        EXPECT_FALSE(ads.interstitialShowing());
        ads.advance(0.1);
        const std::vector<std::string> expected =
            onCard ? std::vector<std::string>{"clicked", "closed"}
                   : std::vector<std::string>{"closed"};
        EXPECT_EQ(events, expected);
    }
}

// The banner takes the presses on it, and only while it shows; one under a showing
// interstitial is the interstitial's.
TEST(HouseAdOverlay, APressOnTheBannerIsItsClickAndOpening) {
    const Vec2 screen{1280, 720};
    HouseAdsSdk ads;
    ads.Initialize(nullptr);
    std::vector<std::string> events;
    AdEvents watch;
    watch.onOpening = [&](const AdEventArgs&) { events.push_back("opening"); };
    watch.onClicked = [&](const AdEventArgs&) { events.push_back("clicked"); };
    const BannerHandle banner =
        ads.CreateBanner("banner", AdSize::Banner(), AdPosition::Top, watch);
    ads.LoadBanner(banner, {});
    ads.ShowBanner(banner);
    const PixelRect box = HouseAdOverlay::bannerBox(AdSize::Banner(), AdPosition::Top, screen);
    EXPECT_FALSE(HouseAdOverlay::press(ads, pressAt(box, screen), screen)) << "not loaded yet";
    ads.advance(2);
    EXPECT_FALSE(HouseAdOverlay::press(ads, {640, 360}, screen)) << "off the banner: the game's";
    EXPECT_TRUE(HouseAdOverlay::press(ads, pressAt(box, screen), screen));
    ads.advance(0.1);
    EXPECT_EQ(events, (std::vector<std::string>{"clicked", "opening"}));
    ads.HideBanner(banner);
    EXPECT_FALSE(HouseAdOverlay::press(ads, pressAt(box, screen), screen)) << "hidden";
}

}  // namespace
}  // namespace icetag
