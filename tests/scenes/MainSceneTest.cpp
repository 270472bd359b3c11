#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <numbers>

#include "combat/IceAttack.h"
#include "match/FallingPlayers.h"
#include "match/GameController.h"
#include "meta/MenuManager.h"
#include "platform/core/Engine.h"
#include "platform/nav/NavigationWorld.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SceneAtmosphere.h"
#include "platform/storage/StoredSettingsService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiScreenGeometry.h"
#include "rules/EnvironmentSpawnAndWayPoints.h"
#include "scenes/MenuWorld.h"
#include "scenes/SceneCatalog.h"
#include "support/FrameRun.h"
#include "support/MainSceneBoot.h"
#include "support/RunGame.h"
#include "support/TempDir.h"

namespace icetag {
namespace {

using testing::RunFrames;

// Boots the real game headless and runs it until the main scene is up.
class MainSceneTest : public ::testing::Test {
  protected:
    MainSceneTest() {
        // Switched on before the boot, so that events traced while the scene starts, such as the
        // menu music, can still be read afterwards.
        engine.trace().keepInMemory(true);
        testing::BootMainScene(engine);
    }

    // Dereferences the instance unchecked, so it may be called only once the boot has created the
    // director.
    GameController& director() { return *GameController::instance(); }

    // Any object of the scene by name, shown or hidden: the roots are found through their
    // components, everything below them through the hierarchy.
    GameObject* findAnywhere(std::string_view name) {
        for (Component* c : engine.FindObjectsOfType<Component>(true)) {
            GameObject& root = c->gameObject().root();
            if (root.name() == name) return &root;
            if (GameObject* found = root.findChild(name)) return found;
        }
        // Null lets the name checks report each absent object and carry on; other tests
        // dereference the result at once and rely on the object being there.
        return nullptr;
    }

    Engine engine;
};

TEST_F(MainSceneTest, SplashHandsOverToAMainSceneThatRuns) {
    ASSERT_EQ(engine.currentScene(), 1);
    RunFrames(engine, 120);
    ASSERT_NE(GameController::instance(), nullptr);
    EXPECT_EQ(director().iceAttacks.size(), 1u) << "the player registers first";
    ASSERT_TRUE(director().playerIceAttack);
    EXPECT_TRUE(director().playerIceAttack->isPlayer);

    bool menuMusic = false;
    for (const auto& e : engine.trace().eventsOfKind("music"))
        menuMusic = menuMusic || (e["source"] == "mainMenuBgm" && e["action"] == "play");
    EXPECT_TRUE(menuMusic);
    // The home screen offers both modes.
    for (const char* op : {"OnClickSeek", "OnClickKnockOut"}) {
        bool reachable = false;
        for (Button* b : engine.FindObjectsOfType<Button>())
            reachable = reachable || (b->boundTo(op) && b->reachable());
        EXPECT_TRUE(reachable) << op;
    }
}

// Sizes are mostly lower bounds: an array may be longer than the indexes used on it, but a shorter
// one would be read past its end during play.
TEST_F(MainSceneTest, DirectorFieldsMeetTheLimitsItIndexesBy) {
    GameController& d = director();
    EXPECT_GE(d.envLevels.size(), 6u);
    for (const auto& arena : d.envLevels) {
        ASSERT_TRUE(arena);
        // An arena's points are measured against the director's own arrays: with the director's 4
        // way points, each arena needs at least 4.
        EXPECT_GE(arena->way_points.size(), d.way_points.size());
        EXPECT_GE(arena->ice_points.size(), d.iceCubeSpawnPoints.size());
        EXPECT_FALSE(arena->spawn_points.empty());
        EXPECT_TRUE(arena->playerSpawnPoint);
    }
    EXPECT_EQ(d.way_points.size(), 4u);
    EXPECT_GE(d.levels.size(), static_cast<size_t>(d.max_levels));
    EXPECT_GE(d.stage.size(), 3u);
    EXPECT_GE(d.lastImage.size(), 3u);
    ASSERT_TRUE(d.fallingPlayers);
    EXPECT_GE(d.fallingPlayers->cubes.size(), 20u);
    EXPECT_GE(d.enemies.size(), 4u);
    EXPECT_TRUE(d.iceCubeCollectable);
    for (const Ref<Image>& marker : d.lastImage) EXPECT_TRUE(marker);

    // Scene objects referenced by a field carry the field's name.
    const std::vector<std::pair<std::string, GameObject*>> named = {
        {"hide_btn", d.hide_btn.get()},
        {"seek_btn", d.seek_btn.get()},
        {"ice_attack_btn", d.ice_attack_btn.get()},
        {"count_down_text", d.count_down_text ? &d.count_down_text->gameObject() : nullptr},
        {"populatingText", d.populatingText ? &d.populatingText->gameObject() : nullptr},
        {"freeze_text_parent", d.freeze_text_parent.get()},
        {"pause_icon", d.pause_icon.get()},
        {"timer_text", d.timer_text ? &d.timer_text->gameObject() : nullptr},
        {"stageNoText", d.stageNoText ? &d.stageNoText->gameObject() : nullptr},
        {"totalPlayersQualifiedText",
         d.totalPlayersQualifiedText ? &d.totalPlayersQualifiedText->gameObject() : nullptr},
        {"mainEnv", d.mainEnv.get()},
        {"menuCam", d.menuCam.get()},
        {"victory_virtual_cam", d.victory_virtual_cam.get()},
        {"confetii", d.confetii.get()},
        {"tap_to_continue", d.tap_to_continue.get()},
    };
    // The last check also catches duplicates: if another object of the same name is found first,
    // the lookup returns that one and not the object in the field.
    for (const auto& [name, object] : named) {
        ASSERT_NE(object, nullptr) << name;
        EXPECT_EQ(object->name(), name);
        EXPECT_EQ(findAnywhere(name), object) << name;
    }
    for (const char* name : {"levelCompleteUI",
                             "gameOverText",
                             "_1stPrize",
                             "pillar",
                             "totalCoinsText",
                             "totalCoinsTextMain",
                             "levelCompleteBtns",
                             "unlockedItemUI",
                             "startBtn",
                             "bg",
                             "characterSelectionUI",
                             "priceText",
                             "buyEquipText",
                             "outOfCashText",
                             "tap_to_dodge",
                             "main_virtual_cam",
                             "slomo_cam",
                             "slomo_virtual_cam",
                             "CameraTargetGroup",
                             "music",
                             "sound",
                             "main_audio",
                             "bgm_audio",
                             "bgmAudio3",
                             "mainMenuBgm",
                             "stageSelectionBgm",
                             "victoryBgm",
                             "defeatBgm",
                             "joystick"})
        EXPECT_NE(findAnywhere(name), nullptr) << name;
}

TEST_F(MainSceneTest, ShowingAnArenaHandsItsNavigationMeshOver) {
    GameController& d = director();
    NavigationWorld& navigation = engine.service<NavigationWorld>();
    // The starting state matters: with an arena already shown, the mesh found below would not
    // prove that showing this one supplied it.
    for (const auto& arena : d.envLevels) EXPECT_FALSE(arena->gameObject().activeSelf());
    EXPECT_EQ(navigation.navMesh(), nullptr);
    auto& arena = *d.envLevels[2];
    arena.gameObject().SetActive(true);
    // No frame has run since SetActive, so the mesh must be handed over within that call.
    ASSERT_NE(navigation.navMesh(), nullptr);
    const NavPath path = navigation.CalculatePath(arena.playerSpawnPoint->transform().position(),
                                                  arena.spawn_points[3]->transform().position());
    // Complete demands a route all the way to the spawn point.
    EXPECT_EQ(path.status, NavPathStatus::Complete);
    // Nothing is checked after these frames; the shown arena just has to run through them with no
    // match started.
    RunFrames(engine, 30);
}

// The sound panel in front takes every press inside it, and choosing a mode or the shop
// closes it.
TEST_F(MainSceneTest, TheSoundPanelTakesItsPressesAndLeavesWithTheHomeScreen) {
    auto button = [&](const char* name) { return findAnywhere(name)->getComponent<Button>(); };
    const Vec2 screen = engine.input().screenSize();
    for (const char* leaves : {"seek_btn", "hide_btn", "shop_btn"}) {
        RunFrames(engine, 120);
        button("settings_btn")->Click();
        GameObject& panel = *findAnywhere("settings_panel");
        ASSERT_TRUE(panel.activeSelf());
        button(leaves)->Click();
        // Checked before another frame runs, so the click itself has to close the panel.
        EXPECT_FALSE(panel.activeSelf()) << leaves;
        // The click has left the home screen, so the scene is loaded afresh for the next button.
        // Objects of the old scene must not be used after this, which is why button and panel are
        // looked up anew in each round.
        engine.LoadScene(1);
        engine.runFrame(testing::kFrame);
    }

    // Where it overlaps a home button, the press is the panel's; wherever it is laid out, a
    // panel over the whole screen shows it.
    RunFrames(engine, 120);
    button("settings_btn")->Click();
    Image& panel = *findAnywhere("settings_panel")->getComponent<Image>();
    // Stretched over the whole screen, the panel covers the centre of seek_btn whatever the normal
    // layout is.
    panel.rect = RectLayout::stretch();
    Button& seek = *button("seek_btn");
    const Button* hit =
        UiScreenGeometry::buttonAt(engine, UiScreenGeometry::rect(seek, screen).center(), screen);
    // Two answers are right: no button at all, when the point falls on the bare panel, or a button
    // that is a direct child of the panel.
    EXPECT_TRUE(hit == nullptr || hit->gameObject().parent() == &panel.gameObject())
        << "the press is the panel's, not " << hit->gameObject().name();
    Button& ok = *button("settings_close");
    // The panel must block what lies behind it without swallowing presses meant for its own
    // button.
    EXPECT_EQ(
        UiScreenGeometry::buttonAt(engine, UiScreenGeometry::rect(ok, screen).center(), screen),
        &ok);
}

// Wherever the menu poses the character, it stands on its podium, and every way back to the
// home screen brings it back to the podium's middle.
TEST_F(MainSceneTest, TheCharacterStandsOnItsPodiumOnEveryMenuScreen) {
    engine.service<StoredSettingsService>().SetInt("Classic Tut Played", 1);
    auto button = [&](const char* name) { return findAnywhere(name)->getComponent<Button>(); };
    // This reference is kept for the whole test, which works because the scene is not loaded again
    // in it.
    const Transform& character = engine.FindObjectOfType<MenuManager>()->player->transform();
    // The character's half width stays on the podium too.
    auto onPodium = [&] {
        const Vec3 p = character.position() - MenuWorld::kHomePosition;
        // The podium is treated as an ellipse, its half axes shortened by 0.5 for the character's
        // half width. For a podium 4 wide, a is 1.5: standing 1.5 to the side gives exactly 1 and
        // passes, 1.6 gives about 1.14 and fails.
        const float a = MenuWorld::kPodiumSize.x / 2 - 0.5f,
                    b = MenuWorld::kPodiumSize.y / 2 - 0.5f;
        return (p.x * p.x) / (a * a) + (p.z * p.z) / (b * b) <= 1;
    };
    auto atHome = [&] {
        // The full distance is taken, height included, so a character sunk into or floating above
        // its place is not at home either.
        return (character.position() - MenuWorld::kHomePosition).length() < 0.05f;
    };
    RunFrames(engine, 240);
    EXPECT_TRUE(atHome());

    button("shop_btn")->Click();
    // The waits give the character time to settle before its place is measured.
    RunFrames(engine, 240);
    EXPECT_TRUE(onPodium()) << "in the shop at x " << character.position().x;
    // Together with the check above, this means that it has moved, but not over the edge.
    EXPECT_FALSE(atHome()) << "in the shop it steps aside for the panel";
    button("shop_back_btn")->Click();
    RunFrames(engine, 240);
    EXPECT_TRUE(atHome()) << "back from the shop";

    button("seek_btn")->Click();
    RunFrames(engine, 60);
    ASSERT_TRUE(findAnywhere("back_button")->activeInHierarchy());
    button("back_button")->Click();
    RunFrames(engine, 240);
    EXPECT_TRUE(atHome()) << "back from the arena list, at x " << character.position().x;
}

// Between knock-out stages the falling camera shows the row of platforms against its sky:
// nothing else in its view looms large (a near cloud or a far mountain read as big white
// shapes at the bottom of the picture).
TEST_F(MainSceneTest, TheFallingPlayersViewShowsNothingLargeButThePlatforms) {
    const Transform& view = findAnywhere("falling_cam")->transform();
    const Vec3 eye = view.position(), ahead = view.forward();
    // Wider than the picture's height, to catch what shows at the corners of a wide window.
    const float halfView = 45 * std::numbers::pi_v<float> / 180;
    const float largest = 20 * std::numbers::pi_v<float> / 180;
    // Its sky is its own, not that of the arena just played (the menu corner is away then).
    GameObject& rig = director().fallingPlayers->gameObject();
    // Showing an arena while the rig is on gives its sky the chance to win; the first active
    // atmosphere in the list must still be the rig's.
    director().mainEnv->SetActive(false);
    director().envLevels[1]->gameObject().SetActive(true);
    rig.SetActive(true);
    const auto skies = engine.FindObjectsOfType<SceneAtmosphere>();
    ASSERT_FALSE(skies.empty());
    EXPECT_EQ(&skies.front()->gameObject(), &rig) << skies.front()->gameObject().name();
    // Hidden meshes count too, so the result does not depend on which arena happens to be shown.
    for (const MeshRenderer* mesh : engine.FindObjectsOfType<MeshRenderer>(true)) {
        const GameObject& object = mesh->gameObject();
        if (object.name().starts_with("cube_")) continue;
        const Vec3 to = object.transform().position() - eye;
        const float distance = to.length();
        // The dot product divided by the distance is the cosine of the angle off the view's axis;
        // below cos 45°, about 0.71, the object's centre lies outside the cone. The distance test
        // comes first to avoid dividing by zero.
        if (distance < 1e-3f || dot(to, ahead) / distance < std::cos(halfView)) continue;
        const Vec3 size = object.transform().lossyScale();
        // A level layer far below, like a sea of cloud, looms nowhere.
        if (size.y < 1 && object.transform().position().y < eye.y - 30) continue;
        // The longest side stands for the whole object, as if seen face on. Something 10 across
        // spans about 28° at a distance of 20 and fails the 20° limit; at 30 it spans about 19°
        // and passes.
        const float extent = std::max({size.x, size.y, size.z});
        EXPECT_LT(2 * std::atan(extent / 2 / distance), largest)
            << object.name() << " at " << distance << " m, " << extent << " m across";
    }
}

TEST(SceneCatalog, BrokenContentStopsTheRunNamingFileTableAndLimit) {
    testing::TempDir dir;
    const std::filesystem::path assets = dir.path() / "assets";
    // The damage is done to a copy, so the real assets stay as they are for other tests.
    std::filesystem::copy(DefaultAssetsDir(), assets, std::filesystem::copy_options::recursive);
    nlohmann::json stages;
    // The unnamed stream closes at the end of this statement, before the same file is opened for
    // writing; the one below likewise closes before the game reads the table.
    std::ifstream(assets / "tables/stages.json") >> stages;
    stages["stage"][1]["totalPlayersWhoCanQualify"] = 1;
    std::ofstream(assets / "tables/stages.json") << stages.dump();

    // The quotes keep a path with spaces in one piece, and the data directory lies in the
    // temporary one too, apart from any stored progress.
    const auto run = testing::RunGameWithEnvironment(
        "ICETAG_ASSETS_DIR='" + assets.string() + "'",
        "--headless --seconds 1 --data-dir '" + dir.file("data") + "'");
    EXPECT_GT(run.exitCode, 0) << run.output;  // a refusal, not a crash
    // File, table, row and field must appear together in one message, and the row is the index
    // changed above.
    EXPECT_NE(run.output.find("tables/stages.json, table stage[1].totalPlayersWhoCanQualify"),
              std::string::npos)
        << run.output;
}

}  // namespace
}  // namespace icetag
