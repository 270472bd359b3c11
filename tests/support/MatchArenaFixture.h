#pragma once

#include <string>
#include <vector>

#include "combat/BowlManager.h"
#include "combat/EnemyManager.h"
#include "combat/Explode.h"
#include "combat/IceAttack.h"
#include "match/FallingPlayers.h"
#include "match/GameController.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavigationWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "player/PlayerMovement.h"
#include "rules/EnvironmentSpawnAndWayPoints.h"
#include "support/FrameRun.h"
#include "support/TraceEvents.h"

namespace icetag::testing {

inline constexpr int kCharacterLayer = 8;
inline constexpr float kCharacterRadius = 0.5f;
inline constexpr float kBallSpeed = 10;

// A minimal match: a director with its HUD labels and tables, a floor, and characters that
// carry a real body, a sphere collider on the character layer, an ice box and an ice attack.
class MatchArena {
  public:
    explicit MatchArena(uint64_t seed = 1) : engine(seed) {
        engine.trace().keepInMemory(true);
        Engine::BuildScope scope(engine);
        GameObject& canvasObject = engine.CreateObject("mainCanvas");
        Canvas& canvas = canvasObject.addComponent<Canvas>();
        GameObject& directorObject = engine.CreateObject("GameController");
        director = &directorObject.addComponent<GameController>();
        director->mainCanvas = canvas;
        director->count_down_text = label(canvasObject, "count_down_text");
        director->total_ai_freezed = label(canvasObject, "total_ai_freezed");
        director->totalPlayersQualifiedText = label(canvasObject, "totalPlayersQualifiedText");
        director->timer_text = label(canvasObject, "timer_text");
        director->level_no = label(canvasObject, "level_no");
        director->timeTakenText = label(canvasObject, "timeTakenText");
        director->resultsCaptionText = label(canvasObject, "resultsCaptionText");
        director->resultsFreezesText = label(canvasObject, "resultsFreezesText");
        director->knockOutSummaryText = label(canvasObject, "knockOutSummaryText");
        director->coinsEarnedText = label(canvasObject, "coinsEarnedText");
        director->hide_btn = engine.CreateObject("hide_btn", &canvasObject);
        director->seek_btn = engine.CreateObject("seek_btn", &canvasObject);
        director->levels = {{60, 60, 2}, {60, 60, 3}, {60, 60, 0}};
        director->max_levels = 3;
        director->stage = {{3, 2, 2}, {3, 2, 2}, {3, 2, 1}};
        GameObject& rig = engine.CreateObject("fallingPlayers");
        director->fallingPlayers = rig.addComponent<FallingPlayers>();
        rig.SetActive(false);
        director->fallPlayers = std::make_shared<AnimatorController>("fallPlayers");

        floor = &engine.CreateObject("floor");
        floor->transform().setPosition({0, -0.5f, 0});
        floor->addComponent<BoxCollider>().setSize({200, 1, 200});
    }

    // A character standing on the floor at `groundPosition`. The player's body is simulated;
    // an AI's is kinematic and carried by its navigation agent.
    IceAttack& addCharacter(const std::string& name, Vec3 groundPosition, bool isPlayer,
                            int balls = 3) {
        Engine::BuildScope scope(engine);
        GameObject& root = engine.CreateObject(name);
        root.setTag(isPlayer ? "Player" : "AI");
        root.setLayer(kCharacterLayer);
        root.transform().setPosition(groundPosition + Vec3{0, kCharacterRadius, 0});
        root.addComponent<SphereCollider>().setRadius(kCharacterRadius);
        auto& body = root.addComponent<Rigidbody>();
        body.setFreezeRotation(true);
        body.setIsKinematic(!isPlayer);

        GameObject& box = engine.CreateObject("ice_box", &root);
        box.addComponent<MeshRenderer>(MeshKind::Cube, Color{0.6f, 0.9f, 1, 0.5f});
        auto& shatter = box.addComponent<Explode>();
        shatter.cubesPerAxis = 2;
        box.SetActive(false);

        auto& attack = root.addComponent<IceAttack>();
        attack.isPlayer = isPlayer;
        attack.iceBallsLeft = balls;
        attack.iceBallPrefab = ballPrefab();
        attack.iceBox = box;
        attack.explode = shatter;
        attack.rb = body;
        attack.animator = root.addComponent<Animator>();
        if (isPlayer) {
            attack.pm = root.addComponent<PlayerMovement>();
            GameObject& button = engine.CreateObject("ice_attack_btn");
            attack.iceAttackBtn = button;
            attack.totalBallsLeftText = label(button, "totalBallsLeftText");
        } else {
            attack.meshAgent = root.addComponent<NavMeshAgent>();
            root.addComponent<EnemyManager>();
        }
        return attack;
    }

    static Prefab ballPrefab() {
        return [](Engine& e) -> GameObject& {
            GameObject& ball = e.CreateObject("IceBall");
            auto& bowl = ball.addComponent<BowlManager>();
            bowl.speed = kBallSpeed;
            bowl.layerToHit = layerBit(kCharacterLayer);
            bowl.hit_effect = [](Engine& fx) -> GameObject& {
                return fx.CreateObject("HitEffect");
            };
            return ball;
        };
    }

    // A walkable square around the origin for the characters' navigation agents.
    void buildNavMesh(float halfSize = 20) {
        TriangleMesh ground;
        ground.addQuad({-halfSize, 0, -halfSize}, {-halfSize, 0, halfSize}, {halfSize, 0, halfSize},
                       {halfSize, 0, -halfSize});
        engine.service<NavigationWorld>().setNavMesh(NavMeshBuilder::build(ground, {}));
    }

    // A ball of `thrower` bursting at `point` right now, as its flight timer would make it.
    BowlManager& burstAt(IceAttack& thrower, Vec3 point) {
        GameObject& ball = engine.Instantiate(ballPrefab(), point, Quat::identity());
        auto& bowl = *ball.getComponent<BowlManager>();
        bowl.iceAttack = thrower;
        bowl.DestroyMe();
        return bowl;
    }

    // Starts play in the given mode, as the end of the countdown would.
    void startPlay(GameController::GameState mode) {
        director->game_state = mode;
        director->game_started = true;
    }

    void runFrames(int frames) { RunFrames(engine, frames); }
    void runSeconds(double seconds) { runFrames(static_cast<int>(seconds / kFrame + 0.5)); }
    // Runs frames until `done` holds, at most `limit` seconds; returns the seconds it took.
    template <class Done>
    double runUntil(Done done, double limit) {
        return RunFramesUntil(engine, done, limit);
    }

    std::vector<std::string> analyticsNames() {
        return Traced<std::string>(engine.trace().events(), "analytics", "name");
    }

    // Drawn objects of that name that are active in the scene (shatter pieces, effects).
    Engine engine;
    GameController* director = nullptr;
    GameObject* floor = nullptr;

  private:
    Text& label(GameObject& parent, const std::string& name) {
        return engine.CreateObject(name, &parent).addComponent<Text>();
    }
};

}  // namespace icetag::testing
