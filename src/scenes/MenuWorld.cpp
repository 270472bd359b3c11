#include "scenes/MenuWorld.h"

#include <algorithm>
#include <string>

#include "layouts/UiKit.h"
#include "match/FallingPlayers.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraTargetGroup.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SceneAtmosphere.h"
#include "platform/render/VirtualCamera.h"
#include "scenes/LightCeiling.h"
#include "scenes/SceneKit.h"
#include "scenes/SceneTags.h"

namespace icetag {
namespace {

constexpr Color kSnow{0.96f, 0.98f, 1.0f, 1};
constexpr Color kSnowShade{0.78f, 0.86f, 0.96f, 1};
constexpr Color kPodium{0.36f, 0.6f, 0.95f, 1};
constexpr Color kTrunk{0.45f, 0.3f, 0.2f, 1};
constexpr Color kPine{0.2f, 0.55f, 0.45f, 1};
constexpr Color kIgloo{0.85f, 0.93f, 1.0f, 1};
constexpr Color kGold{1.0f, 0.8f, 0.2f, 1};
constexpr Color kPlatform{0.55f, 0.75f, 1.0f, 1};
constexpr Color kCloudSea{0.95f, 0.97f, 1.0f, 1};

// The falling-players rig: a row of platforms high above a level sea of cloud, west of
// everything else, so that its camera (looking west) sees nothing but sky and cloud around
// them. Single clouds under them read as shapes looming at the bottom of the picture.
constexpr Vec3 kRigPosition{-400, 60, -120};
// Two rows of ten, the back one raised behind the front one like a stand: twenty characters in
// a frame close enough to tell each one, every platform in sight.
constexpr int kPlatformsPerRow = 10;
constexpr float kPlatformStep = 1.6f;
constexpr Vec3 kBackRowShift{-2.4f, 1.3f, 0};
constexpr Vec3 kFallingCamera{11, 4.8f, 0};
constexpr Vec3 kFallingLookAt{-1.2f, 1.1f, 0};

// Snow is matte: without the default gloss and edge light a pale snow face lit near the
// light ceiling stays short of full brightness where the sun glints or the view grazes it.
GameObject& snow(Engine& e, const char* name, GameObject& parent, MeshKind kind, Color colour,
                 const Vec3& at, const Vec3& size) {
    GameObject& o = MakeMesh(e, name, &parent, kind, colour, at, size);
    Material& surface = o.getComponent<MeshRenderer>()->material;
    surface.gloss = 0.08f;
    surface.rim = 0.05f;
    return o;
}

void tree(Engine& e, GameObject& parent, const Vec3& at, float height) {
    GameObject& t = MakeObject(e, "pine", &parent, {at});
    MakeMesh(e, "trunk", &t, MeshKind::Cylinder, kTrunk, {0, height * 0.15f, 0},
             {0.35f, height * 0.3f, 0.35f});
    for (int k = 0; k < 3; ++k)
        MakeMesh(e, "needles", &t, MeshKind::Cone, kPine, {0, height * (0.42f + 0.2f * k), 0},
                 {height * (0.55f - 0.12f * k), height * 0.36f, height * (0.55f - 0.12f * k)});
}

GameObject& confettiEmitter(Engine& e, const char* name, const Vec3& at, float rate) {
    GameObject& o = MakeObject(e, name, nullptr, {at});
    auto& p = o.addComponent<ParticleSystem>();
    p.particleMesh = MeshKind::Quad;
    p.pieceAspect = {1, 0.6f};
    p.colours = {Color{1, 0.3f, 0.4f, 1}, Color{1, 0.85f, 0.2f, 1}, Color{0.3f, 0.8f, 1, 1},
                 Color{0.5f, 0.9f, 0.4f, 1}, Color{0.8f, 0.5f, 1, 1}};
    p.burstCount = 60;
    p.ratePerSecond = rate;
    p.speedMin = 2;
    p.speedMax = 3.5f;
    p.spreadDegrees = 35;
    p.gravity = 0.25f;
    p.drag = 1.5f;
    p.lifetimeMin = 2;
    p.lifetimeMax = 3.5f;
    o.SetActive(false);
    return o;
}

void buildMenuCorner(Engine& e, MenuWorld& w) {
    GameObject& env = MakeObject(e, "mainEnv", nullptr, {MenuWorld::kHomePosition});
    w.mainEnv = &env;
    GameObject& ground =
        snow(e, "snowfield", env, MeshKind::Cube, kSnow, {0, -0.5f, 8}, {60, 1, 40});
    AddBox(ground);
    GameObject& podium = MakeMesh(e, "podium", &env, MeshKind::Cylinder, kPodium, {0, 0.015f, 0},
                                  {MenuWorld::kPodiumSize.x, 0.03f, MenuWorld::kPodiumSize.y});
    AddBox(podium);
    // A ring of snow banked over the podium's edge, its lower part sunk in the snow: where a
    // flattened ring meets the ground its faces look sideways, away from the sky, and would
    // show as a thin dark line around it.
    snow(e, "podium_rim", env, MeshKind::Torus, kSnow, {0, -0.03f, 0},
         {MenuWorld::kPodiumSize.x + 1.1f, 0.5f, MenuWorld::kPodiumSize.y + 1.1f});
    snow(e, "igloo", env, MeshKind::Hemisphere, kIgloo, {6, 0, 7}, {6, 5, 6});
    snow(e, "igloo_door", env, MeshKind::Hemisphere, kSnowShade, {4.6f, 0, 4.8f},
         {1.8f, 2.4f, 1.8f});
    // No tree stands in the middle, behind the title and the words under it.
    for (const Vec3& at : {Vec3{-5, 0, 5}, Vec3{-8, 0, 9}, Vec3{-9.5f, 0, 14}, Vec3{9, 0, 12},
                           Vec3{-11, 0, 4}, Vec3{12, 0, 6}})
        tree(e, env, at, 3.2f + 0.3f * at.z / 4);
    for (const Vec3& at : {Vec3{-2, 0, 6}, Vec3{3, 0, 9}, Vec3{-6.5f, 0, 2}})
        snow(e, "snow_heap", env, MeshKind::Hemisphere, kSnowShade, at, {2.2f, 1.2f, 2.2f});
    env.addComponent<SceneAtmosphere>().lighting = MenuWorld::HomeLighting();
}

void buildResultsStage(Engine& e, MenuWorld& w) {
    const Vec3 stand = MenuWorld::kVictoryPosition;
    GameObject& stage = MakeObject(e, "results_stage", nullptr, {stand - Vec3{0, 0.5f, 0}});
    w.resultsStage = &stage;
    // A small step only: whatever stands between the results camera and its UI hides the UI.
    w.winnerStep = &MakeMesh(e, "winner_step", &stage, MeshKind::RoundedBox, kGold, {0, 0.2f, 0},
                             {1.5f, 0.4f, 1.5f});
    w.plainStep = &MakeMesh(e, "plain_step", &stage, MeshKind::RoundedBox, kSnowShade, {0, 0.2f, 0},
                            {1.5f, 0.4f, 1.5f});
    w.plainStep->SetActive(false);
    // Far enough to stay behind the results UI.
    for (int k = 0; k < 5; ++k)
        snow(e, "peak", stage, MeshKind::Cone, k % 2 ? kSnowShade : kSnow,
             {static_cast<float>(k - 2) * 70, -20, -150 - static_cast<float>(k % 2) * 20},
             {90, 80 + static_cast<float>(k % 3) * 25, 60});
    // Low enough that the pieces peak inside the picture, not up under the banner.
    w.confetii = &confettiEmitter(e, "confetii", stand + Vec3{0, 2.6f, 1}, 40);
    w.confetti = &confettiEmitter(e, "confetti", stand + Vec3{0, 3.0f, 2}, 25);
    w.shopConfetti = &confettiEmitter(e, "shop_confetti",
                                      MenuWorld::kModeSelectionPosition + Vec3{0, 4.5f, 0}, 30);
}

GameObject& placedCamera(Engine& e, const char* name, const Vec3& at, const Vec3& lookAt) {
    GameObject& o = MakeObject(e, name, nullptr, {at});
    o.transform().setRotation(Quat::lookRotation(lookAt - at));
    return o;
}

VirtualCamera& virtualCamera(GameObject& o, int priority, Camera* camera) {
    auto& v = o.addComponent<VirtualCamera>();
    v.priority = priority;
    v.camera = camera;
    return v;
}

void buildCameras(Engine& e, MenuWorld& w, GameObject& player) {
    GameObject& main = MakeObject(e, "mainCam", nullptr, {{0, 10, -10}});
    main.setTag(SceneTags::MainCamera);
    auto& mainCamera = main.addComponent<Camera>();
    mainCamera.depth = 1;
    mainCamera.setEnabled(false);
    w.mainCam = &mainCamera;
    GameObject& follow = MakeObject(e, "main_virtual_cam", nullptr);
    auto& followCam = virtualCamera(follow, 10, &mainCamera);
    followCam.follow = &player;
    followCam.lookAt = &player;
    followCam.followOffset = {0, 8.5f, -8.5f};
    w.main_virtual_cam = &follow;

    GameObject& menu = placedCamera(e, "menuCam", {-84.28f, 2.1f, -6.8f}, {-84.6f, 1.0f, 0});
    auto& menuCamera = menu.addComponent<Camera>();
    w.menuCam = &menu;
    GameObject& menuView =
        placedCamera(e, "menu_virtual_cam", {-84.28f, 2.1f, -6.8f}, {-84.6f, 1.0f, 0});
    virtualCamera(menuView, 10, &menuCamera).fieldOfView = 50;

    const Vec3 stand = MenuWorld::kVictoryPosition;
    // Aimed a little to the winner's right (the screen's left), so that the winner stands
    // right of the middle, between the results panels.
    GameObject& victory = placedCamera(e, "victory_virtual_cam", stand + Vec3{0.1f, 2.4f, 9.4f},
                                       stand + Vec3{0.55f, 1.2f, 0});
    virtualCamera(victory, 30, &menuCamera).fieldOfView = 50;
    // The winner faces this camera, which looks the other way from the menu camera: the home
    // light turned with it keeps the character lit from the front. Made before the arenas, it
    // is the first light found while the results show, and the arena behind them is not.
    SceneLighting results = MenuWorld::HomeLighting();
    results.towardsSun = {-results.towardsSun.x, results.towardsSun.y, -results.towardsSun.z};
    victory.addComponent<SceneAtmosphere>().lighting = results;
    victory.SetActive(false);
    w.victory_virtual_cam = &victory;

    GameObject& slomo = MakeObject(e, "slomo_cam", nullptr, {{0, 10, -10}});
    auto& slomoCamera = slomo.addComponent<Camera>();
    slomoCamera.depth = 2;
    slomo.SetActive(false);
    w.slomo_cam = &slomo;
    GameObject& group = MakeObject(e, "CameraTargetGroup", nullptr);
    auto& ctg = group.addComponent<CameraTargetGroup>();
    ctg.AddMember(player, 1, 1);
    w.ctg = &ctg;
    GameObject& slomoView = MakeObject(e, "slomo_virtual_cam", nullptr);
    auto& slomoCam = virtualCamera(slomoView, 40, slomo.getComponent<Camera>());
    slomoCam.targetGroup = &ctg;
    slomoCam.followOffset = {4, 3, -5};
    slomoView.SetActive(false);
    w.slomo_virtual_cam = &slomoView;

    GameObject& lobby = placedCamera(e, "matchMakingCam", {-84.28f, 3, -9}, {-84.28f, 1, 0});
    virtualCamera(lobby, 15, &menuCamera);
    lobby.SetActive(false);
    w.matchMakingCam = &lobby;
}

void buildFallingRig(Engine& e, MenuWorld& w, int platforms) {
    GameObject& rig = MakeObject(e, "fallingPlayers", nullptr, {kRigPosition});
    auto& falling = rig.addComponent<FallingPlayers>();
    const int perRow = std::min(platforms, kPlatformsPerRow);
    for (int i = 0; i < platforms; ++i) {
        const int row = i / kPlatformsPerRow, column = i % kPlatformsPerRow;
        const float z = (static_cast<float>(column) - (perRow - 1) / 2.0f) * kPlatformStep;
        const Vec3 at = Vec3{0, -0.15f, z} + kBackRowShift * static_cast<float>(row);
        GameObject& cube = MakeMesh(e, "cube_" + std::to_string(i), &rig, MeshKind::RoundedBox,
                                    kPlatform, at, {1.3f, 0.3f, 1.3f});
        AddBox(cube);
        // Shown for the characters of a transition only.
        cube.SetActive(false);
        falling.cubes.emplace_back(&cube);
    }
    // A level sea of cloud far below, reaching to the horizon: depth without shapes.
    MakeMesh(e, "cloud_sea", &rig, MeshKind::Cube, kCloudSea, {-480, -40, 0}, {1000, 0.2f, 1400});
    // Its own sky, not the pink or dark one of the arena just played; the sun turned with the
    // camera (which looks west, where the menu camera looks north) lights the faces.
    SceneLighting sky = MenuWorld::HomeLighting();
    sky.towardsSun = {-sky.towardsSun.z, sky.towardsSun.y, sky.towardsSun.x};
    rig.addComponent<SceneAtmosphere>().lighting = sky;
    GameObject& view = MakeObject(e, "falling_cam", &rig, {kFallingCamera});
    view.transform().setRotation(Quat::lookRotation(kFallingLookAt - kFallingCamera));
    virtualCamera(view, 20, w.mainCam.get());
    rig.SetActive(false);
    w.fallingPlayers = &falling;
}

}  // namespace

SceneLighting MenuWorld::HomeLighting() {
    SceneLighting light;
    // The sun behind the menu camera, high enough to light the snow nearly fully and low enough
    // to light the character's front as well; the snow all around throws light back, so what
    // faces the ground stays pale too.
    light.towardsSun = Vec3{-0.45f, 0.75f, -0.55f}.normalized();
    light.groundAmbient = {0.42f, 0.45f, 0.52f, 1};
    light.clearColour = {0.62f, 0.82f, 1.0f, 1};
    light.fogColour = {0.8f, 0.9f, 1.0f, 1};
    return LightCeiling::Apply(light);
}

MenuWorld MenuWorld::Build(Engine& engine, GameObject& player, int fallingPlatforms) {
    MenuWorld w;
    buildMenuCorner(engine, w);
    buildResultsStage(engine, w);
    buildCameras(engine, w, player);
    buildFallingRig(engine, w, fallingPlatforms);
    return w;
}

}  // namespace icetag
