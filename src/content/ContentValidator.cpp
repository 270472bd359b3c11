#include "content/ContentValidator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <optional>
#include <string>

#include "content/ContentLimits.h"

namespace icetag {
namespace {

std::string count(size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

std::string indexed(const std::string& table, size_t i) {
    return table + "[" + std::to_string(i) + "]";
}

bool positive(const Vec3& v) { return v.x > 0 && v.y > 0 && v.z > 0; }

std::string number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    return text;
}

std::string describe(const Vec3& v) {
    return "[" + number(v.x) + ", " + number(v.y) + ", " + number(v.z) + "]";
}

// Whether every point of a box lies in the arena's space around its origin.
bool insideArena(const Vec3& at, const Vec3& size = {}) {
    const Vec3 half = size * 0.5f;
    const float reach = ContentLimits::kMaxArenaReach;
    return std::fabs(at.x) + half.x <= reach && std::fabs(at.z) + half.z <= reach &&
           at.y - half.y >= ContentLimits::kMinArenaHeight &&
           at.y + half.y <= ContentLimits::kMaxArenaHeight;
}

const std::string kArenaSpace =
    "must lie within 100 units of the arena's origin across the "
    "ground and between -50 and 50 in height";

// Where a piece lies across the ground, in the world: turned pieces by their half diagonal.
struct Footprint {
    float lowX, highX, lowZ, highZ;
};

std::optional<Footprint> groundOf(const ArenaContent& a) {
    std::optional<Footprint> out;
    for (const SolidPiece& piece : a.solids) {
        const float halfX =
            piece.yaw == 0 ? piece.size.x / 2 : std::hypot(piece.size.x, piece.size.z) / 2;
        const float halfZ = piece.yaw == 0 ? piece.size.z / 2 : halfX;
        const Footprint f{a.origin.x + piece.at.x - halfX, a.origin.x + piece.at.x + halfX,
                          a.origin.z + piece.at.z - halfZ, a.origin.z + piece.at.z + halfZ};
        if (!out) {
            out = f;
            continue;
        }
        out = Footprint{std::min(out->lowX, f.lowX), std::max(out->highX, f.highX),
                        std::min(out->lowZ, f.lowZ), std::max(out->highZ, f.highZ)};
    }
    return out;
}

bool overlap(const Footprint& a, const Footprint& b) {
    return a.lowX < b.highX && b.lowX < a.highX && a.lowZ < b.highZ && b.lowZ < a.highZ;
}

// Whether a character standing at `feet` would be inside the wall. A turned piece counts only
// when it holds the character whichever way its yaw is read.
bool standsInside(const SolidPiece& wall, const Vec3& feet) {
    constexpr float kCharacterHeight = 1.8f;
    const Vec3 half = wall.size * 0.5f;
    if (feet.y + kCharacterHeight <= wall.at.y - half.y || feet.y >= wall.at.y + half.y)
        return false;
    const float dx = feet.x - wall.at.x, dz = feet.z - wall.at.z;
    const double turn = wall.yaw * std::numbers::pi / 180;
    for (double sign : {1.0, -1.0}) {
        const float c = static_cast<float>(std::cos(turn)),
                    s = static_cast<float>(sign * std::sin(turn));
        const float lx = dx * c - dz * s, lz = dx * s + dz * c;
        const bool in = wall.shape == SolidPiece::Shape::Cylinder
                            ? (lx / half.x) * (lx / half.x) + (lz / half.z) * (lz / half.z) < 1
                            : std::fabs(lx) < half.x && std::fabs(lz) < half.z;
        if (!in) return false;
    }
    return true;
}

class Checker {
  public:
    explicit Checker(std::vector<ContentProblem>& out) : out_(out) {}

    void require(bool ok, const std::string& file, const std::string& table,
                 const std::string& limit) {
        if (!ok) out_.push_back({file, table, limit});
    }

  private:
    std::vector<ContentProblem>& out_;
};

void checkManifest(Checker& c, const GameContent& content) {
    const ContentManifest& m = content.manifest;
    const size_t arenas = content.envLevels.size();
    c.require(arenas >= ContentLimits::kKnockOutStages, m.file, "envLevels",
              "needs at least 3 arenas (the knock-out stages play arenas 0, 1 and 2), has " +
                  count(arenas, "arena", "arenas"));
    c.require(!m.classicArenas.empty(), m.file, "classicArenas", "needs at least one arena button");
    for (size_t i = 0; i < m.classicArenas.size(); ++i) {
        const int a = m.classicArenas[i];
        c.require(a >= 0 && static_cast<size_t>(a) < arenas, m.file, indexed("classicArenas", i),
                  "arena index " + std::to_string(a) + " lies outside envLevels (" +
                      count(arenas, "arena", "arenas") + ")");
    }
    c.require(m.iceCubeSpawnPoints >= 1, m.file, "iceCubeSpawnPoints",
              "needs at least 1 ice pickup point, has " + std::to_string(m.iceCubeSpawnPoints));
    c.require(
        m.lobbySize >= ContentLimits::kMinLobbySize && m.lobbySize <= ContentLimits::kMaxLobbySize,
        m.file, "lobbySize",
        "must be " + std::to_string(ContentLimits::kMinLobbySize) + " to " +
            std::to_string(ContentLimits::kMaxLobbySize) + ", is " + std::to_string(m.lobbySize));
    c.require(m.fallingPlatforms >= m.lobbySize, m.file, "fallingPlatforms",
              "needs a platform for each of the " + std::to_string(m.lobbySize) +
                  " characters of the lobby, has " + std::to_string(m.fallingPlatforms));
    c.require(m.fallingPlatforms <= ContentLimits::kMaxFallingPlatforms, m.file, "fallingPlatforms",
              "at most 64 platforms, has " + std::to_string(m.fallingPlatforms));
    c.require(m.iceCubeSpawnPoints <= ContentLimits::kMaxIcePoints, m.file, "iceCubeSpawnPoints",
              "at most 32 ice pickup points, has " + std::to_string(m.iceCubeSpawnPoints));
    // Arenas share one world: two on the same ground would be built into each other.
    for (size_t i = 0; i < arenas; ++i)
        for (size_t j = 0; j < i; ++j) {
            const auto a = groundOf(content.envLevels[j]), b = groundOf(content.envLevels[i]);
            c.require(!a || !b || !overlap(*a, *b), m.file, indexed("envLevels", i) + ".origin",
                      "puts " + content.envLevels[i].file + " on the ground of " +
                          content.envLevels[j].file + " (envLevels[" + std::to_string(j) +
                          "]); arenas need ground of their own");
        }
    for (size_t i = 0; i < content.envLevels.size(); ++i) {
        const Vec3& o = content.envLevels[i].origin;
        const float far = std::max({std::fabs(o.x), std::fabs(o.y), std::fabs(o.z)});
        c.require(far <= ContentLimits::kMaxOrigin, m.file, indexed("envLevels", i) + ".origin",
                  "must lie within 10000 units of the world's centre, is " + describe(o));
    }
}

void checkLevels(Checker& c, const LevelTable& t) {
    c.require(t.max_levels >= ContentLimits::kMinClassicLevels, t.file, "max_levels",
              "needs at least 10 classic levels, has " + std::to_string(t.max_levels));
    c.require(t.max_levels <= ContentLimits::kMaxClassicLevels, t.file, "max_levels",
              "at most 999 classic levels, has " + std::to_string(t.max_levels));
    c.require(t.levels.size() >= static_cast<size_t>(std::max(t.max_levels, 0)), t.file, "levels",
              "needs at least max_levels (" + std::to_string(t.max_levels) + ") entries, has " +
                  std::to_string(t.levels.size()));
    c.require(t.encore_rows >= 1 && t.encore_rows <= std::max(t.max_levels, 1), t.file,
              "encore_rows",
              "the rows played past the last level must be 1 to max_levels (" +
                  std::to_string(t.max_levels) + "), is " + std::to_string(t.encore_rows));
    for (size_t i = 0; i < t.levels.size(); ++i) {
        const LevelRow& row = t.levels[i];
        c.require(row.no_of_AI >= 0 && row.no_of_AI <= ContentLimits::kMaxHidersPerLevel, t.file,
                  indexed("levels", i) + ".no_of_AI",
                  "needs 0 to " + std::to_string(ContentLimits::kMaxHidersPerLevel) +
                      " hiders, has " + std::to_string(row.no_of_AI));
        // The clock runs out on the level: with too little on it the level is lost at once.
        c.require(row.time_limit >= ContentLimits::kMinSecondsPerLevel &&
                      row.time_limit <= ContentLimits::kMaxSecondsPerLevel,
                  t.file, indexed("levels", i) + ".time_limit",
                  "must be 10 to 3600 seconds, is " + std::to_string(row.time_limit));
        c.require(row.time_limit_for_ai >= 0 &&
                      row.time_limit_for_ai <= ContentLimits::kMaxSecondsPerLevel,
                  t.file, indexed("levels", i) + ".time_limit_for_ai",
                  "must be 0 to 3600 seconds, is " + std::to_string(row.time_limit_for_ai));
        c.require(row.hider_pace >= ContentLimits::kMinHiderPace &&
                      row.hider_pace <= ContentLimits::kMaxHiderPace,
                  t.file, indexed("levels", i) + ".hider_pace",
                  "must be 0.5 to 1.15 (every hider slower than the player), is " +
                      number(row.hider_pace));
    }
}

void checkStages(Checker& c, const StageTable& t, int lobbySize) {
    c.require(t.stage.size() >= ContentLimits::kKnockOutStages, t.file, "stage",
              "needs 3 knock-out stages, has " + std::to_string(t.stage.size()));
    int entering = lobbySize;
    for (size_t i = 0; i < t.stage.size() && i < ContentLimits::kKnockOutStages; ++i) {
        const StageRow& s = t.stage[i];
        const std::string table = indexed("stage", i);
        const int least =
            i + 1 < ContentLimits::kKnockOutStages ? ContentLimits::kMinQuotaBeforeLastStage : 1;
        c.require(s.totalPlayersWhoCanQualify >= least, t.file,
                  table + ".totalPlayersWhoCanQualify",
                  "quota must be at least " + std::to_string(least) + ", is " +
                      std::to_string(s.totalPlayersWhoCanQualify));
        c.require(s.totalPlayersWhoCanQualify <= entering, t.file,
                  table + ".totalPlayersWhoCanQualify",
                  "quota " + std::to_string(s.totalPlayersWhoCanQualify) +
                      " is more than the at most " + std::to_string(entering) +
                      " characters sure to play this stage, so it might never end");
        c.require(s.scoreToAchive > 0 && s.aiScore > 0, t.file, table + ".scoreToAchive",
                  "scores to qualify must be above 0");
        c.require(s.timeLimit >= ContentLimits::kMinStageSeconds &&
                      s.timeLimit <= ContentLimits::kMaxStageSeconds,
                  t.file, table + ".timeLimit",
                  "the stage clock must be " + std::to_string(ContentLimits::kMinStageSeconds) +
                      " to " + std::to_string(ContentLimits::kMaxStageSeconds) + " seconds, is " +
                      std::to_string(s.timeLimit));
        entering = s.totalPlayersWhoCanQualify;
    }
    const AiThrowing& ai = t.aiThrowing;
    c.require(ai.startingBalls >= 0 && ai.startingBalls <= ContentLimits::kMaxStartingBalls, t.file,
              "aiThrowing.startingBalls",
              "must be 0 to 1000, is " + std::to_string(ai.startingBalls));
    c.require(ai.minSeconds > 0 && ai.maxSeconds >= ai.minSeconds &&
                  ai.maxSeconds <= ContentLimits::kMaxThrowWaitSeconds,
              t.file, "aiThrowing.minSeconds",
              "the wait before a throw needs 0 < minSeconds <= maxSeconds <= 600");
}

void checkOutfits(Checker& c, const OutfitContent& o) {
    for (int k = 0; k < OutfitContent::kCategories; ++k) {
        const std::string& name = OutfitContent::names()[k];
        const size_t n = o.items[k].size();
        c.require(n >= 1 && n <= ContentLimits::kMaxOutfitItems, o.file, name,
                  "needs 1 to 25 items, has " + std::to_string(n));
        c.require(!o.anchors[k].empty(), o.file, "anchors." + name,
                  "needs at least one place on the character");
        for (size_t i = 0; i < n; ++i) {
            const OutfitItem& item = o.items[k][i];
            c.require(!item.parts.empty(), o.file, indexed(name, i) + ".parts",
                      "needs at least one part");
            for (size_t p = 0; p < item.parts.size(); ++p)
                c.require(positive(item.parts[p].size), o.file,
                          indexed(indexed(name, i) + ".parts", p) + ".size",
                          "must be positive on every axis");
        }
    }
    c.require(!o.skins.empty() && o.skins.size() <= ContentLimits::kMaxOutfitItems, o.file, "skins",
              "needs 1 to 25 skins, has " + std::to_string(o.skins.size()));
}

void checkPrices(Checker& c, const PriceTables& p, const OutfitContent& o) {
    for (int k = 0; k < PriceTables::kCategories; ++k) {
        const std::string& name = PriceTables::names()[k];
        const size_t items = o.items[k].size();
        c.require(p.prices[k].size() >= items, p.file, name,
                  "needs a price for each of the " + std::to_string(items) + " " +
                      OutfitContent::names()[k] + ", has " + std::to_string(p.prices[k].size()));
        for (size_t i = 0; i < p.prices[k].size(); ++i)
            c.require(p.prices[k][i] >= 0, p.file, indexed(name, i), "price must not be negative");
    }
    c.require(p.winsPerUnlock >= 1 && p.winsPerUnlock <= ContentLimits::kMaxWinsPerUnlock, p.file,
              "winsPerUnlock",
              "one unlock every 1 to 10 victories, is " + std::to_string(p.winsPerUnlock));
}

// Everything the arena builds, and the navigation mesh is made from, stays in the arena's
// space: a piece a million units wide would ask the navigation build for a grid no machine
// holds. Drawn-only decor may reach further, for skies and far hills.
void checkArenaSpace(Checker& c, const ArenaContent& a) {
    const std::string& f = a.file;
    auto place = [&](const std::string& table, const Vec3& at, const Vec3& size = {}) {
        c.require(insideArena(at, size), f, table,
                  kArenaSpace + ", is at " + describe(at) +
                      (size == Vec3{} ? "" : " with size " + describe(size)));
    };
    auto points = [&](const std::string& table, const std::vector<Vec3>& list, size_t most) {
        c.require(
            list.size() <= most, f, table,
            "at most " + std::to_string(most) + " points, has " + std::to_string(list.size()));
        for (size_t i = 0; i < list.size(); ++i) place(indexed(table, i), list[i]);
    };
    auto volumes = [&](const std::vector<Volume>& list, const char* table) {
        for (size_t i = 0; i < list.size(); ++i) place(indexed(table, i), list[i].at, list[i].size);
    };
    for (size_t i = 0; i < a.solids.size(); ++i)
        place(indexed("solids", i), a.solids[i].at, a.solids[i].size);
    auto scenery = [&](const std::string& table, const Vec3& at, const Vec3& size) {
        const float reach = ContentLimits::kMaxDecorReach;
        const bool near = std::fabs(at.x) + size.x / 2 <= reach &&
                          std::fabs(at.y) + size.y / 2 <= reach &&
                          std::fabs(at.z) + size.z / 2 <= reach;
        c.require(near, f, table,
                  "must lie within 1000 units of the arena's origin, is at " + describe(at) +
                      " with size " + describe(size));
    };
    for (size_t i = 0; i < a.decor.size(); ++i)
        scenery(indexed("decor", i), a.decor[i].at, a.decor[i].size);
    // The blimps drift far out over the scenery.
    for (size_t i = 0; i < a.movers.size(); ++i)
        scenery(indexed("obstacles.movers", i), a.movers[i].at, {});
    if (a.playerSpawnPoint) place("playerSpawnPoint", *a.playerSpawnPoint);
    points("spawn_points", a.spawn_points, ContentLimits::kMaxSpawnPoints);
    c.require(a.way_points.size() <= ContentLimits::kMaxRoutes, f, "way_points",
              "at most 32 routes, has " + std::to_string(a.way_points.size()));
    for (size_t i = 0; i < a.way_points.size(); ++i)
        for (size_t p = 0; p < a.way_points[i].points.size(); ++p)
            place(indexed(indexed("way_points", i) + ".points", p), a.way_points[i].points[p]);
    points("ice_points", a.ice_points, ContentLimits::kMaxIcePoints);
    // A respawn volume catches what falls off, so it may spread wider than the floor.
    for (size_t i = 0; i < a.respawn.size(); ++i) {
        const RespawnVolume& v = a.respawn[i];
        const Vec3 half = v.size * 0.5f;
        const float reach = 2 * ContentLimits::kMaxArenaReach;
        c.require(std::fabs(v.at.x) + half.x <= reach && std::fabs(v.at.z) + half.z <= reach &&
                      v.at.y - half.y >= ContentLimits::kMinArenaHeight &&
                      v.at.y + half.y <= ContentLimits::kMaxArenaHeight,
                  f, indexed("respawn", i),
                  "must lie within 200 units of the arena's origin across the ground and "
                  "between -50 and 50 in height, is at " +
                      describe(v.at) + " with size " + describe(v.size));
    }
    volumes(a.mud, "obstacles.mud");
    volumes(a.bouncingWalls, "obstacles.bouncingWalls");
    volumes(a.walkways, "obstacles.walkways");
    volumes(a.blinkingObstacles, "obstacles.blinkingObstacles");
    for (size_t i = 0; i < a.boosters.size(); ++i)
        place(indexed("obstacles.boosters", i), a.boosters[i].at);
    for (size_t i = 0; i < a.bumpers.size(); ++i)
        place(indexed("obstacles.bumpers", i), a.bumpers[i].at);
    for (size_t i = 0; i < a.coins.size(); ++i) place(indexed("obstacles.coins", i), a.coins[i].at);
    for (size_t i = 0; i < a.rotators.size(); ++i)
        place(indexed("obstacles.rotators", i), a.rotators[i].at, a.rotators[i].size);
    for (size_t i = 0; i < a.portals.size(); ++i)
        for (const auto& [end, name] :
             {std::pair{&a.portals[i].a, ".a"}, std::pair{&a.portals[i].b, ".b"}}) {
            place(indexed("obstacles.portals", i) + name, end->at);
            place(indexed("obstacles.portals", i) + name + ".exit", end->exit);
        }
    for (size_t i = 0; i < a.jumpPads.size(); ++i) {
        place(indexed("obstacles.jumpPads", i), a.jumpPads[i].at);
        if (a.jumpPads[i].landing)
            place(indexed("obstacles.jumpPads", i) + ".landing", *a.jumpPads[i].landing);
    }
    for (size_t i = 0; i < a.footballGoals.size(); ++i) {
        const FootballGoalContent& g = a.footballGoals[i];
        place(indexed("obstacles.footballGoals", i), g.at);
        if (g.ball) place(indexed("obstacles.footballGoals", i) + ".ball", *g.ball);
        if (g.coin) place(indexed("obstacles.footballGoals", i) + ".coin", *g.coin);
    }
    if (a.seeker) place("seeker.at", a.seeker->at);
}

void checkArena(Checker& c, const ArenaContent& a, const ContentManifest& m) {
    const std::string& f = a.file;
    c.require(!a.caption.empty(), f, "caption", "needs a caption for the arena button");
    bool hasFloor = false;
    float lowestFloorTop = 0;
    for (size_t i = 0; i < a.solids.size(); ++i) {
        const SolidPiece& s = a.solids[i];
        c.require(positive(s.size), f, indexed("solids", i) + ".size",
                  "must be positive on every axis");
        c.require(a.palette.count(s.paint) > 0, f, indexed("solids", i) + ".paint",
                  "\"" + s.paint + "\" is not in the palette");
        if (s.role == SolidPiece::Role::Floor) {
            const float top = s.at.y + s.size.y / 2;
            lowestFloorTop = hasFloor ? std::min(lowestFloorTop, top) : top;
            hasFloor = true;
        }
    }
    c.require(hasFloor, f, "solids", "needs at least one walkable floor");
    for (size_t i = 0; i < a.decor.size(); ++i)
        c.require(a.palette.count(a.decor[i].paint) > 0, f, indexed("decor", i) + ".paint",
                  "\"" + a.decor[i].paint + "\" is not in the palette");

    c.require(a.playerSpawnPoint.has_value(), f, "playerSpawnPoint",
              "needs the player's spawn point");
    for (size_t i = 0; a.playerSpawnPoint && i < a.solids.size(); ++i) {
        const SolidPiece& s = a.solids[i];
        if (s.role != SolidPiece::Role::Wall || s.shape == SolidPiece::Shape::Ramp) continue;
        c.require(!standsInside(s, *a.playerSpawnPoint), f, "playerSpawnPoint",
                  "puts the player inside the wall solids[" + std::to_string(i) + "], is at " +
                      describe(*a.playerSpawnPoint));
    }
    c.require(a.spawn_points.size() >= ContentLimits::kMinAiSpawnPoints, f, "spawn_points",
              "needs at least 8 AI spawn points, has " + std::to_string(a.spawn_points.size()));
    c.require(a.way_points.size() >= ContentLimits::kDirectorRoutes, f, "way_points",
              "needs at least 4 routes (the director copies routes 0 to 3), has " +
                  std::to_string(a.way_points.size()));
    for (size_t i = 0; i < a.way_points.size(); ++i) {
        const RouteContent& r = a.way_points[i];
        const size_t n = r.points.size();
        c.require(n >= ContentLimits::kMinRoutePoints && n <= ContentLimits::kMaxRoutePoints, f,
                  indexed("way_points", i) + ".points",
                  "a route needs 3 to 8 way-points, has " + std::to_string(n));
        c.require(
            r.current_point >= 0 && static_cast<size_t>(r.current_point) < std::max<size_t>(n, 1),
            f, indexed("way_points", i) + ".current_point",
            "must index one of the route's way-points");
    }
    const size_t neededIce = std::max<size_t>(
        ContentLimits::kMinIcePoints, static_cast<size_t>(std::max(m.iceCubeSpawnPoints, 0)));
    c.require(a.ice_points.size() >= neededIce, f, "ice_points",
              "needs at least " + std::to_string(neededIce) +
                  " ice pickup points (iceCubeSpawnPoints of " + m.file + " is " +
                  std::to_string(m.iceCubeSpawnPoints) + "), has " +
                  std::to_string(a.ice_points.size()));
    bool below = false;
    for (const RespawnVolume& v : a.respawn)
        below = below || (v.kind == RespawnVolume::Kind::Player && hasFloor &&
                          v.at.y + v.size.y / 2 < lowestFloorTop);
    c.require(below, f, "respawn", "needs a respawn volume below the floor");

    for (size_t i = 0; i < a.jumpPads.size(); ++i)
        c.require(a.jumpPads[i].landing.has_value(), f,
                  indexed("obstacles.jumpPads", i) + ".landing",
                  "a jump pad needs its landing spot");
    for (size_t i = 0; i < a.footballGoals.size(); ++i) {
        const std::string table = indexed("obstacles.footballGoals", i);
        c.require(a.footballGoals[i].ball.has_value(), f, table + ".ball",
                  "a football goal needs its ball");
        c.require(a.footballGoals[i].coin.has_value(), f, table + ".coin",
                  "a football goal needs the coin it pays out");
    }
    auto sized = [&](const std::vector<Volume>& list, const char* table) {
        for (size_t i = 0; i < list.size(); ++i)
            c.require(positive(list[i].size), f, indexed(table, i) + ".size",
                      "must be positive on every axis");
    };
    sized(a.mud, "obstacles.mud");
    sized(a.bouncingWalls, "obstacles.bouncingWalls");
    sized(a.walkways, "obstacles.walkways");
    sized(a.blinkingObstacles, "obstacles.blinkingObstacles");
    for (size_t i = 0; i < a.rotators.size(); ++i)
        c.require(positive(a.rotators[i].size), f, indexed("obstacles.rotators", i) + ".size",
                  "must be positive on every axis");
    checkArenaSpace(c, a);
    const ArenaEase& ease = a.classic_ease;
    c.require(ease.hider_pace >= ContentLimits::kMinArenaHiderPace &&
                  ease.hider_pace <= ContentLimits::kMaxArenaHiderPace,
              f, "classic_ease.hider_pace",
              "must be 0.5 to 1 (an arena only slows its hiders), is " + number(ease.hider_pace));
    c.require(
        ease.clock >= ContentLimits::kMinArenaClock && ease.clock <= ContentLimits::kMaxArenaClock,
        f, "classic_ease.clock", "must be 0.5 to 1.5, is " + number(ease.clock));
    c.require(ease.min_clock >= 0 && ease.min_clock <= ContentLimits::kMaxSecondsPerLevel, f,
              "classic_ease.min_clock",
              "must be 0 to 3600 seconds, is " + std::to_string(ease.min_clock));
    if (a.seeker) {
        const float scale = a.seeker->time_scale_for_attack;
        c.require(scale > 0 && scale <= 1, f, "seeker.time_scale_for_attack",
                  "must be above 0 and at most 1");
    }
}

// A seeker throws once every so many seconds of play: at least once within the shortest
// level's clock, or some levels never see the slow-motion dodge.
void checkSeekerPace(Checker& c, const GameContent& content) {
    const LevelTable& t = content.levels;
    const size_t played = std::min(t.levels.size(), static_cast<size_t>(std::max(t.max_levels, 0)));
    int shortest = ContentLimits::kMaxSecondsPerLevel;
    size_t shortestLevel = 0;
    for (size_t i = 0; i < played; ++i)
        if (t.levels[i].time_limit < shortest) {
            shortest = t.levels[i].time_limit;
            shortestLevel = i;
        }
    for (const ArenaContent& a : content.envLevels) {
        if (!a.seeker) continue;
        const float every = a.seeker->throw_every_seconds;
        const int here = a.classic_ease.clockFor(shortest);
        c.require(every > 0 && every < static_cast<float>(here), a.file,
                  "seeker.throw_every_seconds",
                  "must be above 0 and below the shortest level's clock (" + std::to_string(here) +
                      " s, " + indexed("levels", shortestLevel) + " of " + t.file + "), is " +
                      number(every));
        // A throw waits for the shield to go: a shield as long as the pace holds throws back.
        const float grace = a.seeker->catch_grace_seconds;
        c.require(grace >= 0 && grace < every, a.file, "seeker.catch_grace_seconds",
                  "must be at least 0 and below throw_every_seconds (" + number(every) + "), is " +
                      number(grace));
    }
}

// An arena's clock share leaves every level a clock that can be played.
void checkArenaClocks(Checker& c, const GameContent& content) {
    const LevelTable& t = content.levels;
    const size_t played = std::min(t.levels.size(), static_cast<size_t>(std::max(t.max_levels, 0)));
    for (const ArenaContent& a : content.envLevels)
        for (size_t i = 0; i < played; ++i) {
            const int here = a.classic_ease.clockFor(t.levels[i].time_limit);
            if (here >= ContentLimits::kMinSecondsPerLevel) continue;
            c.require(false, a.file, "classic_ease.clock",
                      "leaves " + indexed("levels", i) + " of " + t.file + " " +
                          std::to_string(here) + " s here, below 10 s");
            break;
        }
}

}  // namespace

std::vector<ContentProblem> ValidateGameContent(const GameContent& content) {
    std::vector<ContentProblem> problems;
    Checker c(problems);
    checkManifest(c, content);
    for (const ArenaContent& arena : content.envLevels) checkArena(c, arena, content.manifest);
    checkLevels(c, content.levels);
    checkStages(c, content.stage, content.manifest.lobbySize);
    checkSeekerPace(c, content);
    checkArenaClocks(c, content);
    checkPrices(c, content.prices, content.outfits);
    checkOutfits(c, content.outfits);
    return problems;
}

}  // namespace icetag
