#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/TextLayout.h"
#include "platform/render/TrueTypeFont.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"
#include "scenes/SceneCatalog.h"

namespace icetag {
namespace {

constexpr double kFrame = 1.0 / 60.0;

bool overlap(const ScreenRect& a, const ScreenRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool inside(const ScreenRect& inner, const ScreenRect& outer) {
    constexpr float kSlack = 0.01f;
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.x + inner.w <= outer.x + outer.w + kSlack &&
           inner.y + inner.h <= outer.y + outer.h + kSlack;
}

std::string describe(const ScreenRect& r) {
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.w) +
           " x " + std::to_string(r.h) + ")";
}

// The real main scene, headless: the menus and the results screen's panels are built with it.
class MenuLayoutTest : public ::testing::Test {
  protected:
    MenuLayoutTest() {
        RegisterScenes(engine, SceneSetup{});
        engine.BootScene(0);
        for (int frame = 0; frame < 400 && engine.currentScene() != 1; ++frame)
            engine.runFrame(kFrame);
    }

    // Hidden ones too: the results panels wait inactive until a match ends.
    template <class T>
    T* element(std::string_view name) {
        for (T* e : engine.FindObjectsOfType<T>(true))
            if (e->gameObject().name() == name) return e;
        return nullptr;
    }

    Engine engine;
    const TrueTypeFont regular{TrueTypeFont::regularPath()}, bold{TrueTypeFont::boldPath()};

    // The label as the window draws it: at the canvas's scale, wrapped to its box.
    TextLayout drawn(const Text& label, const ScreenRect& box, Vec2 screen) const {
        const float scale = UiLayout::scaleFactor(*label.canvas(), screen);
        return TextLayout::build(label.bold ? bold : regular, label.text(),
                                 std::round(label.fontSize * scale), box.w);
    }
};

const Vec2 kScreens[] = {{1280, 720}, {1920, 1080}, {1024, 768}, {720, 1280}};

std::string nameOf(Vec2 screen) {
    return std::to_string(static_cast<int>(screen.x)) + "x" +
           std::to_string(static_cast<int>(screen.y));
}

// Every item a victory can unlock, at the window shapes the game is played in: its name fits
// on one line in its box, and name, icon, title and OK button stay clear of each other and
// inside their panel, which stays on screen.
TEST_F(MenuLayoutTest, EveryUnlockedItemsNameStaysClearOfTheOkButton) {
    ASSERT_EQ(engine.currentScene(), 1);
    const auto* panel = element<Image>("unlockedItemUI");
    ASSERT_NE(panel, nullptr);
    GameObject* panelObject = &panel->gameObject();
    const auto* ok = panelObject->findChild("ok_btn")->getComponent<Button>();
    const auto* title = panelObject->findChild("unlock_title")->getComponent<Text>();
    ASSERT_TRUE(panel && ok && title);
    std::vector<GameObject*> displays;
    for (std::size_t i = 0; i < panelObject->childCount(); ++i) {
        GameObject& child = panelObject->child(i);
        if (child.name().starts_with("unlock_") && child.name() != "unlock_title")
            displays.push_back(&child);
    }
    ASSERT_GT(displays.size(), 10u);

    for (const Vec2 screen : kScreens) {
        SCOPED_TRACE(nameOf(screen));
        const ScreenRect panelRect = UiLayout::screenRect(*panel, screen);
        const ScreenRect okRect = UiLayout::screenRect(*ok, screen);
        const ScreenRect titleRect = UiLayout::screenRect(*title, screen);
        EXPECT_TRUE(inside(panelRect, {0, 0, screen.x, screen.y})) << describe(panelRect);
        EXPECT_TRUE(inside(okRect, panelRect)) << describe(okRect);
        EXPECT_TRUE(inside(titleRect, panelRect)) << describe(titleRect);
        for (GameObject* display : displays) {
            SCOPED_TRACE(display->name());
            const auto* name = display->findChild("item_name")->getComponent<Text>();
            const auto* icon = display->findChild("item_icon")->getComponent<Image>();
            ASSERT_TRUE(name && icon);
            const ScreenRect nameRect = UiLayout::screenRect(*name, screen);
            const ScreenRect iconRect = UiLayout::screenRect(*icon, screen);
            EXPECT_TRUE(inside(nameRect, panelRect)) << describe(nameRect);
            EXPECT_TRUE(inside(iconRect, panelRect)) << describe(iconRect);
            EXPECT_FALSE(overlap(nameRect, okRect))
                << name->text() << " at " << describe(nameRect) << ", OK at " << describe(okRect);
            EXPECT_FALSE(overlap(nameRect, iconRect)) << name->text();
            EXPECT_FALSE(overlap(iconRect, titleRect));
            const TextLayout words = drawn(*name, nameRect, screen);
            EXPECT_EQ(words.lines.size(), 1u) << name->text() << " wraps";
            EXPECT_LE(words.width(), nameRect.w) << name->text();
            EXPECT_LE(words.height(), nameRect.h) << name->text();
        }
    }
}

// The arena cards of the classic mode: each arena's name, on one or two lines, fits its box
// below the floor swatch, and both lie inside the card.
TEST_F(MenuLayoutTest, ArenaCardNamesStayClearOfTheirSwatches) {
    ASSERT_EQ(engine.currentScene(), 1);
    int cards = 0;
    for (Button* card : engine.FindObjectsOfType<Button>(true)) {
        if (!card->gameObject().name().starts_with("arena_btn_")) continue;
        ++cards;
        const auto* caption = card->gameObject().findChild("caption")->getComponent<Text>();
        const auto* swatch = card->gameObject().findChild("swatch")->getComponent<Image>();
        ASSERT_TRUE(caption && swatch);
        SCOPED_TRACE(caption->text());
        for (const Vec2 screen : kScreens) {
            SCOPED_TRACE(nameOf(screen));
            const ScreenRect cardRect = UiLayout::screenRect(*card, screen);
            const ScreenRect captionRect = UiLayout::screenRect(*caption, screen);
            const ScreenRect swatchRect = UiLayout::screenRect(*swatch, screen);
            EXPECT_TRUE(inside(captionRect, cardRect)) << describe(captionRect);
            EXPECT_TRUE(inside(swatchRect, cardRect)) << describe(swatchRect);
            EXPECT_FALSE(overlap(captionRect, swatchRect))
                << describe(captionRect) << " against " << describe(swatchRect);
            const TextLayout words = drawn(*caption, captionRect, screen);
            EXPECT_LE(words.lines.size(), 2u);
            EXPECT_LE(words.width(), captionRect.w);
            EXPECT_LE(words.height(), captionRect.h);
        }
    }
    EXPECT_EQ(cards, 6);
}

}  // namespace
}  // namespace icetag
