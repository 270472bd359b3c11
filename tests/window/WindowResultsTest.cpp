#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/GameRunner.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "combat/EnemyManager.h"
#include "match/GameController.h"
#include "platform/core/Engine.h"
#include "platform/nav/NavigationWorld.h"
#include "platform/storage/StoredSettingsService.h"
#include "platform/ui/Text.h"
#include "platform/window/WindowService.h"
#include "player/PlayerManager.h"
#include "support/TempDir.h"
#include "support/WindowPng.h"
#include "support/WindowTestDisplay.h"

namespace icetag {
namespace {

using testing::TempDir;
using testing::WindowTestDisplay;

constexpr double kFrame = 1.0 / 60;
constexpr const char* kToFirstArena =
    "wait 5\n"
    "press OnClickSeek\n"
    "frames 1\n"
    "press StageSelect 0\n";

// The stick of a player who runs along the arena's paths at the nearest hider not frozen.
Vec2 chaseNearestHider(Engine& engine) {
    const GameController* director = GameController::instance();
    const PlayerManager* player = PlayerManager::instance();
    if (!director || !player || !director->game_started) return {};
    const Vec3 from = player->transform().position();
    const GameObject* nearest = nullptr;
    float best = 1e9f;
    for (const Ref<GameObject>& hider : director->seekEnemies) {
        if (!hider) continue;
        const auto* ai = hider->getComponent<EnemyManager>();
        if (!ai || ai->is_freezed) continue;
        const float d = distance(hider->transform().position(), from);
        if (d < best) best = d, nearest = hider.get();
    }
    if (!nearest) return {};
    const NavPath path =
        engine.service<NavigationWorld>().CalculatePath(from, nearest->transform().position());
    const Vec3 next = path.corners.size() > 1 ? path.corners[1] : nearest->transform().position();
    const Vec2 flat{next.x - from.x, next.z - from.z};
    const float length = flat.length();
    return length > 1e-4f ? Vec2{flat.x / length, flat.y / length} : Vec2{1, 0};
}

bool shown(Engine& engine, const char* name) {
    const GameObject* object = engine.Find(name);
    return object && object->activeInHierarchy();
}

class WindowResults : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { display_ = std::make_unique<WindowTestDisplay>(); }
    static void TearDownTestSuite() { display_.reset(); }
    void SetUp() override {
        if (!display_->available()) GTEST_SKIP() << "no X display and no Xvfb to start one";
    }

    static std::unique_ptr<WindowTestDisplay> display_;
    TempDir dir;
};
std::unique_ptr<WindowTestDisplay> WindowResults::display_;

// The window game as the binary sets it up, stepped here at a fixed rate: the menus are
// pressed as a script would, then the player is steered into the hiders until the level is won.
TEST_F(WindowResults, AWonClassicLevelShowsTheResultsScreen) {
    AppOptions options;
    options.seed = 5;
    options.dataDir = dir.file("data");
    GameRunner runner(options);
    ASSERT_EQ(runner.prepare(), 0);
    Engine& engine = runner.engine();
    WindowService* window = engine.findService<WindowService>();
    if (!window) GTEST_SKIP() << "no window could be opened";
    engine.trace().keepInMemory(true);

    ScriptRunner menus("menus", ParseScript(kToFirstArena, "menus"), {});
    engine.setInputFeeder([&](Input& input) {
        if (!menus.finished()) {
            menus.feed(engine, input);
            return;
        }
        input.setStickOverride(chaseNearestHider(engine));
    });
    // A moment after the first freeze the chase is in full swing: a hider in its ice box
    // beside the crowned player. The results buttons come last, 4.5 s after the results panel.
    const std::string chasePath = dir.file("chase.png");
    int64_t firstFreeze = -1;
    while (engine.time().unscaledTime() < 150 && !menus.error() &&
           !shown(engine, "levelCompleteBtns")) {
        engine.runFrame(kFrame);
        const GameController* director = GameController::instance();
        if (firstFreeze < 0 && director && director->total_ai_freezed_num > 0)
            firstFreeze = engine.time().frameCount();
        if (firstFreeze >= 0 && engine.time().frameCount() == firstFreeze + 20) {
            ASSERT_TRUE(window->saveScreenshot(chasePath));
            testing::KeepScreenshot(chasePath);
        }
    }
    ASSERT_FALSE(menus.error()) << *menus.error();
    ASSERT_TRUE(shown(engine, "levelCompleteBtns")) << "the steering did not win level 1";

    ASSERT_TRUE(shown(engine, "levelCompleteUI"));
    ASSERT_TRUE(shown(engine, "gameOverText"));
    EXPECT_EQ(engine.Find("gameOverText")->getComponent<Text>()->text(), "VICTORY");
    EXPECT_TRUE(shown(engine, "unlockedItemUI")) << "the first win unlocks an item";
    EXPECT_EQ(engine.service<StoredSettingsService>().GetInt("Total Coins"), 500);
    bool victoryLogged = false;
    for (const auto& e : engine.trace().eventsOfKind("analytics"))
        victoryLogged = victoryLogged || e["name"] == "victory_in_classic_lvl_1";
    EXPECT_TRUE(victoryLogged);

    const RgbaImage chase = testing::LoadPng(chasePath);
    EXPECT_EQ(chase.width, 1280);
    EXPECT_GE(chase.distinctColours(), 24);

    const std::string path = dir.file("results.png");
    ASSERT_TRUE(window->saveScreenshot(path));
    const RgbaImage shot = testing::LoadPng(path);
    EXPECT_EQ(shot.width, 1280);
    EXPECT_EQ(shot.height, 720);
    EXPECT_EQ(shot.width, static_cast<int>(window->screenSize().x));
    EXPECT_EQ(shot.height, static_cast<int>(window->screenSize().y));
    EXPECT_GE(shot.distinctColours(), 24);
    EXPECT_LT(testing::LargestColourShare(shot), 0.9);
    EXPECT_GT(testing::DifferingPixels(chase, shot), 1280 * 720 / 2)
        << "the results panel and the results camera replace the level's view";
    testing::KeepScreenshot(path);
}

}  // namespace
}  // namespace icetag
