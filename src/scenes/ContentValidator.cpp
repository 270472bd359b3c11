#include "scenes/ContentValidator.h"

#include <string>

#include "scenes/ContentLimits.h"

namespace icetag {
namespace {

// Takes the singular for exactly 1, so zero reads "0 arenas".
std::string count(size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// Calls nest to name an inner entry: indexed(indexed("way_points", 2) + ".points", 0) gives
// "way_points[2].points[0]".
std::string indexed(const std::string& table, size_t i) {
    return table + "[" + std::to_string(i) + "]";
}

// Zero on one axis is enough to fail, and so is NaN, since comparing it with 0 is false.
bool positive(const Vec3& v) { return v.x > 0 && v.y > 0 && v.z > 0; }

// Appends to a list it doesn't own: the vector given to the constructor must outlive the checker.
class Checker {
  public:
    explicit Checker(std::vector<ContentProblem>& out) : out_(out) {}

    // A failed limit is recorded and control returns to the caller, which goes on checking. The
    // arguments are built before the call whether or not `ok` holds, so a message may only use
    // values that can be read in both cases.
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
    c.require(m.fallingPlatforms >= ContentLimits::kLobbySize, m.file, "fallingPlatforms",
              "needs a platform for each of the 20 characters of the lobby, has " +
                  std::to_string(m.fallingPlatforms));
}

void checkLevels(Checker& c, const LevelTable& t) {
    c.require(t.max_levels >= ContentLimits::kMinClassicLevels, t.file, "max_levels",
              "needs at least 10 classic levels, has " + std::to_string(t.max_levels));
    c.require(t.levels.size() >= static_cast<size_t>(std::max(t.max_levels, 0)), t.file, "levels",
              "needs at least max_levels (" + std::to_string(t.max_levels) + ") entries, has " +
                  std::to_string(t.levels.size()));
    for (size_t i = 0; i < t.levels.size(); ++i) {
        const LevelRow& row = t.levels[i];
        c.require(row.no_of_AI >= 0, t.file, indexed("levels", i) + ".no_of_AI",
                  "must not be negative");
        c.require(row.time_limit >= 0 && row.time_limit_for_ai >= 0, t.file,
                  indexed("levels", i) + ".time_limit", "must not be negative");
    }
}

void checkStages(Checker& c, const StageTable& t) {
    c.require(t.stage.size() >= ContentLimits::kKnockOutStages, t.file, "stage",
              "needs 3 knock-out stages, has " + std::to_string(t.stage.size()));
    int entering = ContentLimits::kLobbySize;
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
        entering = s.totalPlayersWhoCanQualify;
    }
    const AiThrowing& ai = t.aiThrowing;
    c.require(ai.startingBalls >= 0, t.file, "aiThrowing.startingBalls", "must not be negative");
    c.require(ai.minSeconds > 0 && ai.maxSeconds >= ai.minSeconds, t.file, "aiThrowing.minSeconds",
              "the wait before a throw needs 0 < minSeconds <= maxSeconds");
}

void checkOutfits(Checker& c, const OutfitContent& o) {
    for (int k = 0; k < OutfitContent::kCategories; ++k) {
        const std::string& name = OutfitContent::names()[k];
        const size_t n = o.items[k].size();
        c.require(n >= 1 && n <= ContentLimits::kMaxOutfitItems, o.file, name,
                  "needs 1 to 25 items, has " + std::to_string(n));
        c.require(!o.anchors[k].empty(), o.file, "anchors." + name,
                  "needs at least one place on the character");
        // Runs over the real number of items, so a category that is over its limit still has each
        // item checked.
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

// Prices and outfits are matched by category index alone: price table k belongs to o.items[k]. The
// two names() lists and the item arrays must therefore keep the same order.
void checkPrices(Checker& c, const PriceTables& p, const OutfitContent& o) {
    for (int k = 0; k < PriceTables::kCategories; ++k) {
        const std::string& name = PriceTables::names()[k];
        const size_t items = o.items[k].size();
        // Extra prices are allowed, but the loop below checks them as well. A price of 0 passes.
        c.require(p.prices[k].size() >= items, p.file, name,
                  "needs a price for each of the " + std::to_string(items) + " " +
                      OutfitContent::names()[k] + ", has " + std::to_string(p.prices[k].size()));
        for (size_t i = 0; i < p.prices[k].size(); ++i)
            c.require(p.prices[k][i] >= 0, p.file, indexed(name, i), "price must not be negative");
    }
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
    if (a.seeker) {
        const float scale = a.seeker->time_scale_for_attack;
        c.require(scale > 0 && scale <= 1, f, "seeker.time_scale_for_attack",
                  "must be above 0 and at most 1");
    }
}

}  // namespace

// Problems come out in the order of the calls below, so reordering them changes the order of the
// report.
std::vector<ContentProblem> ValidateGameContent(const GameContent& content) {
    std::vector<ContentProblem> problems;
    Checker c(problems);
    checkManifest(c, content);
    // Without arenas this loop does nothing, and checkManifest has already reported the lack of
    // them.
    for (const ArenaContent& arena : content.envLevels) checkArena(c, arena, content.manifest);
    checkLevels(c, content.levels);
    checkStages(c, content.stage);
    checkPrices(c, content.prices, content.outfits);
    checkOutfits(c, content.outfits);
    return problems;
}

}  // namespace icetag
