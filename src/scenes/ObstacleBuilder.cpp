#include "scenes/ObstacleBuilder.h"

#include <string>

#include "combat/AIRespawn.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "player/Booster.h"
#include "player/CoinPop.h"
#include "player/FootBaller.h"
#include "player/MudTrigger.h"
#include "player/ObstacleGateLook.h"
#include "player/ObstacleManager.h"
#include "player/PinnedBody.h"
#include "player/PlayerRespawn.h"
#include "player/PortalTrigger.h"
#include "player/PowerUp.h"
#include "player/SimpleRotator.h"
#include "player/fly.h"
#include "scenes/SceneKit.h"
#include "scenes/SceneTags.h"

namespace icetag {
namespace {

// Every arena shows each obstacle in the same colours.
constexpr Color kMud{0.42f, 0.27f, 0.14f, 1};
constexpr Color kBooster{1.0f, 0.55f, 0.1f, 1};
constexpr Color kArrow{1.0f, 0.95f, 0.55f, 1};
constexpr Color kPortal{0.58f, 0.25f, 0.95f, 1};
constexpr Color kPortalVeil{0.75f, 0.55f, 1.0f, 0.45f};
constexpr Color kJumpPad{0.25f, 0.85f, 0.35f, 1};
constexpr Color kSpring{0.85f, 0.85f, 0.9f, 1};
constexpr Color kBumper{0.9f, 0.15f, 0.2f, 1};
constexpr Color kBumperCap{1.0f, 0.9f, 0.9f, 1};
constexpr Color kBounce{1.0f, 0.3f, 0.75f, 1};
constexpr Color kWalkway{0.2f, 0.2f, 0.25f, 1};
constexpr Color kChevron{1.0f, 0.85f, 0.1f, 1};
constexpr Color kGate{0.3f, 0.9f, 1.0f, 0.35f};
constexpr Color kGatePost{0.15f, 0.2f, 0.3f, 1};
constexpr Color kCoin{1.0f, 0.8f, 0.15f, 1};
constexpr Color kSpecialCoin{0.95f, 0.2f, 0.75f, 1};
constexpr Color kGoalFrame{0.97f, 0.97f, 0.97f, 1};
constexpr Color kGoalNet{0.9f, 0.9f, 0.95f, 0.35f};
constexpr Color kBall{0.98f, 0.98f, 0.98f, 1};
constexpr Color kBlimp{0.95f, 0.35f, 0.3f, 1};

// Coins turn slowly where they lie, so they catch the eye (degrees a frame).
constexpr float kCoinTurn = 2;

// Jump pads are this high: low enough for a character's round foot to slide up onto.
constexpr float kPadHeight = 0.03f;

// Slabs lying on the floor sit a hair above it so that they never start inside it.
constexpr float kSlabLift = 0.005f;

// The index is the entry's position in its content list, so the first mud patch is "mud_0" and
// names stay unique within a kind.
std::string numbered(const char* kind, size_t i) {
    return std::string(kind) + "_" + std::to_string(i);
}

}  // namespace

// Looks under the arena root for a child of this name before making one, and makes the result the
// parent for what follows. Build asks for "obstacles" twice, and the second call must find the
// first group again instead of adding a twin.
GameObject& ObstacleBuilder::group(const char* name) {
    GameObject* existing = root_.findChild(name);
    group_ = existing ? existing : &MakeObject(engine_, name, &root_);
    return *group_;
}

void ObstacleBuilder::Build(const ArenaContent& a) {
    group("obstacles");
    for (size_t i = 0; i < a.mud.size(); ++i) mud(a.mud[i], i);
    for (size_t i = 0; i < a.boosters.size(); ++i) booster(a.boosters[i], i);
    for (size_t i = 0; i < a.portals.size(); ++i) portalPair(a.portals[i], i);
    for (size_t i = 0; i < a.jumpPads.size(); ++i) jumpPad(a.jumpPads[i], i);
    for (size_t i = 0; i < a.bumpers.size(); ++i) bumper(a.bumpers[i], i);
    for (size_t i = 0; i < a.bouncingWalls.size(); ++i) bouncingWall(a.bouncingWalls[i], i);
    for (size_t i = 0; i < a.walkways.size(); ++i) walkway(a.walkways[i], i);
    for (size_t i = 0; i < a.blinkingObstacles.size(); ++i)
        blinkingObstacle(a.blinkingObstacles[i], i);
    for (size_t i = 0; i < a.rotators.size(); ++i) rotator(a.rotators[i], i);
    for (size_t i = 0; i < a.movers.size(); ++i) mover(a.movers[i], i);
    // Coins get a group of their own, so group_ changes here and has to be set back before the
    // goals are built.
    group("coins");
    for (size_t i = 0; i < a.coins.size(); ++i) {
        const CoinContent& c = a.coins[i];
        // Both kinds of coin share one running index: a plain coin followed by a special one gives
        // "coin_0" and "special_coin_1".
        GameObject& o = coin(c, numbered(c.special ? "special_coin" : "coin", i));
        out_.coins.push_back({&o, c.special});
    }
    // Without this return to the obstacles group, the goals and balls would be parented under the
    // coins. A goal's prize coin therefore lives among the obstacles too, and joins out_.coins
    // after the arena's own coins.
    group("obstacles");
    for (size_t i = 0; i < a.footballGoals.size(); ++i) footballGoal(a.footballGoals[i], i);
    group("respawn");
    for (size_t i = 0; i < a.respawn.size(); ++i) respawn(a.respawn[i], i);
}

// The volume's position is a point on the floor, so the slab's centre is raised by half its height
// plus the lift: a height of 0.2 puts the centre 0.105 above it.
void ObstacleBuilder::mud(const Volume& v, size_t i) {
    GameObject& o = MakeMesh(engine_, numbered("mud", i), group_, MeshKind::RoundedBox, kMud,
                             v.at + Vec3{0, v.size.y / 2 + kSlabLift, 0}, v.size, v.yaw);
    AddBox(o);
    PinnedBody::Pin(o);
    auto& trigger = o.addComponent<MudTrigger>();
    trigger.left_foot_print = assets_.mudFootprint;
    trigger.right_foot_print = assets_.mudFootprint;
    for (int s = 0; s < 3; ++s) {
        // The splats zigzag across the slab: s = 0, 1, 2 gives x -0.28, 0, 0.28 with z -0.2, 0.22,
        // -0.2.
        const float fx = (s - 1) * 0.28f, fz = (s % 2 ? 0.22f : -0.2f);
        MakeMesh(engine_, "splat", &o, MeshKind::Hemisphere, Shade(kMud, 0.8f), {fx, 0.5f, fz},
                 {0.18f, 1.5f, 0.22f});
    }
    out_.mud.push_back(&o);
}

void ObstacleBuilder::booster(const Placement& p, size_t i) {
    GameObject& o = MakeObject(engine_, numbered("booster", i), group_,
                               {p.at + Vec3{0, kSlabLift, 0}, {0, p.yaw, 0}});
    // The box reaches from the root up to 0.14, while the drawn pad ends at 0.12, so the collider
    // stands slightly proud of what is seen.
    AddBox(o, false, {1.6f, 0.14f, 1.6f}).setCenter({0, 0.07f, 0});
    PinnedBody::Pin(o);
    o.addComponent<Booster>();
    MakeMesh(engine_, "pad", &o, MeshKind::RoundedBox, kBooster, {0, 0.06f, 0},
             {1.6f, 0.12f, 1.6f});
    // Two cones laid flat on the pad, at z -0.3 and 0.2, show which way the booster faces.
    for (int k = 0; k < 2; ++k)
        MakeObject(engine_, "arrow", &o,
                   {{0, 0.14f, -0.3f + 0.5f * k}, {90, 0, 0}, {0.5f, 0.4f, 0.06f}})
            .addComponent<MeshRenderer>(MeshKind::Cone, kArrow);
    out_.boosters.push_back(&o);
}

// Builds both ends before linking them, because each trigger sends its traveller to the exit of
// the opposite end. The exits are separate objects in the group, so the turn given to an end does
// not swing its exit away from the authored point.
void ObstacleBuilder::portalPair(const PortalPair& pair, size_t i) {
    auto end = [&](const PortalEnd& e, const char* side) -> GameObject& {
        GameObject& o = MakeObject(engine_, numbered("portal", i) + side, group_, {e.at});
        // Facing the exit, so the ring is seen from where the player comes out.
        const Vec3 toExit = e.exit - e.at;
        // The height difference is dropped so that the ring stays upright. The exit has to differ
        // from the portal in x or z, since an exit straight above it leaves no direction to face.
        o.transform().setLocalRotation(Quat::lookRotation({toExit.x, 0, toExit.z}));
        // The box is centred at half its height, which puts its bottom at the portal's own
        // position.
        AddBox(o, true, {1.6f, 2.2f, 0.8f}).setCenter({0, 1.1f, 0});
        MakeObject(engine_, "ring", &o, {{0, 1.15f, 0}, {90, 0, 0}, {2.4f, 1.2f, 2.4f}})
            .addComponent<MeshRenderer>(MeshKind::Torus, kPortal);
        MakeObject(engine_, "veil", &o, {{0, 1.15f, 0}, {90, 0, 0}, {1.5f, 0.05f, 1.5f}})
            .addComponent<MeshRenderer>(MeshKind::Cylinder, kPortalVeil);
        return o;
    };
    GameObject& a = end(pair.a, "_a");
    GameObject& b = end(pair.b, "_b");
    GameObject& exitA =
        MakeObject(engine_, numbered("portal", i) + "_a_exit", group_, {pair.a.exit});
    GameObject& exitB =
        MakeObject(engine_, numbered("portal", i) + "_b_exit", group_, {pair.b.exit});
    // The links cross over: entering a leads to b's exit, and entering b leads to a's.
    a.addComponent<PortalTrigger>().portal_to_travel = &exitB;
    b.addComponent<PortalTrigger>().portal_to_travel = &exitA;
    // Each record pairs an entrance with the exit it leads to, so one portal pair adds two
    // records.
    out_.portals.push_back({&a, &exitB});
    out_.portals.push_back({&b, &exitA});
}

void ObstacleBuilder::jumpPad(const JumpPadContent& pad, size_t i) {
    // The pad has no rotation or scale of its own, so the landing child's local offset is simply
    // the difference of the two positions: a pad at (2, 0, 3) with a landing at (2, 0, 8) gets (0,
    // 0, 5). With no landing given the offset is zero and the target is the pad itself.
    GameObject& o =
        MakeObject(engine_, numbered("jump_pad", i), group_, {pad.at + Vec3{0, kSlabLift, 0}});
    o.setTag(SceneTags::PhysicsJump);
    // The landing spot must stay the first child: the launch aims at it.
    MakeObject(engine_, "landing", &o, {pad.landing.value_or(pad.at) - pad.at});
    // A low slab: a character launched across the pad from beyond its far edge must ride over
    // that edge, not be stopped against it.
    AddBox(o, false, {1.8f, kPadHeight, 1.8f}).setCenter({0, kPadHeight / 2, 0});
    PinnedBody::Pin(o);
    // The drawn pad uses the same height constant as the collider, so the two change together.
    MakeMesh(engine_, "pad", &o, MeshKind::Cylinder, kJumpPad, {0, kPadHeight / 2, 0},
             {1.8f, kPadHeight, 1.8f});
    MakeMesh(engine_, "spring", &o, MeshKind::Torus, kSpring, {0, kPadHeight + 0.02f, 0},
             {1.2f, 0.5f, 1.2f});
    out_.jumpPads.push_back(&o);
}

// The placement's yaw is not used, as the bumper is round.
void ObstacleBuilder::bumper(const Placement& p, size_t i) {
    GameObject& o = MakeObject(engine_, numbered("bumper", i), group_, {p.at});
    o.setTag(SceneTags::Physics);
    auto& capsule = o.addComponent<CapsuleCollider>();
    // The capsule's radius is a little larger than the post's 0.65, so contact happens just
    // outside the drawn post.
    capsule.setRadius(0.7f);
    capsule.setHeight(1.6f);
    // Half the capsule's height, so that it stands on the placement point instead of being sunk
    // halfway into the floor.
    capsule.setCenter({0, 0.8f, 0});
    PinnedBody::Pin(o);
    MakeMesh(engine_, "post", &o, MeshKind::Cylinder, kBumper, {0, 0.55f, 0}, {1.3f, 1.1f, 1.3f});
    MakeMesh(engine_, "cap", &o, MeshKind::Hemisphere, kBumperCap, {0, 1.1f, 0},
             {1.45f, 0.9f, 1.45f});
    MakeMesh(engine_, "band", &o, MeshKind::Torus, kBumperCap, {0, 0.55f, 0}, {1.5f, 0.6f, 1.5f});
    out_.bumpers.push_back(&o);
}

// Here the volume's position is the wall's centre, unlike mud and walkways, which are raised from
// the floor by half their height. The root stays unscaled, and the size goes to the collider and
// the panel separately.
void ObstacleBuilder::bouncingWall(const Volume& v, size_t i) {
    GameObject& o =
        MakeObject(engine_, numbered("bouncing_wall", i), group_, {v.at, {0, v.yaw, 0}});
    o.setTag(SceneTags::PhysicsBounce);
    AddBox(o, false, v.size);
    PinnedBody::Pin(o);
    MakeMesh(engine_, "panel", &o, MeshKind::RoundedBox, kBounce, {}, v.size);
    // Two percent wider and deeper than the panel, so the stripe's faces do not coincide with the
    // panel's.
    MakeMesh(engine_, "stripe", &o, MeshKind::Cube, kBumperCap, {0, v.size.y * 0.2f, 0},
             {v.size.x * 1.02f, v.size.y * 0.12f, v.size.z * 1.02f});
    out_.bouncingWalls.push_back(&o);
}

void ObstacleBuilder::walkway(const Volume& v, size_t i) {
    // The position is the floor point under the belt, so the centre goes up by half the thickness
    // plus the lift.
    GameObject& o = MakeObject(engine_, numbered("walkway", i), group_,
                               {v.at + Vec3{0, v.size.y / 2 + kSlabLift, 0}, {0, v.yaw, 0}});
    o.setTag(SceneTags::AutoWalk);
    // First child: the walkway carries characters against this child's forward direction,
    // that is along the walkway's own forward.
    MakeObject(engine_, "direction", &o, {{}, {0, 180, 0}});
    AddBox(o, false, v.size);
    MakeMesh(engine_, "belt", &o, MeshKind::Cube, kWalkway, {}, v.size);
    // About one chevron for every 1.5 units of length, and at least one on a short belt. A length
    // of 4 gives 2, since 2.67 is cut down.
    const int chevrons = std::max(1, static_cast<int>(v.size.z / 1.5f));
    for (int k = 0; k < chevrons; ++k) {
        // Centres each chevron in its equal share of the belt: with a length of 4 and two chevrons
        // they lie at z -1 and 1.
        const float z = -v.size.z / 2 + (k + 0.5f) * v.size.z / chevrons;
        MakeObject(engine_, "chevron", &o,
                   {{0, v.size.y / 2 + 0.01f, z}, {90, 0, 0}, {v.size.x * 0.5f, 0.6f, 0.04f}})
            .addComponent<MeshRenderer>(MeshKind::Cone, kChevron);
    }
    out_.walkways.push_back(&o);
}

// Makes a gate that exists for navigation and for the eye: it gets a navigation obstacle but no
// physics collider here. The look component and the obstacle sit on the root, while the field is a
// child, so hiding the field leaves both of them and the posts active.
void ObstacleBuilder::blinkingObstacle(const Volume& v, size_t i) {
    GameObject& o =
        MakeObject(engine_, numbered("blinking_obstacle", i), group_, {v.at, {0, v.yaw, 0}});
    auto& obstacle = o.addComponent<NavMeshObstacle>();
    obstacle.setShape(NavMeshObstacle::Shape::Box);
    obstacle.setSize(v.size);
    o.addComponent<ObstacleManager>();
    auto& look = o.addComponent<ObstacleGateLook>();
    look.obstacle = &obstacle;
    look.field = &MakeMesh(engine_, "field", &o, MeshKind::Cube, kGate, {}, v.size);
    // Each post is moved out by half its own thickness so that its inner side meets the field's
    // edge: for a width of 3 the posts stand at x -1.65 and 1.65. They reach 0.2 below the field
    // and 0.6 above it.
    for (float side : {-0.5f, 0.5f})
        MakeMesh(engine_, "post", &o, MeshKind::Cylinder, kGatePost,
                 {side * (v.size.x + 0.3f), 0.2f, 0}, {0.3f, v.size.y + 0.8f, 0.3f});
    out_.blinkingObstacles.push_back(&o);
}

// The root carries the turning and, for a knocking arm, the body; the arm is a child that turns
// with it. An arm that does not knock gets neither collider nor body and is only recoloured.
void ObstacleBuilder::rotator(const RotatorContent& r, size_t i) {
    GameObject& o = MakeObject(engine_, numbered("rotator", i), group_, {r.at});
    GameObject& arm = MakeMesh(engine_, "arm", &o, r.shape, kBumper, {}, r.size);
    if (r.knocks) {
        // The turning arm knocks characters down like a bumper.
        o.setTag(SceneTags::Physics);
        // The collider belongs to the arm and the body to the root, so both carry the tag.
        arm.setTag(SceneTags::Physics);
        AddBox(arm);
        // Pinning holds the position only, which leaves SimpleRotator free to turn the root. It
        // must come before the next step, which fetches the Rigidbody that Pin adds.
        PinnedBody::Pin(o);
        // The arm turns through its post: a contact with it would only cost a deep
        // penetration test every step.
        o.getComponent<Rigidbody>()->setMeetsStaticColliders(false);
        MakeMesh(engine_, "hub", &o, MeshKind::Cylinder, kBumperCap, {0, 0, 0},
                 {0.7f, r.size.y * 1.6f, 0.7f});
    } else {
        arm.getComponent<MeshRenderer>()->material.colour = kGoalFrame;
    }
    auto& turning = o.addComponent<SimpleRotator>();
    turning.rotation = r.rotation;
    turning.speed = r.speed;
    out_.rotators.push_back({&o, r.rotation, r.speed});
}

// The mover gets no collider or body here; the fly component is added to the root, and the hull,
// gondola and fins hang from it as drawn children.
void ObstacleBuilder::mover(const Placement& p, size_t i) {
    GameObject& o = MakeObject(engine_, numbered("mover", i), group_, {p.at, {0, p.yaw, 0}});
    o.addComponent<fly>();
    MakeObject(engine_, "hull", &o, {{}, {90, 0, 0}, {2.2f, 6, 2.2f}})
        .addComponent<MeshRenderer>(MeshKind::Capsule, kBlimp);
    MakeMesh(engine_, "gondola", &o, MeshKind::RoundedBox, kGoalFrame, {0, -1.3f, 0},
             {0.8f, 0.5f, 1.6f});
    for (float side : {-1.0f, 1.0f})
        MakeMesh(engine_, "fin", &o, MeshKind::Cube, kGoalFrame, {side * 0.9f, 0, 2.6f},
                 {1.2f, 0.1f, 0.8f});
    out_.movers.push_back(&o);
}

// Makes one pickup in the current group and returns it without recording it, so the caller must
// add it to out_.coins.
GameObject& ObstacleBuilder::coin(const CoinContent& c, const std::string& name) {
    GameObject& o = MakeObject(engine_, name, group_, {c.at});
    o.setLayer(SceneLayers::Pickups);
    auto& sphere = o.addComponent<SphereCollider>();
    // The reach is slightly larger than the drawn disc, whose radius is 0.5 for a special coin and
    // 0.35 for a plain one.
    sphere.setRadius(c.special ? 0.6f : 0.45f);
    PinnedBody::Pin(o);
    auto& pickup = o.addComponent<PowerUp>();
    pickup.specialCoin = c.special;
    pickup.pickupEffect = coinPickupEffect(c.special);
    o.addComponent<SimpleRotator>().rotation = {0, kCoinTurn, 0};
    const float size = c.special ? 1.0f : 0.7f;
    MakeObject(engine_, "disc", &o, {{}, {90, 0, 0}, {size, 0.12f, size}})
        .addComponent<MeshRenderer>(MeshKind::Cylinder, c.special ? kSpecialCoin : kCoin);
    // The disc's surface is at z 0.06, and the face spans 0.055 to 0.075, so it shows as a raised
    // centre on that side.
    MakeObject(engine_, "face", &o,
               {{0, 0, 0.065f}, {90, 0, 0}, {size * 0.55f, 0.02f, size * 0.55f}})
        .addComponent<MeshRenderer>(MeshKind::Cylinder,
                                    Shade(c.special ? kSpecialCoin : kCoin, 1.25f));
    return o;
}

// Wraps the shared sparkle in a prefab that also adds a disc of the coin's own size and colour.
// The returned function holds copies of the sparkle and the flag, not the builder, so it can run
// after the builder is gone.
Prefab ObstacleBuilder::coinPickupEffect(bool special) const {
    const Prefab sparkle = assets_.pickupEffect;
    return [sparkle, special](Engine& e) -> GameObject& {
        GameObject& o = sparkle(e);
        const float size = special ? 1.0f : 0.7f;
        GameObject& pop = MakeObject(e, "pop", &o, {{}, {90, 0, 0}, {size, 0.12f, size}});
        pop.addComponent<MeshRenderer>(MeshKind::Cylinder, special ? kSpecialCoin : kCoin);
        pop.addComponent<CoinPop>();
        return o;
    };
}

// The goal opens toward its local -z: the posts and crossbar stand at z -0.6 and the net closes
// the back at z 1.0. The scoring box spans z -0.5 to 0.9, between them, and its 4.4 width fits
// inside the posts.
void ObstacleBuilder::footballGoal(const FootballGoalContent& g, size_t i) {
    GameObject& goal =
        MakeObject(engine_, numbered("football_goal", i), group_, {g.at, {0, g.yaw, 0}});
    // The mouth of the goal: a ball entering it scores.
    AddBox(goal, true, {4.4f, 2.0f, 1.4f}).setCenter({0, 1.0f, 0.2f});
    for (float side : {-1.0f, 1.0f}) {
        GameObject& post = MakeMesh(engine_, "post", &goal, MeshKind::Cylinder, kGoalFrame,
                                    {side * 2.4f, 1.1f, -0.6f}, {0.25f, 2.2f, 0.25f});
        AddBox(post);
    }
    // The width is the distance between the post centres plus one post thickness, 4.8 + 0.25, so
    // the bar ends flush with their outer sides.
    GameObject& bar = MakeMesh(engine_, "crossbar", &goal, MeshKind::Cube, kGoalFrame,
                               {0, 2.2f, -0.6f}, {5.05f, 0.25f, 0.25f});
    AddBox(bar);
    GameObject& back = MakeMesh(engine_, "net", &goal, MeshKind::Cube, kGoalNet, {0, 1.1f, 1.0f},
                                {4.8f, 2.2f, 0.05f});
    AddBox(back);

    GameObject& ball = MakeObject(engine_, numbered("football", i), group_,
                                  {g.ball.value_or(g.at) + Vec3{0, 0.05f, 0}});
    ball.setTag(SceneTags::FootBall);
    ball.addComponent<SphereCollider>().setRadius(0.45f);
    // The ball is not pinned like the obstacles, because it has to roll when struck; drag slows it
    // down again.
    auto& body = ball.addComponent<Rigidbody>();
    body.setMass(0.4f);
    body.setDrag(0.4f);
    body.setAngularDrag(0.6f);
    MakeMesh(engine_, "leather", &ball, MeshKind::Sphere, kBall, {}, {0.9f, 0.9f, 0.9f});
    MakeMesh(engine_, "patch", &ball, MeshKind::Sphere, Color{0.1f, 0.1f, 0.12f, 1},
             {0, 0.3f, 0.2f}, {0.35f, 0.35f, 0.35f});

    // The prize is a plain coin, placed at the goal itself when no spot is given.
    GameObject& prize = coin({g.coin.value_or(g.at), false}, numbered("goal_coin", i));
    goal.addComponent<FootBaller>().powerUp = prize.getComponent<PowerUp>();
    // The prize is listed twice, as a coin and as part of its goal, so code that walks out_.coins
    // meets it as well.
    out_.coins.push_back({&prize, false});
    out_.goals.push_back({&goal, &ball, &prize});
}

// The kind decides the name, the component and the output list together. Nothing is drawn, and the
// box is centred on the given position. Both kinds share one index, so a player volume followed by
// an AI one gives "respawn_player_0" and "respawn_ai_1".
void ObstacleBuilder::respawn(const RespawnVolume& v, size_t i) {
    const bool player = v.kind == RespawnVolume::Kind::Player;
    GameObject& o =
        MakeObject(engine_, numbered(player ? "respawn_player" : "respawn_ai", i), group_, {v.at});
    AddBox(o, false, v.size);
    if (player)
        o.addComponent<PlayerRespawn>();
    else
        o.addComponent<AIRespawn>();
    (player ? out_.playerRespawns : out_.aiRespawns).push_back(&o);
}

}  // namespace icetag
