#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "match/HudCoinCounter.h"
#include "meta/StoredProgress.h"
#include "platform/core/Engine.h"
#include "platform/device/DeviceService.h"
#include "platform/render/Camera.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiLayout.h"
#include "platform/window/HouseAdOverlay.h"
#include "rules/TutorialScenes.h"
#include "scenes/SceneCatalog.h"
#include "scenes/TutorialYards.h"
#include "support/FrameRun.h"
#include "support/ScreenRects.h"
#include "tutorial/TutPlayerMove.h"

namespace icetag {
namespace {

// The knock-out tutorial, headless, with a balance already stored.
class KnockOutTutorialHud : public ::testing::Test {
  protected:
    KnockOutTutorialHud() {
        // Online, so the screen keeps a banner's strip clear as a device showing ads does.
        engine.service<DeviceService>().device().setOffline(false);
        RegisterScenes(engine, SceneSetup{});
        StoredProgress(engine).write(StoredKeys::TotalCoins, 1234);
        engine.BootScene(TutorialScenes::kKnockOut);
        testing::RunFrames(engine, 30);
    }

    // Returns the first element with that name, hidden ones included, or null when there is none.
    const UiElement* element(std::string_view name) {
        for (const UiElement* e : engine.FindObjectsOfType<UiElement>(true))
            if (e->gameObject().name() == name) return e;
        return nullptr;
    }

    Engine engine;
};

// Its coin pays into the balance, so the balance shows as in a match; at every window shape
// the counters, SKIP, and the card or THROW lie below the banner's strip and clear of each other.
TEST_F(KnockOutTutorialHud, ShowsTheCoinBalanceClearOfTheOtherPieces) {
    const auto* counter = engine.FindObjectOfType<HudCoinCounter>();
    ASSERT_TRUE(counter && counter->label) << "a shown coin counter";
    EXPECT_EQ(counter->label->text(), "1234");

    // A missing name is recorded as a failure but does not stop the test, so one run reports all
    // the missing pieces. The result can therefore be null, and later uses have to check it.
    auto find = [&](const char* name) {
        const UiElement* e = element(name);
        EXPECT_NE(e, nullptr) << name;
        return e;
    };
    std::vector<const UiElement*> shown;
    for (const char* name : {"freeze_counter", "skip_btn", "tutorial_coins_panel", "ice_counter"})
        shown.push_back(find(name));
    // The card hides while THROW shows.
    const UiElement* card = find("tutBg");
    const UiElement* throwButton = find("throw_btn");
    ASSERT_TRUE(card && throwButton);
    for (const Vec2 screen :
         {Vec2{1280, 720}, Vec2{1920, 1080}, Vec2{1024, 768}, Vec2{720, 1280}}) {
        SCOPED_TRACE(std::to_string(screen.x) + " x " + std::to_string(screen.y));
        const PixelRect b = HouseAdOverlay::bannerBox(AdSize::Banner(), AdPosition::Top, screen);
        // The card and THROW are checked in turn, not together, because they may share the same
        // place.
        for (const UiElement* alternate : {card, throwButton}) {
            std::vector<std::pair<std::string, ScreenRect>> pieces;
            for (const UiElement* e : shown)
                if (e)
                    pieces.emplace_back(e->gameObject().name(), UiLayout::screenRect(*e, screen));
            pieces.emplace_back(alternate->gameObject().name(),
                                UiLayout::screenRect(*alternate, screen));
            // The allowed area runs from the bottom edge up to the banner. On a 720 high screen
            // with a banner 100 high, for example, pieces must stay between 0 and 620.
            testing::expectApartInside(pieces, {0, 0, screen.x, screen.y - b.height});
        }
    }
}

// The arrow that points at the freeze counter sits just under it at every window shape.
TEST_F(KnockOutTutorialHud, TheCounterArrowSitsJustUnderTheCounter) {
    const UiElement* counter = element("freeze_counter");
    // The arrow element is recognised by its parent's name, since tutArrow1 is the object that
    // holds it.
    GameObject* pointer = nullptr;
    for (const UiElement* e : engine.FindObjectsOfType<UiElement>(true))
        if (e->gameObject().parent() && e->gameObject().parent()->name() == "tutArrow1")
            pointer = &e->gameObject();
    ASSERT_TRUE(counter && pointer);
    const UiElement& arrow = *pointer->getComponent<UiElement>();
    for (const Vec2 screen : {Vec2{1280, 720}, Vec2{1024, 768}, Vec2{720, 1280}}) {
        const ScreenRect c = UiLayout::screenRect(*counter, screen);
        const ScreenRect a = UiLayout::screenRect(arrow, screen);
        // The gap runs from the arrow's top edge to the counter's bottom edge. With a counter at y
        // 600 and 80 high, and an arrow at y 540 and 40 high, it is 600 - 580 = 20, inside the
        // allowed 0 to 40.
        const float gap = c.y - (a.y + a.h);
        EXPECT_GE(gap, 0) << screen.x << " x " << screen.y;
        EXPECT_LT(gap, c.h / 2) << screen.x << " x " << screen.y;
        // The two must also overlap sideways, or an arrow far to the left or right would pass on
        // height alone.
        EXPECT_TRUE(a.x + a.w > c.x && a.x < c.x + c.w) << screen.x << " x " << screen.y;
    }
}

// "See the green pad?" comes while the player stands where the coin was: from there the pad
// shows on screen, below the banner's strip and clear of the counters, SKIP and the card.
TEST_F(KnockOutTutorialHud, ThePadTheHintPointsAtIsInSightFromTheCoin) {
    const auto* player = engine.FindObjectOfType<TutPlayerMove>();
    ASSERT_TRUE(player);
    GameObject& body = const_cast<GameObject&>(player->gameObject());
    body.transform().setPosition({TutorialYards::kCoin.x, 0, TutorialYards::kCoin.z});
    testing::RunFrames(engine, 90);
    const Camera* camera = Camera::main(engine);
    ASSERT_TRUE(camera);
    for (const Vec2 screen : {Vec2{1280, 720}, Vec2{1920, 1080}, Vec2{1024, 768}}) {
        SCOPED_TRACE(std::to_string(screen.x) + " x " + std::to_string(screen.y));
        const Vec3 pad = camera->WorldToScreenPoint(TutorialYards::kJumpPad, screen);
        const PixelRect b = HouseAdOverlay::bannerBox(AdSize::Banner(), AdPosition::Top, screen);
        ASSERT_GT(pad.z, 0);
        EXPECT_TRUE((ScreenRect{0, 0, screen.x, screen.y - b.height}.contains({pad.x, pad.y})))
            << pad.x << ", " << pad.y;
        for (const char* name :
             {"freeze_counter", "skip_btn", "tutorial_coins_panel", "ice_counter", "tutBg"})
            if (const UiElement* e = element(name)) {
                EXPECT_FALSE(UiLayout::screenRect(*e, screen).contains({pad.x, pad.y})) << name;
            }
    }
}

}  // namespace
}  // namespace icetag
