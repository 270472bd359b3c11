#pragma once

#include <memory>
#include <string>
#include <vector>

#include "combat/ChangeAIPath.h"
#include "rules/EnvironmentSpawnAndWayPoints.h"
#include "platform/render/Camera.h"
#include "platform/storage/StoredSettingsService.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"
#include "player/PlayerManager.h"
#include "support/MatchArenaFixture.h"
#include "support/MenuRig.h"
#include "support/MetaSoundRig.h"

namespace icetag::testing {

// The classic flow's stage: a director (MatchArena) with the stage canvas, cameras, menu and
// results views, a sound manager, the player's character with its state, and two arenas with
// their own spawn points, routes and pickup points. Objects are named after their fields.
class ClassicFlowRig {
  public:
    static constexpr int kArenas = 2;
    static constexpr int kRoutes = 4;
    static constexpr int kSpawnPoints = 3;
    static constexpr int kIcePoints = 2;
    static constexpr Vec3 kVictoryPosition{-70, 0.5f, 30};

    explicit ClassicFlowRig(uint64_t seed = 1) : arena(seed), d(*arena.director) {
        sound = std::make_unique<MetaSoundRig>(MetaSoundRig::build(engine()));
        player = &arena.addCharacter("player", {-60, 0, 0}, true);
        d.playerIceAttack = *player;
        d.ice_attack_btn = player->iceAttackBtn;
        player->pm->_animator = player->animator;
        {
            Engine::BuildScope scope(engine());
            GameObject& root = player->gameObject();
            GameObject& crown = engine().CreateObject("crown", &root);
            crown.SetActive(false);
            // The state sits on the same object as the character's IceAttack, so both move,
            // deactivate and are looked up together.
            playerState = &root.addComponent<PlayerManager>();
            playerState->crown = crown;
            playerState->ice_box = player->iceBox;
            d.pm = *playerState;
        }
        GameObject& canvas = d.mainCanvas->gameObject();
        menu = MenuRig::build(engine(), canvas, 65, &player->gameObject());
        d.menuManager = *menu.menu;
        buildStageCanvas();
        buildWorld();
        buildArenas();
        // The director gets as many slots as each arena has routes and pickup points. They hold
        // none of the arenas' points yet; those stay in the arena records.
        d.way_points.resize(kRoutes);
        d.iceCubeSpawnPoints.resize(kIcePoints);
        // These are prefabs, not hiders: no object exists until one of them is called with an
        // engine.
        d.enemies = {hider("hiderA"), hider("hiderB")};
        d.vic_pos = kVictoryPosition;
        d.victory_controller = std::make_shared<AnimatorController>("victory");
        d.defeat_controller = std::make_shared<AnimatorController>("defeat");
    }

    Engine& engine() { return arena.engine; }
    StoredSettingsService& store() { return engine().service<StoredSettingsService>(); }

    // The texts a label was given, in order.
    std::vector<std::string> textsOf(const std::string& object) {
        std::vector<std::string> out;
        // Matching is by object name, so two labels with the same name would have their texts
        // mixed in one list.
        for (const auto& e : engine().trace().eventsOfKind("text"))
            if (e["object"] == object) out.push_back(e["text"].get<std::string>());
        return out;
    }
    std::vector<int> sfx() { return Traced<int>(engine().trace().events(), "sfx", "clip"); }
    // The hiders the director has spawned that are still in the scene.
    int liveHiders() const {
        int n = 0;
        // Entries that test false stay in the list, so this can be lower than seekEnemies.size().
        for (const auto& h : d.seekEnemies) n += h ? 1 : 0;
        return n;
    }

    // The mode button and arena `index`, as the player presses them.
    void chooseArena(int index) {
        d.OnClickSeek();
        d.StageSelect(index);
    }
    // Runs until play begins (the countdown is over); returns the seconds it took.
    double runCountdown() {
        return arena.runUntil([&] { return d.game_started; }, 10);
    }

    // Declared first because members are initialised in declaration order: d binds to this arena's
    // director, and the constructor body needs its engine. It is also destroyed last, after the
    // sound and menu built on that engine.
    MatchArena arena;
    GameController& d;
    std::unique_ptr<MetaSoundRig> sound;
    IceAttack* player = nullptr;
    PlayerManager* playerState = nullptr;
    MenuRig menu;
    // Not owned: the records are components of scene objects, so these pointers must not be used
    // once the engine is gone.
    std::vector<EnvironmentSpawnAndWayPoints*> arenas;
    GameObject* stageNoPanel = nullptr;

  private:
    template <class T>
    T& make(const std::string& name, GameObject* parent = nullptr) {
        return engine().CreateObject(name, parent).addComponent<T>();
    }

    void buildStageCanvas() {
        Engine::BuildScope scope(engine());
        auto& canvas = make<Canvas>("loadingStageCanvas");
        canvas.setEnabled(false);
        canvas.raycasterEnabled = false;
        d.loadingStageCanvas = canvas;
        GameObject& root = canvas.gameObject();
        d.backBtn = make<Image>("backBtn", &root);
        d.classicScrollRect = make<ScrollView>("classicScrollRect", &root);
        d.onlineScrollRect = make<ScrollView>("onlineScrollRect", &root);
        d.stageSelectText = make<Text>("stageSelectText", &root);
        d.stageSelectText->gameObject().SetActive(false);
        // The director is given only the label inside this panel, so the rig keeps the panel
        // itself for tests to look at.
        stageNoPanel = &engine().CreateObject("stage_no_panel", &root);
        d.stageNoText = make<Text>("stageNoText", stageNoPanel);
        d.changeAIPath = make<ChangeAIPath>("changeAIPath");
        d.changeAIPath->gameObject().SetActive(false);
    }

    void buildWorld() {
        Engine::BuildScope scope(engine());
        GameObject& hud = d.mainCanvas->gameObject();
        d.mainCam = make<Camera>("mainCam");
        // The starting state is the menu's: the game camera is off while the menu camera's object
        // is left active.
        d.mainCam->setEnabled(false);
        d.menuCam = engine().CreateObject("menuCam");
        d.mainEnv = engine().CreateObject("mainEnv");
        d.freeze_text_parent = engine().CreateObject("freeze_text_parent", &hud);
        d.freeze_text_parent->SetActive(false);
        // The label itself stays active; it is hidden through its inactive parent, so activating
        // the parent is enough to show it.
        d.freeze_num = make<Text>("freeze_num", d.freeze_text_parent.get());
        d.pause_icon = engine().CreateObject("pause_icon", &hud);
        d.pause_icon->SetActive(false);
        d.tap_to_continue = engine().CreateObject("tap_to_continue", &hud);
        d.tap_to_continue->SetActive(false);
        d.populatingText = make<Text>("populatingText", &hud);
        d.populatingText->gameObject().SetActive(false);
        auto& world = make<Canvas>("worldCanvas");
        world.setEnabled(false);
        d.worldCanvas = world;
        d.victory_virtual_cam = engine().CreateObject("victory_virtual_cam");
        d.victory_virtual_cam->SetActive(false);
        d.confetii = engine().CreateObject("confetii");
        d.confetii->SetActive(false);
        d.defeatVicPanel = menu.results;
    }

    void buildArenas() {
        Engine::BuildScope scope(engine());
        for (int a = 0; a < kArenas; ++a) {
            const std::string name = "arena_" + std::to_string(a);
            auto& record = make<EnvironmentSpawnAndWayPoints>(name);
            GameObject& root = record.gameObject();
            // Arenas lie 100 units apart, at x = 100 and x = 200, so a position alone tells which
            // arena a point belongs to.
            const float x = 100.0f * static_cast<float>(a + 1);
            auto point = [&](const std::string& what, Vec3 at) {
                GameObject& p = engine().CreateObject(name + "_" + what, &root);
                p.transform().setPosition(at);
                return Ref<GameObject>(p);
            };
            // Each route is two points one unit apart in z, and its x is shifted by the route
            // number: route 2 of arena 1 runs from (202, 0, 0) to (202, 0, 1).
            for (int r = 0; r < kRoutes; ++r) {
                EnvironmentSpawnAndWayPoints::Points route;
                for (int i = 0; i < 2; ++i)
                    route.points.push_back(
                        point("route" + std::to_string(r) + "_" + std::to_string(i),
                              {x + r, 0, static_cast<float>(i)}));
                // Routes start alternately at their first and second point: 0, 1, 0, 1.
                route.current_point = r % 2;
                record.way_points.push_back(route);
            }
            // Spawn points lie at z = 10, 11 and 12, pickup points at z = -10 and -11, and the
            // player's point between them at z = 0, so the kinds cannot be confused.
            for (int s = 0; s < kSpawnPoints; ++s)
                record.spawn_points.push_back(
                    point("spawn" + std::to_string(s), {x, 0, 10.0f + s}));
            for (int i = 0; i < kIcePoints; ++i)
                record.ice_points.push_back(point("ice" + std::to_string(i), {x, 0, -10.0f - i}));
            record.playerSpawnPoint = point("playerSpawn", {x, 0.5f, 0});
            // Switching off the root also takes its points out of the active scene, so both arenas
            // start inactive.
            root.SetActive(false);
            d.envLevels.emplace_back(&record);
            arenas.push_back(&record);
        }
    }

    static Prefab hider(const std::string& name) {
        // The name is captured by value because the prefab outlives this call. Each use makes a
        // new object with that same name, carrying the AI tag but no component added here.
        return [name](Engine& e) -> GameObject& {
            GameObject& h = e.CreateObject(name);
            h.setTag("AI");
            return h;
        };
    }
};

}  // namespace icetag::testing
