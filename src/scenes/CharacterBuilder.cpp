#include "scenes/CharacterBuilder.h"

#include "platform/anim/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/OcclusionFocus.h"
#include "platform/render/OffscreenIndicatorTarget.h"
#include "scenes/SceneKit.h"
#include "scenes/SceneTags.h"

namespace icetag {
namespace {

constexpr Color kHand{0.98f, 0.97f, 0.95f, 1};
constexpr Color kShoe{0.2f, 0.22f, 0.3f, 1};
constexpr Color kEyeDot{0.08f, 0.08f, 0.1f, 1};
constexpr Color kCheek{1.0f, 0.55f, 0.6f, 1};
constexpr Color kGold{1.0f, 0.8f, 0.15f, 1};
constexpr Color kIce{0.62f, 0.87f, 1.0f, 0.5f};

// Heights are measured from the feet, where the root stands. The drawn body reaches from 0.85 -
// 0.675 = 0.175 up to 1.525, and the collision capsule from 0 to 1.7, so it also covers the shoes
// below the body.
constexpr Vec3 kBodyCentre{0, 0.85f, 0};
constexpr Vec3 kBodySize{0.95f, 1.35f, 0.85f};
constexpr float kCapsuleRadius = 0.45f;
constexpr float kCapsuleHeight = 1.7f;

// Stands for "no restriction" when a choice list is empty: a count of 3 gives 0, 1, 2, and a count
// of 0 gives an empty list.
std::vector<int> everyIndex(size_t n) {
    std::vector<int> out;
    for (size_t i = 0; i < n; ++i) out.push_back(static_cast<int>(i));
    return out;
}

// Gathers an item under one object, so a single SetActive shows or hides all of it. Every part is
// made once per anchor: two anchors and three parts give six pieces.
void buildItem(Engine& engine, GameObject& group, const OutfitItem& item,
               const std::vector<Vec3>& anchors, const std::string& name) {
    GameObject& object = MakeObject(engine, name, &group);
    for (const Vec3& anchor : anchors) {
        // A pair (gloves, eyes) mirrors its parts onto the left side.
        const float mirror = anchor.x < 0 ? -1.0f : 1.0f;
        // With anchors at x -0.5 and 0.5, a part at x 0.1 lands at -0.6 and 0.6. Only the position
        // is mirrored, not the shape, and an anchor at x 0 counts as the right side.
        for (const OutfitPart& part : item.parts) {
            GameObject& piece =
                MakeMesh(engine, "part", &object, part.shape, part.colour,
                         anchor + Vec3{part.at.x * mirror, part.at.y, part.at.z}, part.size);
            piece.getComponent<MeshRenderer>()->material.gloss = 0.4f;
        }
    }
    object.SetActive(false);
}

// Layer rules belong to the physics world, not to one character, so they need setting once. The
// pair with the default layer serves as the record: when it no longer collides, an earlier
// character has done the work. The loop also stops rescue zones from meeting each other.
void keepRescueZonesToCharacters(PhysicsWorld& physics) {
    if (!physics.layersCollide(SceneLayers::RescueZones, SceneLayers::Default)) return;
    for (int layer = 0; layer < kLayerCount; ++layer)
        if (layer != SceneLayers::Characters)
            physics.IgnoreLayerCollision(SceneLayers::RescueZones, layer);
}

void buildCrown(Engine& engine, CharacterParts& parts, bool shown) {
    GameObject& crown = MakeObject(engine, "crown", parts.root.get(), {{0, 1.58f, 0}});
    MakeMesh(engine, "band", &crown, MeshKind::Cylinder, kGold, {0, 0.08f, 0},
             {0.52f, 0.16f, 0.52f});
    // Five spikes share the full turn, at 0, 72, 144, 216 and 288 degrees. Each holder is turned
    // about the crown's axis and its cone pushed 0.2 along the holder's own z, which places the
    // cones on a circle without any sine or cosine.
    for (int k = 0; k < 5; ++k) {
        const float a = static_cast<float>(k) * 72.0f;
        GameObject& spike = MakeObject(engine, "spike", &crown, {{0, 0.26f, 0}, {0, a, 0}});
        MakeMesh(engine, "point", &spike, MeshKind::Cone, kGold, {0, 0, 0.2f},
                 {0.12f, 0.22f, 0.12f});
    }
    crown.SetActive(shown);
    parts.crown = &crown;
}

}  // namespace

std::vector<AnimationEvent> CharacterBuilder::FootfallEvents() {
    return {{0.0f, "PrintLeftFoot"}, {0.5f, "PrintRightFoot"}};
}

CharacterParts CharacterBuilder::Build(Engine& engine, const OutfitContent& outfits,
                                       const Options& options, GameObject* parent) {
    CharacterParts parts;
    GameObject& root = MakeObject(engine, options.name, parent);
    parts.root = &root;
    const bool player = options.role == Role::Player;
    const bool display = options.role == Role::Display;
    if (!display) {
        root.setTag(player ? SceneTags::Player : SceneTags::AI);
        root.setLayer(SceneLayers::Characters);
        // Scenery between the camera and the player, or the characters near it, fades.
        root.addComponent<OcclusionFocus>().primary = player;
    }
    auto& rb = root.addComponent<Rigidbody>();
    rb.setFreezeRotation(true);
    rb.setIsKinematic(true);
    parts.rb = &rb;
    if (!display) {
        auto& capsule = root.addComponent<CapsuleCollider>();
        capsule.setRadius(kCapsuleRadius);
        capsule.setHeight(kCapsuleHeight);
        capsule.setCenter({0, kCapsuleHeight / 2, 0});
    }
    parts.animator = &root.addComponent<Animator>();

    GameObject& body = MakeObject(engine, "body", &root);
    parts.body = &body;
    GameObject& skins = MakeObject(engine, "skins", &body);
    const std::vector<int> skinChoice =
        options.skinChoice.empty() ? everyIndex(outfits.skins.size()) : options.skinChoice;
    for (size_t k = 0; k < skinChoice.size(); ++k) {
        const SkinContent& skin = outfits.skins[static_cast<size_t>(skinChoice[k])];
        GameObject& s = MakeMesh(engine, "skin_" + std::to_string(skinChoice[k]), &skins,
                                 MeshKind::RoundedBody, skin.colour, kBodyCentre, kBodySize);
        auto* renderer = s.getComponent<MeshRenderer>();
        renderer->castsBlobShadow = true;
        renderer->material.rim = 0.3f;
        renderer->setEnabled(static_cast<int>(k) == options.shownSkin);
        parts.skins.emplace_back(&s);
    }
    GameObject& face = MakeObject(engine, "face", &body);
    for (float side : {-1.0f, 1.0f}) {
        MakeMesh(engine, "eye", &face, MeshKind::Sphere, kEyeDot, {side * 0.15f, 1.25f, 0.38f},
                 {0.1f, 0.14f, 0.06f});
        MakeMesh(engine, "cheek", &face, MeshKind::Sphere, kCheek, {side * 0.27f, 1.08f, 0.36f},
                 {0.14f, 0.08f, 0.04f});
        MakeMesh(engine, "hand", &body, MeshKind::Sphere, kHand, {side * 0.56f, 0.72f, 0.04f},
                 {0.26f, 0.26f, 0.26f});
        MakeMesh(engine, "shoe", &body, MeshKind::RoundedBox, kShoe, {side * 0.2f, 0.07f, 0.06f},
                 {0.3f, 0.14f, 0.42f});
    }
    for (int c = 0; c < OutfitContent::kCategories; ++c) {
        const auto& list = outfits.items[static_cast<size_t>(c)];
        GameObject& group = MakeObject(engine, OutfitContent::names()[c], &body);
        const std::vector<int> choice =
            options.itemChoice[c].empty() ? everyIndex(list.size()) : options.itemChoice[c];
        for (int p : choice) {
            buildItem(engine, group, list[static_cast<size_t>(p)], outfits.anchors[c],
                      OutfitContent::names()[c] + "_" + std::to_string(p));
            parts.items[c].emplace_back(&group.child(group.childCount() - 1));
        }
    }

    parts.leftFoot = &MakeObject(engine, "left_foot", &root, {{-0.2f, 0.02f, 0.05f}});
    parts.rightFoot = &MakeObject(engine, "right_foot", &root, {{0.2f, 0.02f, 0.05f}});
    buildCrown(engine, parts, options.role == Role::Seeker);

    if (display) {
        // Nothing to hit, rescue or mark.
    } else if (player) {
        GameObject& hit = MakeObject(engine, "PlayerHit", &root, {{0, 0.9f, 0}});
        hit.setTag(SceneTags::PlayerHit);
        hit.setLayer(SceneLayers::Characters);
        hit.addComponent<SphereCollider>().setRadius(0.35f);
        parts.playerHit = &hit;
    } else {
        GameObject& indicator = MakeObject(engine, "indicator", &root, {{0, 1.0f, 0}});
        auto& marker = indicator.addComponent<OffscreenIndicatorTarget>();
        marker.showBox = false;
        marker.worldOffset = {0, 0.4f, 0};
        parts.indicator = &indicator;
        GameObject& feet = MakeObject(engine, "EnemyBody", &root);
        feet.setTag(SceneTags::EnemyBody);
        feet.setLayer(SceneLayers::Characters);
        AddBox(feet, false, {0.7f, 0.3f, 0.7f}).setCenter({0, 0.15f, 0});
        parts.enemyBody = &feet;
        GameObject& rescue = MakeObject(engine, "rescue_zone", &root);
        rescue.setLayer(SceneLayers::RescueZones);
        keepRescueZonesToCharacters(engine.service<PhysicsWorld>());
        auto& sphere = rescue.addComponent<SphereCollider>();
        sphere.setRadius(2.2f);
        sphere.setCenter({0, 0.9f, 0});
        sphere.setIsTrigger(true);
        // A hider only looks for fellow hiders' bodies; feet and the player pass unseen.
        sphere.setTriggerTagFilter(SceneTags::AI);
        parts.rescueZone = &rescue;
    }

    // The ice block stays the last child: the tutorials find it there.
    GameObject& ice = MakeMesh(engine, player || display ? "ice_box" : "ice", &root,
                               MeshKind::RoundedBox, kIce, {0, 1.0f, 0}, {1.35f, 2.05f, 1.35f});
    auto& iceLook = ice.getComponent<MeshRenderer>()->material;
    iceLook.gloss = 0.9f;
    iceLook.rim = 0.6f;
    ice.SetActive(false);
    parts.iceBox = &ice;
    return parts;
}

}  // namespace icetag
