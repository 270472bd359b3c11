#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "content/ArenaEase.h"
#include "platform/math/Vec3.h"
#include "platform/render/MeshKind.h"

namespace icetag {

// An arena as its file describes it. Positions are in the arena's own space (its root sits at
// `origin`); the floor's walkable top is at y = 0 unless a piece says otherwise.

struct Placement {
    Vec3 at;
    float yaw = 0;
};

// A box-shaped region: mud, walkways, bouncing walls, navigation obstacles.
struct Volume {
    Vec3 at;
    Vec3 size;
    float yaw = 0;
};

// Static geometry with a collider. Floors (and ramps) are walkable; walls block.
struct SolidPiece {
    enum class Shape { Box, Ramp, Cylinder };
    enum class Role { Floor, Wall };
    Shape shape = Shape::Box;
    Role role = Role::Floor;
    Vec3 at;
    Vec3 size;
    float yaw = 0;
    std::string paint;
};

// Drawn only: no collider, not walkable.
struct DecorPiece {
    MeshKind shape = MeshKind::Cube;
    Vec3 at;
    Vec3 size;
    float yaw = 0;
    std::string paint;
};

struct RouteContent {
    std::vector<Vec3> points;
    int current_point = 0;
};

struct RespawnVolume {
    // Player: puts the player at the arena's player spawn and AIs at its first spawn point.
    // Ai: puts AIs at a random spawn point and ignores the player.
    enum class Kind { Player, Ai };
    Kind kind = Kind::Player;
    Vec3 at;
    Vec3 size;
};

struct PortalEnd {
    Vec3 at;
    // Where a player coming out of this portal stands.
    Vec3 exit;
};

// Entering one end puts the player at the other end's exit.
struct PortalPair {
    PortalEnd a;
    PortalEnd b;
};

struct JumpPadContent {
    Vec3 at;
    // The launch aims at this spot: twice the way there, per second. Required.
    std::optional<Vec3> landing;
};

struct RotatorContent {
    Vec3 at;
    Vec3 size;
    // Degrees per frame about the world axes, times speed.
    Vec3 rotation;
    float speed = 1;
    MeshKind shape = MeshKind::RoundedBox;
    // A rotator that knocks characters down carries a collider tagged like a bumper.
    bool knocks = false;
};

struct CoinContent {
    Vec3 at;
    bool special = false;
};

struct FootballGoalContent {
    Vec3 at;
    float yaw = 0;
    // The ball that scores; required.
    std::optional<Vec3> ball;
    // The coin the goal pays out when the ball goes in; required.
    std::optional<Vec3> coin;
};

struct ArenaAtmosphere {
    Color sky{0.55f, 0.8f, 0.98f, 1};
    Color fog{0.62f, 0.83f, 0.98f, 1};
    Color sun{0.78f, 0.73f, 0.62f, 1};
};

struct ArenaContent {
    std::string file;
    std::string name;
    std::string caption;
    Vec3 origin;
    std::map<std::string, Color> palette;
    ArenaAtmosphere atmosphere;
    std::vector<SolidPiece> solids;
    std::vector<DecorPiece> decor;

    std::optional<Vec3> playerSpawnPoint;
    std::vector<Vec3> spawn_points;
    std::vector<RouteContent> way_points;
    std::vector<Vec3> ice_points;
    std::vector<RespawnVolume> respawn;

    std::vector<Volume> mud;
    std::vector<Placement> boosters;
    std::vector<PortalPair> portals;
    std::vector<JumpPadContent> jumpPads;
    std::vector<Placement> bumpers;
    std::vector<Volume> bouncingWalls;
    std::vector<Volume> walkways;
    std::vector<Volume> blinkingObstacles;
    std::vector<RotatorContent> rotators;
    std::vector<Placement> movers;
    std::vector<CoinContent> coins;
    std::vector<FootballGoalContent> footballGoals;

    // The arena's seeker, when it has one: where it stands, how slow the game runs while its
    // ice bowl is in the air, how many seconds of play pass between its throws, and how long
    // a player out of its ice is shielded from it.
    struct SeekerContent {
        static constexpr float kDefaultThrowEverySeconds = 20;
        static constexpr float kDefaultCatchGraceSeconds = 4;
        Vec3 at;
        float time_scale_for_attack = 0.25f;
        float throw_every_seconds = kDefaultThrowEverySeconds;
        float catch_grace_seconds = kDefaultCatchGraceSeconds;
    };
    std::optional<SeekerContent> seeker;

    ArenaEase classic_ease;

    // The palette colour, or a neutral grey for an unknown name (the validator reports it).
    Color paint(const std::string& name) const;
};

}  // namespace icetag
