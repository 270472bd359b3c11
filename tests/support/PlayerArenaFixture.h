/*
 * Assembles a small playable world in memory and gives tests handles to steer it and read back
 * what happened. The constructor builds the sound rig, navigation mesh, director, effects, floor,
 * canvas and player in that order; hiders and routes are added afterwards through addHider and
 * setRoutes. A test then starts play, moves the player with setStick, advances time with the run
 * methods, and reads the footprints or the traced sound effects. The raw pointers handed out refer
 * to objects in the arena's engine and are good only while it lives.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "combat/EnemyManager.h"
#include "combat/Explode.h"
#include "combat/IceAttack.h"
#include "combat/VFXManager.h"
#include "match/GameController.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/device/DeviceService.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavigationWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Decal.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/OffscreenIndicatorTarget.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Text.h"
#include "player/FootPrintDetector.h"
#include "player/PlayerManager.h"
#include "player/PlayerMovement.h"
#include "support/FrameRun.h"
#include "support/MetaSoundRig.h"
#include "support/TraceEvents.h"

namespace icetag::testing {

// A flat arena for the player and the hiders: a director, the sound manager and effect
// manager, a floor with a real navigation mesh, the on-screen stick, and a player with its
// state, movement, animator, body and foot anchors. Hiders carry a kinematic body, a navigation
// agent, an animator, an ice attack with no balls, an ice block that shatters and an indicator.
class PlayerArena {
  public:
    static constexpr double kStep = kFrame;
    static constexpr int kCharacterLayer = 8;
    static constexpr float kPlayerSpeed = 5;
    static constexpr float kHiderSpeed = 6;

    struct Player {
        GameObject* root = nullptr;
        PlayerManager* state = nullptr;
        PlayerMovement* movement = nullptr;
        Animator* animator = nullptr;
        Rigidbody* body = nullptr;
        FootPrintDetector* leftFoot = nullptr;
        FootPrintDetector* rightFoot = nullptr;
        Text* prompt = nullptr;
    };

    struct Hider {
        GameObject* root = nullptr;
        EnemyManager* ai = nullptr;
        NavMeshAgent* agent = nullptr;
        Animator* animator = nullptr;
        IceAttack* attack = nullptr;
        // Null when the hider was added with a sensor radius of zero.
        SphereCollider* sensor = nullptr;
        GameObject* ice = nullptr;
        GameObject* indicator = nullptr;
        OffscreenIndicatorTarget* indicatorTarget = nullptr;
    };

    struct Options {
        Vec3 playerAt{0, 0, 0};
        // A kinematic player stays exactly where a test puts it.
        bool kinematicPlayer = false;
        // Half the side length, shared by the floor box and the navigation mesh: 45 makes both run
        // from -45 to 45 on x and z.
        float floorHalfSize = 45;
    };

    // A separate constructor instead of a default argument for the options: the default member
    // values of a nested struct cannot be used in a default argument until the outer class is
    // complete, but they can be used in this initialiser.
    explicit PlayerArena(uint64_t seed = 1) : PlayerArena(Options{}, seed) {}
    // The sound rig is built in a scope of its own that has closed before this body opens its
    // scope, so the SoundManager is complete before the director, the effects or the player exist.
    // The navigation mesh is likewise in place before any hider's agent is created.
    explicit PlayerArena(const Options& options, uint64_t seed = 1)
        : engine(seed), sound(MetaSoundRig::build(engine)) {
        engine.trace().keepInMemory(true);
        buildNavMesh(options.floorHalfSize);
        Engine::BuildScope scope(engine);
        GameObject& directorObject = engine.CreateObject("GameController");
        director = &directorObject.addComponent<GameController>();
        // An empty level table: a test's freezes never end the level.
        director->levels.clear();

        GameObject& effects = engine.CreateObject("VFXManager");
        vfx = &effects.addComponent<VFXManager>();
        vfx->particle = [](Engine& e) -> GameObject& { return e.CreateObject("FreezeBurst"); };

        floor = &engine.CreateObject("floor");
        // The box is 1 high and centred at -0.5, so its top lies at y = 0, level with the
        // navigation mesh.
        floor->transform().setPosition({0, -0.5f, 0});
        floor->addComponent<BoxCollider>().setSize(
            {options.floorHalfSize * 2, 1, options.floorHalfSize * 2});

        // The canvas has to exist before buildPlayer runs, because the dodge prompt is created as
        // its child.
        canvas = &engine.CreateObject("canvas");
        canvas->addComponent<Canvas>();
        joystick = &engine.CreateObject("joystick", canvas).addComponent<Joystick>();
        buildPlayer(options);
    }

    // Places the hider with its feet at `at`. The build scope stays open until the return, so the
    // references between its components are all set before their creation calls. A sensor radius
    // of zero or less leaves the trigger sphere out, and the AI's sphereCollider is then not
    // assigned.
    Hider addHider(const std::string& name, Vec3 at, float sensorRadius = 0) {
        Engine::BuildScope scope(engine);
        Hider h;
        GameObject& root = engine.CreateObject(name);
        h.root = &root;
        root.setTag("AI");
        root.setLayer(kCharacterLayer);
        root.transform().setPosition(at);
        auto& body = root.addComponent<Rigidbody>();
        body.setIsKinematic(true);
        body.setFreezeRotation(true);
        // Radius 0.5 with the centre 0.5 up puts the sphere's lowest point at the root, so the
        // root's position is the point on the ground. The centre is set while this is the only
        // sphere collider on the object; after the sensor is added, a lookup by type would no
        // longer clearly mean this one.
        root.addComponent<SphereCollider>().setRadius(0.5f);
        root.getComponent<SphereCollider>()->setCenter({0, 0.5f, 0});
        if (sensorRadius > 0) {
            h.sensor = &root.addComponent<SphereCollider>();
            h.sensor->setIsTrigger(true);
            h.sensor->setRadius(sensorRadius);
        }
        h.agent = &root.addComponent<NavMeshAgent>();
        h.agent->setSpeed(kHiderSpeed);
        // At this rate an agent starting from rest needs about 0.1 s to reach its speed of 6.
        h.agent->setAcceleration(60);
        h.animator = &root.addComponent<Animator>();

        h.ice = &engine.CreateObject("ice", &root);
        h.ice->addComponent<MeshRenderer>(MeshKind::Cube, Color{0.6f, 0.9f, 1, 0.5f});
        auto& shatter = h.ice->addComponent<Explode>();
        shatter.cubesPerAxis = 2;
        h.ice->SetActive(false);
        h.indicator = &engine.CreateObject("indicator", &root);
        h.indicatorTarget = &h.indicator->addComponent<OffscreenIndicatorTarget>();
        h.indicatorTarget->setEnabled(false);

        h.attack = &root.addComponent<IceAttack>();
        h.attack->meshAgent = h.agent;
        h.attack->animator = h.animator;

        h.ai = &root.addComponent<EnemyManager>();
        // Only the size is set here; the entries stay at their defaults, and setRoutes fills the
        // director's list, not this one.
        h.ai->spawn_points.resize(EnemyManager::kDirectorRoutes);
        // The ice block and its shatter are handed to the EnemyManager; the hider's IceAttack gets
        // only the agent and the animator.
        h.ai->ice = h.ice;
        h.ai->explode = shatter;
        h.ai->indicator = h.indicator;
        if (h.sensor) h.ai->sphereCollider = h.sensor;
        h.ai->left_foot = &foot(root, "hider_left_foot", {-0.2f, 0, 0});
        h.ai->right_foot = &foot(root, "hider_right_foot", {0.2f, 0, 0});
        return h;
    }

    // The director's four routes, as SpawnLevel leaves them for the hiders.
    void setRoutes(const std::vector<std::vector<Vec3>>& routes) {
        // A second call replaces the routes the director sees, but the point objects of the
        // earlier call stay in the engine under the same names. An empty inner list still adds a
        // route, one without points, so route numbers match the positions in `routes`.
        director->way_points.clear();
        for (size_t r = 0; r < routes.size(); ++r) {
            GameController::Points route;
            for (size_t i = 0; i < routes[r].size(); ++i) {
                GameObject& point =
                    engine.CreateObject("route" + std::to_string(r) + "_point" + std::to_string(i));
                point.transform().setPosition(routes[r][i]);
                route.points.emplace_back(point);
            }
            director->way_points.push_back(std::move(route));
        }
    }

    static Prefab footprintPrefab() {
        return [](Engine& e) -> GameObject& {
            // The footprints method finds prints by this exact name together with the Decal
            // component, so a change to either has to be made in both places.
            GameObject& print = e.CreateObject("FootPrint");
            print.addComponent<Decal>();
            print.transform().setLocalScale({1, 1.3f, 1});
            return print;
        };
    }

    void setMemoryMb(int megabytes) {
        engine.service<DeviceService>().device().overrideMemoryMb(megabytes);
    }

    // Writes the director's fields directly, so nothing that normally happens on the way to the
    // start of play is run. Call it after the hiders and routes a test needs are in place.
    void startPlay(GameController::GameState mode) {
        director->game_state = mode;
        director->game_started = true;
    }

    void setStick(float h, float v) { engine.input().setStickOverride({h, v}); }

    void runFrames(int frames) { RunFrames(engine, frames); }
    // Adding 0.5 before the cut rounds to the nearest whole frame: a time worth 2.6 frames runs 3,
    // and one worth 2.4 runs 2.
    void runSeconds(double seconds) { runFrames(static_cast<int>(seconds / kStep + 0.5)); }
    // Runs frames until `done` holds, at most `limit` seconds; true when it came to hold.
    template <class Done>
    bool runUntil(Done done, double limit) {
        // The time returned here is dropped and `done` is asked once more, so a run that hits the
        // limit gives false. The condition must therefore bear being called again without changing
        // its answer.
        RunFramesUntil(engine, done, limit);
        return done();
    }

    // Footprints lying in the scene now.
    std::vector<GameObject*> footprints() const {
        std::vector<GameObject*> found;
        for (Decal* d : engine.FindObjectsOfType<Decal>())
            if (d->gameObject().name() == "FootPrint") found.push_back(&d->gameObject());
        return found;
    }

    // Clip numbers of the effects in the order of the trace, which is available because the
    // constructor tells the engine to keep its trace in memory.
    std::vector<int> sfxClips() { return Traced<int>(engine.trace().events(), "sfx", "clip"); }

    // Must stay declared before `sound`: members are initialised in declaration order, and the
    // sound rig is built from a live engine. Destruction runs the other way, so the engine also
    // outlives the rig's references.
    Engine engine;
    MetaSoundRig sound;
    GameController* director = nullptr;
    VFXManager* vfx = nullptr;
    GameObject* floor = nullptr;
    GameObject* canvas = nullptr;
    Joystick* joystick = nullptr;
    Player player;

  private:
    void buildNavMesh(float halfSize) {
        TriangleMesh ground;
        // The corner order makes the quad face up. With a half size of 1, the edges from the first
        // corner to the second and third are (0, 0, 2) and (2, 0, 2), and their cross product is
        // (0, 4, 0). Reversing the order would turn the ground face down.
        ground.addQuad({-halfSize, 0, -halfSize}, {-halfSize, 0, halfSize}, {halfSize, 0, halfSize},
                       {halfSize, 0, -halfSize});
        NavMeshSettings settings;
        // With the default half size the ground is 90 wide, which comes to 360 cells of this size
        // along each side.
        settings.cellSize = 0.25f;
        engine.service<NavigationWorld>().setNavMesh(NavMeshBuilder::build(ground, settings));
    }

    // Opens no build scope itself; addHider and buildPlayer call it inside theirs, so foot_print
    // is set before the detector's creation call.
    FootPrintDetector& foot(GameObject& parent, const std::string& name, Vec3 local) {
        GameObject& anchor = engine.CreateObject(name, &parent);
        anchor.transform().setLocalPosition(local);
        auto& detector = anchor.addComponent<FootPrintDetector>();
        detector.foot_print = footprintPrefab();
        return detector;
    }

    // Relies on the scope the constructor holds open, and on `canvas` being set. Every field of
    // `player` is filled here, so tests can use them without null checks.
    void buildPlayer(const Options& options) {
        GameObject& root = engine.CreateObject("Player");
        player.root = &root;
        root.setTag("Player");
        root.setLayer(kCharacterLayer);
        root.transform().setPosition(options.playerAt);
        player.body = &root.addComponent<Rigidbody>();
        // Without this the sphere collider would let the simulated body roll as it moves along the
        // floor.
        player.body->setFreezeRotation(true);
        player.body->setIsKinematic(options.kinematicPlayer);
        root.addComponent<SphereCollider>().setRadius(0.5f);
        root.getComponent<SphereCollider>()->setCenter({0, 0.5f, 0});
        player.animator = &root.addComponent<Animator>();

        player.state = &root.addComponent<PlayerManager>();
        player.leftFoot = &foot(root, "left_foot", {-0.2f, 0, 0});
        player.rightFoot = &foot(root, "right_foot", {0.2f, 0, 0});
        player.state->left_foot = player.leftFoot;
        player.state->right_foot = player.rightFoot;

        auto& m = root.addComponent<PlayerMovement>();
        player.movement = &m;
        m._speed = kPlayerSpeed;
        m.playerController = std::make_shared<AnimatorController>("playerController");
        m.jump = std::make_shared<AnimatorController>("jump");
        m.player_character = std::make_shared<AnimatorController>("player_character");
        m.main_virtual_cam = engine.CreateObject("main_virtual_cam");
        m.main_cam = engine.CreateObject("main_cam");
        m.slomo_virtual_cam = engine.CreateObject("slomo_virtual_cam");
        m.slomo_cam = engine.CreateObject("slomo_cam");
        // The slow-motion pair starts switched off while the main pair stays active, so a test can
        // tell from activeSelf which cameras are in use.
        m.slomo_virtual_cam->SetActive(false);
        m.slomo_cam->SetActive(false);
        player.prompt = &engine.CreateObject("tap_to_dodge", canvas).addComponent<Text>();
        player.prompt->gameObject().SetActive(false);
        m.tap_to_dodge = *player.prompt;
    }
};

}  // namespace icetag::testing
