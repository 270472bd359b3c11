#include "content/ContentReaders.h"

namespace icetag {
namespace {

// The fields each part of an arena file may have: anything else is refused by name, so a
// misspelt optional field is not lost. A new field is one line in its list.
constexpr std::string_view kArenaFields[] = {
    "name",    "caption",          "palette",      "atmosphere",   "solids",
    "decor",   "playerSpawnPoint", "spawn_points", "way_points",   "ice_points",
    "respawn", "obstacles",        "seeker",       "classic_ease",
};
constexpr std::string_view kEaseFields[] = {
    "hider_pace",
    "clock",
    "min_clock",
};
constexpr std::string_view kAtmosphereFields[] = {
    "sky",
    "fog",
    "sun",
};
constexpr std::string_view kSolidFields[] = {
    "shape", "role", "at", "size", "yaw", "paint",
};
constexpr std::string_view kDecorFields[] = {
    "shape", "at", "size", "yaw", "paint",
};
constexpr std::string_view kRouteFields[] = {
    "points",
    "current_point",
};
constexpr std::string_view kRespawnFields[] = {
    "kind",
    "at",
    "size",
};
constexpr std::string_view kObstacleFields[] = {
    "mud",      "boosters",          "portals",  "jumpPads", "bumpers", "bouncingWalls",
    "walkways", "blinkingObstacles", "rotators", "movers",   "coins",   "footballGoals",
};
constexpr std::string_view kVolumeFields[] = {
    "at",
    "size",
    "yaw",
};
constexpr std::string_view kPlacementFields[] = {
    "at",
    "yaw",
};
constexpr std::string_view kPortalFields[] = {
    "a",
    "b",
};
constexpr std::string_view kPortalEndFields[] = {
    "at",
    "exit",
};
constexpr std::string_view kJumpPadFields[] = {
    "at",
    "landing",
};
constexpr std::string_view kRotatorFields[] = {
    "at", "size", "rotation", "speed", "shape", "knocks",
};
constexpr std::string_view kCoinFields[] = {
    "at",
    "special",
};
constexpr std::string_view kFootballGoalFields[] = {
    "at",
    "yaw",
    "ball",
    "coin",
};
constexpr std::string_view kSeekerFields[] = {
    "at",
    "time_scale_for_attack",
    "throw_every_seconds",
    "catch_grace_seconds",
};

std::vector<Vec3> readPoints(const JsonNode& list) {
    std::vector<Vec3> out;
    for (const JsonNode& p : list.elements()) out.push_back(p.asVec3());
    return out;
}

template <class T, class F>
std::vector<T> readList(const JsonNode& parent, std::string_view key, F&& readOne) {
    std::vector<T> out;
    if (auto list = parent.find(key))
        for (const JsonNode& item : list->elements()) out.push_back(readOne(item));
    return out;
}

Volume readVolume(const JsonNode& n) {
    n.allowOnly(kVolumeFields);
    return {n["at"].asVec3(), n["size"].asVec3(), n.floatOr("yaw", 0)};
}

Placement readPlacement(const JsonNode& n) {
    n.allowOnly(kPlacementFields);
    return {n["at"].asVec3(), n.floatOr("yaw", 0)};
}

SolidPiece readSolid(const JsonNode& n) {
    n.allowOnly(kSolidFields);
    SolidPiece piece;
    const std::string shape = n["shape"].asString();
    if (shape == "box") {
        piece.shape = SolidPiece::Shape::Box;
    } else if (shape == "ramp") {
        piece.shape = SolidPiece::Shape::Ramp;
    } else if (shape == "cylinder") {
        piece.shape = SolidPiece::Shape::Cylinder;
    } else {
        n["shape"].fail("must be \"box\", \"ramp\" or \"cylinder\"");
    }
    const std::string role = n["role"].asString();
    if (role == "floor") {
        piece.role = SolidPiece::Role::Floor;
    } else if (role == "wall") {
        piece.role = SolidPiece::Role::Wall;
    } else {
        n["role"].fail("must be \"floor\" or \"wall\"");
    }
    piece.at = n["at"].asVec3();
    piece.size = n["size"].asVec3();
    piece.yaw = n.floatOr("yaw", 0);
    piece.paint = n["paint"].asString();
    return piece;
}

DecorPiece readDecor(const JsonNode& n) {
    n.allowOnly(kDecorFields);
    return {n["shape"].asMeshKind(), n["at"].asVec3(), n["size"].asVec3(), n.floatOr("yaw", 0),
            n["paint"].asString()};
}

RespawnVolume readRespawn(const JsonNode& n) {
    n.allowOnly(kRespawnFields);
    RespawnVolume v;
    const std::string kind = n["kind"].asString();
    if (kind == "player") {
        v.kind = RespawnVolume::Kind::Player;
    } else if (kind == "ai") {
        v.kind = RespawnVolume::Kind::Ai;
    } else {
        n["kind"].fail("must be \"player\" or \"ai\"");
    }
    v.at = n["at"].asVec3();
    v.size = n["size"].asVec3();
    return v;
}

PortalEnd readPortalEnd(const JsonNode& n) {
    n.allowOnly(kPortalEndFields);
    return {n["at"].asVec3(), n["exit"].asVec3()};
}

void readObstacles(const JsonNode& o, ArenaContent& arena) {
    o.allowOnly(kObstacleFields);
    arena.mud = readList<Volume>(o, "mud", readVolume);
    arena.boosters = readList<Placement>(o, "boosters", readPlacement);
    arena.portals = readList<PortalPair>(o, "portals", [](const JsonNode& n) {
        n.allowOnly(kPortalFields);
        return PortalPair{readPortalEnd(n["a"]), readPortalEnd(n["b"])};
    });
    arena.jumpPads = readList<JumpPadContent>(o, "jumpPads", [](const JsonNode& n) {
        n.allowOnly(kJumpPadFields);
        return JumpPadContent{n["at"].asVec3(), n.vec3If("landing")};
    });
    arena.bumpers = readList<Placement>(o, "bumpers", readPlacement);
    arena.bouncingWalls = readList<Volume>(o, "bouncingWalls", readVolume);
    arena.walkways = readList<Volume>(o, "walkways", readVolume);
    arena.blinkingObstacles = readList<Volume>(o, "blinkingObstacles", readVolume);
    arena.rotators = readList<RotatorContent>(o, "rotators", [](const JsonNode& n) {
        n.allowOnly(kRotatorFields);
        RotatorContent r;
        r.at = n["at"].asVec3();
        r.size = n["size"].asVec3();
        r.rotation = n["rotation"].asVec3();
        r.speed = n.floatOr("speed", 1);
        if (auto shape = n.find("shape")) r.shape = shape->asMeshKind();
        r.knocks = n.boolOr("knocks", false);
        return r;
    });
    arena.movers = readList<Placement>(o, "movers", readPlacement);
    arena.coins = readList<CoinContent>(o, "coins", [](const JsonNode& n) {
        n.allowOnly(kCoinFields);
        return CoinContent{n["at"].asVec3(), n.boolOr("special", false)};
    });
    arena.footballGoals = readList<FootballGoalContent>(o, "footballGoals", [](const JsonNode& n) {
        n.allowOnly(kFootballGoalFields);
        return FootballGoalContent{n["at"].asVec3(), n.floatOr("yaw", 0), n.vec3If("ball"),
                                   n.vec3If("coin")};
    });
}

}  // namespace

ArenaContent ReadArena(const JsonNode& root) {
    root.allowOnly(kArenaFields);
    ArenaContent arena;
    arena.file = root.file();
    arena.name = root["name"].asString();
    arena.caption = root["caption"].asString();
    for (const auto& [name, colour] : root["palette"].members())
        arena.palette[name] = colour.asColour();
    if (auto air = root.find("atmosphere")) {
        air->allowOnly(kAtmosphereFields);
        arena.atmosphere.sky = (*air)["sky"].asColour();
        arena.atmosphere.fog = (*air)["fog"].asColour();
        arena.atmosphere.sun = (*air)["sun"].asColour();
    }
    arena.solids = readList<SolidPiece>(root, "solids", readSolid);
    arena.decor = readList<DecorPiece>(root, "decor", readDecor);
    arena.playerSpawnPoint = root.vec3If("playerSpawnPoint");
    arena.spawn_points = readPoints(root["spawn_points"]);
    for (const JsonNode& route : root["way_points"].elements()) {
        route.allowOnly(kRouteFields);
        arena.way_points.push_back({readPoints(route["points"]), route.intOr("current_point", 0)});
    }
    arena.ice_points = readPoints(root["ice_points"]);
    arena.respawn = readList<RespawnVolume>(root, "respawn", readRespawn);
    if (auto obstacles = root.find("obstacles")) readObstacles(*obstacles, arena);
    if (auto seeker = root.find("seeker")) {
        seeker->allowOnly(kSeekerFields);
        arena.seeker = ArenaContent::SeekerContent{
            (*seeker)["at"].asVec3(), seeker->floatOr("time_scale_for_attack", 0.25f),
            seeker->floatOr("throw_every_seconds",
                            ArenaContent::SeekerContent::kDefaultThrowEverySeconds),
            seeker->floatOr("catch_grace_seconds",
                            ArenaContent::SeekerContent::kDefaultCatchGraceSeconds)};
    }
    if (auto ease = root.find("classic_ease")) {
        ease->allowOnly(kEaseFields);
        arena.classic_ease = {ease->floatOr("hider_pace", 1), ease->floatOr("clock", 1),
                              ease->intOr("min_clock", 0)};
    }
    return arena;
}

}  // namespace icetag
