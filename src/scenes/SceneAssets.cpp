#include "scenes/SceneAssets.h"

#include "combat/BowlManager.h"
#include "combat/SeekerProjectile.h"
#include "match/IcePickup.h"
#include "platform/anim/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/render/Decal.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "player/PinnedBody.h"
#include "scenes/SceneKit.h"
#include "scenes/SceneTags.h"

namespace icetag {
namespace {

constexpr Color kIceLight{0.75f, 0.93f, 1.0f, 1};
constexpr Color kIceDeep{0.35f, 0.7f, 1.0f, 1};
constexpr Color kSparkle{1, 1, 1, 1};
constexpr float kIceBallSpeed = 12;

SceneAssets::Controller controller(const char* name) {
    return std::make_shared<const AnimatorController>(name);
}

Prefab burst(const char* name, std::vector<Color> colours, int count, float speed, MeshKind mesh) {
    // The closure keeps the name as a bare pointer, so the text must outlive the template; the
    // literals passed in Make do. The colours are copied into each object made, so one template
    // can serve any number of bursts.
    return [name, colours = std::move(colours), count, speed, mesh](Engine& e) -> GameObject& {
        GameObject& o = e.CreateObject(name);
        auto& p = o.addComponent<ParticleSystem>();
        p.colours = colours;
        p.burstCount = count;
        p.particleMesh = mesh;
        p.spreadDegrees = 180;
        // The slowest piece moves at two fifths of the given speed: 5 for the ice hit gives a
        // range of 2 to 5.
        p.speedMin = speed * 0.4f;
        p.speedMax = speed;
        p.gravity = 0.6f;
        p.lifetimeMin = 0.4f;
        p.lifetimeMax = 0.9f;
        return o;
    };
}

Prefab footprintTemplate(const char* name, Color colour) {
    return [name, colour](Engine& e) -> GameObject& {
        GameObject& o = e.CreateObject(name);
        auto& d = o.addComponent<Decal>();
        d.colour = colour;
        d.shape = DecalShape::Footprint;
        // A print is scaled down to 0.17 across as it is laid, which leaves a boot-sized mark.
        d.size = {1.5f, 2.4f};
        return o;
    };
}

// The effect arrives as a template, not as an object, and every ball made gets a copy of it.
Prefab iceBallTemplate(Prefab hitEffect) {
    return [hitEffect](Engine& e) -> GameObject& {
        GameObject& o = e.CreateObject("IceBall");
        auto& ball = o.addComponent<BowlManager>();
        ball.speed = kIceBallSpeed;
        ball.hit_effect = hitEffect;
        // This is a mask rather than a layer number, so the number has to go through layerBit;
        // assigning the bare 8 would select the wrong layers.
        ball.layerToHit = layerBit(SceneLayers::Characters);
        MakeMesh(e, "snow", &o, MeshKind::Sphere, kIceLight, {}, {0.5f, 0.5f, 0.5f});
        MakeMesh(e, "core", &o, MeshKind::Sphere, kIceDeep, {0, 0, 0.08f}, {0.3f, 0.3f, 0.3f});
        return o;
    };
}

// Bigger and brighter than a thrown ice ball, and spinning, so it reads in slow motion.
GameObject& seekerBowlTemplate(Engine& e) {
    GameObject& o = e.CreateObject("SeekerIceBowl");
    auto& flight = o.addComponent<SeekerProjectile>();
    // The drawn parts hang under a child one unit above the root, so they can turn together
    // without turning the root that carries the flight component.
    GameObject& spinner = MakeObject(e, "spinner", &o, {{0, 1.0f, 0}});
    flight.spinner = &spinner;
    auto& shell =
        MakeMesh(e, "shell", &spinner, MeshKind::Sphere, kIceLight, {}, {0.8f, 0.8f, 0.8f});
    shell.getComponent<MeshRenderer>()->material.rim = 0.8f;
    MakeMesh(e, "band", &spinner, MeshKind::Torus, kIceDeep, {}, {1.0f, 0.35f, 1.0f});
    // The spark's front reaches 0.32 + 0.15 = 0.47 from the centre, past the shell's radius of
    // 0.4, so it stands out on one side and makes the spin visible.
    MakeMesh(e, "spark", &spinner, MeshKind::Sphere, kSparkle, {0, 0, 0.32f}, {0.3f, 0.3f, 0.3f});
    return o;
}

GameObject& icePickup(Engine& e) {
    GameObject& o = e.CreateObject("IcePickUp");
    o.setTag(SceneTags::PickUp);
    o.setLayer(SceneLayers::Pickups);
    // The box is solid, not a trigger. At 1.2 high and centred on 0.7 it spans 0.1 to 1.3 above
    // the object's origin.
    AddBox(o, false, {1.0f, 1.2f, 1.0f}).setCenter({0, 0.7f, 0});
    PinnedBody::Pin(o);
    o.addComponent<IcePickup>();
    GameObject& crystal = MakeObject(e, "crystal", &o, {{0, 0.75f, 0}});
    MakeMesh(e, "top", &crystal, MeshKind::Cone, WithAlpha(kIceLight, 0.8f), {0, 0.3f, 0},
             {0.7f, 0.6f, 0.7f});
    // MakeMesh can only turn a mesh by yaw, so the lower cone is put together by hand to get the
    // half turn about x that points it downwards.
    MakeObject(e, "bottom", &crystal, {{0, -0.3f, 0}, {180, 0, 0}, {0.7f, 0.6f, 0.7f}})
        .addComponent<MeshRenderer>(MeshKind::Cone, WithAlpha(kIceDeep, 0.8f));
    MakeMesh(e, "halo", &o, MeshKind::Torus, kIceLight, {0, 0.05f, 0}, {1.6f, 0.4f, 1.6f});
    return o;
}

}  // namespace

std::shared_ptr<const SceneAssets> SceneAssets::Make() {
    auto assets = std::make_shared<SceneAssets>();
    assets->playerLocomotion = controller("PlayerLocomotion");
    // The names differ here: the jump slot holds the controller called PlayerDodge.
    assets->playerJump = controller("PlayerDodge");
    assets->victory = controller("Victory");
    assets->defeat = controller("Defeat");
    assets->fallPlayers = controller("FallingPlayers");
    assets->matchMaking = controller("MatchMaking");
    assets->enemyLocomotion = controller("EnemyLocomotion");

    assets->hitEffect = burst("IceHit", {kIceLight, kIceDeep, kSparkle}, 28, 5, MeshKind::Cube);
    assets->freezeEffect = burst("FreezeBurst", {kIceLight, kSparkle}, 36, 4, MeshKind::Sphere);
    assets->pickupEffect =
        burst("CoinSparkle", {Color{1, 0.85f, 0.2f, 1}, kSparkle}, 20, 3, MeshKind::Quad);
    // This has to follow the hitEffect line. The template is copied at this moment, so an effect
    // assigned later would not reach the balls.
    assets->iceBall = iceBallTemplate(assets->hitEffect);
    assets->iceCubeCollectable = icePickup;
    assets->footprint = footprintTemplate("FootPrint", Color{0.55f, 0.62f, 0.72f, 0.45f});
    // Dark enough to show on the mud itself as well as on snow.
    assets->mudFootprint = footprintTemplate("MudFootPrint", Color{0.14f, 0.08f, 0.03f, 0.85f});
    assets->seekerBowl = seekerBowlTemplate;
    return assets;
}

}  // namespace icetag
