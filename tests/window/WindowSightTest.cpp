#include <gtest/gtest.h>

#include <string>

#include "match/GameController.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/OcclusionFocus.h"
#include "platform/window/WindowService.h"
#include "player/PlayerManager.h"
#include "support/SteppedGame.h"
#include "support/TutorialPlayed.h"
#include "support/WindowDisplayTest.h"
#include "support/WindowPng.h"

namespace icetag {
namespace {

using testing::SteppedGame;
using WindowSight = testing::WindowDisplayTest<>;

// A classic level with a tall wall dropped between the camera and the player: the wall fades
// and the player's character still shows through it.
TEST_F(WindowSight, AWallBetweenTheCameraAndThePlayerFadesAway) {
    AppOptions options;
    options.offline = true;  // no interstitial holds game time
    options.seed = 5;
    options.dataDir = testing::ClassicTutorialPlayed(dir.file("data"));
    SteppedGame game(options, "wait 5\npress OnClickSeek\nframes 1\npress StageSelect 0\nwait 5\n");
    ASSERT_EQ(game.prepared(), 0);
    WindowService* window = game.window();
    if (!window) GTEST_SKIP() << "no window could be opened";
    Engine& engine = game.engine();
    game.runUntil([&] { return game.scriptDone(); }, 30);
    ASSERT_TRUE(GameController::instance()->game_started);
    PlayerManager* player = PlayerManager::instance();
    ASSERT_NE(player, nullptr);
    const Camera* camera = Camera::current(engine);
    ASSERT_NE(camera, nullptr);

    auto shoot = [&](const std::string& name) {
        const std::string path = dir.file(name);
        EXPECT_TRUE(window->saveScreenshot(path));
        testing::KeepScreenshot(path);
        return testing::LoadPng(path);
    };
    const RgbaImage with = shoot("sight-open.png");
    GameObject& shown = player->gameObject();
    shown.SetActive(false);
    const RgbaImage without = shoot("sight-no-player.png");
    shown.SetActive(true);
    const int playerPixels = testing::DifferingPixels(with, without);
    ASSERT_GT(playerPixels, 500) << "the player is drawn";

    // Halfway between the camera and the player, across the view and taller than it.
    const Vec3 eye = camera->transform().position(), at = shown.transform().position();
    {
        Engine::BuildScope scope(engine);
        GameObject& wall = engine.CreateObject("wall");
        wall.transform().setPosition((eye + at) * 0.5f);
        wall.transform().setRotation(camera->transform().rotation());
        wall.transform().setLocalScale({12, 12, 0.5f});
        wall.addComponent<MeshRenderer>(MeshKind::Cube, Color{0.3f, 0.2f, 0.5f, 1});
    }
    for (int f = 0; f < 30; ++f) engine.runFrame(1.0 / 60);
    const RgbaImage faded = shoot("sight-wall.png");
    // The same wall left opaque, as it was drawn before scenery faded.
    auto* focus = shown.getComponent<OcclusionFocus>();
    ASSERT_NE(focus, nullptr);
    focus->setEnabled(false);
    for (int f = 0; f < 30; ++f) engine.runFrame(1.0 / 60);
    const RgbaImage opaque = shoot("sight-wall-opaque.png");
    focus->setEnabled(true);

    // Of the pixels the player covers, most show the player through the faded wall.
    int seen = 0;
    for (int y = 0; y < with.height; ++y)
        for (int x = 0; x < with.width; ++x)
            if (with.pixel(x, y) != without.pixel(x, y) && faded.pixel(x, y) != opaque.pixel(x, y))
                ++seen;
    EXPECT_GT(seen, playerPixels / 2) << "the player shows through the wall";
}

}  // namespace
}  // namespace icetag
