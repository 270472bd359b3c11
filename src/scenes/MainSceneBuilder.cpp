#include "scenes/MainSceneBuilder.h"

#include "combat/ChangeAIPath.h"
#include "combat/EnemyManager.h"
#include "combat/EnemyTurn.h"
#include "combat/VFXManager.h"
#include "layouts/UiKit.h"
#include "match/GameController.h"
#include "meta/MenuManager.h"
#include "meta/Quit.h"
#include "meta/SoundManager.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/OffscreenIndicatorTarget.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ScrollView.h"
#include "rules/EnvironmentSpawnAndWayPoints.h"
#include "scenes/AiCharacterTemplate.h"
#include "scenes/ArenaBuilder.h"
#include "scenes/CharacterBuilder.h"
#include "scenes/KnockOutGuides.h"
#include "scenes/MainSceneWiring.h"
#include "scenes/SceneAssets.h"
#include "scenes/SceneKit.h"
#include "scenes/SceneTags.h"
#include "scenes/ShopWiring.h"
#include "scenes/SoundRig.h"

namespace icetag {
namespace {

Canvas& makeCanvas(Engine& engine, const char* name, Canvas::RenderMode mode, int order) {
    auto& canvas = engine.CreateObject(name).addComponent<Canvas>();
    canvas.renderMode = mode;
    canvas.sortingOrder = order;
    return canvas;
}

// The crowned seeker walks the arena on its own agent, through the other bodies; its hider
// component is there for the mud to slow it, and stays off. It is marked in gold, on screen
// and off it, so the player always knows where it is coming from.
void placeSeeker(Engine& engine, const GameContent& content, const SceneAssets& assets,
                 const ArenaContent& arenaContent, BuiltArena& arena) {
    if (!arena.seekerSpot || !arenaContent.seeker) return;
    CharacterBuilder::Options options;
    options.role = CharacterBuilder::Role::Seeker;
    options.name = "Seeker";
    options.skinChoice = {1};
    for (int c = 0; c < OutfitContent::kCategories; ++c) options.itemChoice[c] = {0};
    CharacterParts seeker =
        CharacterBuilder::Build(engine, content.outfits, options, arena.seekerSpot.get());
    GameObject& root = *seeker.root;
    root.setTag("Untagged");
    // It catches by reaching the player, so its body must not shove the player away.
    root.getComponent<CapsuleCollider>()->setIsTrigger(true);
    seeker.enemyBody->getComponent<BoxCollider>()->setIsTrigger(true);
    seeker.animator->runtimeAnimatorController = assets.enemyLocomotion;

    auto& agent = root.addComponent<NavMeshAgent>();
    agent.setAcceleration(16);
    agent.setAngularSpeed(720);
    root.addComponent<EnemyManager>().setEnabled(false);
    seeker.rescueZone->setName("radar");
    if (auto* marker = seeker.indicator->getComponent<OffscreenIndicatorTarget>()) {
        marker->colour = Color{1.0f, 0.78f, 0.15f, 1};
        marker->showBox = true;
    }

    auto& turn = root.addComponent<EnemyTurn>();
    turn.sphere = seeker.rescueZone->getComponent<SphereCollider>();
    turn.crown = seeker.crown;
    turn.ice_bowl = assets.seekerBowl;
    turn.time_scale_for_attack = arenaContent.seeker->time_scale_for_attack;
    turn.throw_every_seconds = arenaContent.seeker->throw_every_seconds;
}

}  // namespace

MainScene MainScene::Build(Engine& engine, std::shared_ptr<const GameContent> content) {
    MainScene scene;
    // Its screens and cameras keep clear of the banner's strip, and so do those of the scenes
    // that follow.
    engine.screenInsets().topDp = BannerStripDpFor(engine);
    // Shatter pieces fall through the characters they broke off.
    engine.service<PhysicsWorld>().IgnoreLayerCollision(SceneLayers::Characters,
                                                        SceneLayers::ShatterPieces);
    scene.assets = SceneAssets::Make();

    // The director comes first: every character registers with it when it appears.
    GameObject& directorObject = engine.CreateObject("GameController");
    scene.director = &directorObject.addComponent<GameController>();
    scene.sound = &SoundRig::Build(engine);
    engine.CreateObject("VFXManager").addComponent<VFXManager>().particle =
        scene.assets->freezeEffect;
    engine.CreateObject("Quit").addComponent<Quit>();

    MainUi& ui = scene.ui;
    // On top of the scene at home and in play; the results put it behind the character.
    ui.mainCanvas = &makeCanvas(engine, "mainCanvas", Canvas::RenderMode::ScreenOverlay, 0);
    scene.menu = &ui.mainCanvas->gameObject().addComponent<MenuManager>();
    ui.loadingStageCanvas =
        &makeCanvas(engine, "loadingStageCanvas", Canvas::RenderMode::ScreenOverlay, 10);
    ui.loadingStageCanvas->setEnabled(false);
    // Under the main canvas: the HUD's counters and controls stay on top of the markers.
    ui.markerCanvas = &makeCanvas(engine, "markerCanvas", Canvas::RenderMode::ScreenOverlay, -1);
    ui.worldCanvas = &makeCanvas(engine, "worldCanvas", Canvas::RenderMode::World, 0);
    ui.worldCanvas->setEnabled(false);
    BuildHomeUi(engine, ui);
    BuildTutorialDoor(engine, ui);
    BuildShopUi(engine, ui, content->outfits);
    BuildHudUi(engine, ui);
    BuildResultsUi(engine, ui, content->outfits);
    BuildStageCanvas(engine, ui, *content);

    scene.player = PlayerCharacter::Build(engine, *content, *scene.assets, ui);
    scene.world =
        MenuWorld::Build(engine, *scene.player.parts.root, content->manifest.fallingPlatforms);
    const AiCharacterTemplate::SceneLinks links{scene.world.slomo_virtual_cam,
                                                scene.world.slomo_cam};
    for (int kind = 0; kind < AiCharacterTemplate::kKinds; ++kind)
        scene.enemies.push_back(AiCharacterTemplate::Make(content, *scene.assets, links, kind));
    for (size_t i = 0; i < content->envLevels.size(); ++i) {
        scene.arenas.push_back(
            ArenaBuilder::Build(engine, content->envLevels[i], static_cast<int>(i), scene.assets));
        placeSeeker(engine, *content, *scene.assets, content->envLevels[i], scene.arenas.back());
    }

    GameObject& aiPath = MakeObject(engine, "changeAIPath", nullptr, {{0, -40, 0}});
    AddBox(aiPath, true, {8, 4, 8});
    aiPath.addComponent<ChangeAIPath>();

    MainSceneWiring::WireDirector(scene, *content, aiPath);
    MainSceneWiring::WirePlayer(scene);
    MainSceneWiring::WireMenu(scene, *aiPath.getComponent<ChangeAIPath>());
    MainSceneWiring::WireLadderLine(scene, *content);
    MainSceneWiring::WireSound(scene);
    MainSceneWiring::BindButtons(engine, scene);
    KnockOutGuides::Build(engine, scene);
    ShopWiring::Wire(engine, scene, *content);
    return scene;
}

}  // namespace icetag
