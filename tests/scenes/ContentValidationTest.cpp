#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>

#include "content/ContentError.h"
#include "content/ContentLoader.h"
#include "support/TempDir.h"

namespace icetag {
namespace {

using nlohmann::json;
using testing::TempDir;

// A copy of the shipped content that a test may break.
class ContentCopy {
  public:
    // Copying one directory onto another puts its contents straight under the target, so names
    // such as "tables/levels.json" are relative to path(). The shipped files themselves are never
    // written to.
    ContentCopy() {
        std::filesystem::copy(DefaultAssetsDir(), dir_.path(),
                              std::filesystem::copy_options::recursive);
    }
    const std::filesystem::path& path() const { return dir_.path(); }
    // Changes the file on disk and no member, hence const. The input stream is a temporary that
    // closes at the end of its statement, so the file is no longer open for reading when the last
    // line truncates and rewrites it.
    void edit(const std::string& file, const std::function<void(json&)>& change) const {
        json doc;
        std::ifstream(dir_.file(file)) >> doc;
        change(doc);
        // The whole document is written anew, so numbers take the JSON library's form: a 1e12 set
        // by a test reaches the file as 1000000000000.0, which is what the expected message
        // quotes.
        std::ofstream(dir_.file(file)) << doc.dump(2);
    }

  private:
    TempDir dir_;
};

// The list must hold at least n items, or begin() + n runs past its end. Of ten items,
// keepFirst(list, 9) drops just the last.
void keepFirst(json& list, size_t n) { list.erase(list.begin() + n, list.end()); }

// An empty result means the copy loaded, which is why the callers with case tables check for it
// before they look for fragments. Only ContentError is turned into text; an exception of another
// type escapes and fails the test.
std::string loadError(const ContentCopy& copy) {
    try {
        LoadGameContent(copy.path());
    } catch (const ContentError& err) {
        return err.what();
    }
    return "";
}

// One change to one file of a fresh copy, and the parts its refusal must name.
struct BrokenCopy {
    std::string file;
    std::function<void(json&)> change;
    std::vector<std::string> expected;
};

void ExpectEachRefused(const std::vector<BrokenCopy>& cases) {
    for (const BrokenCopy& c : cases) {
        ContentCopy copy;
        copy.edit(c.file, c.change);
        const std::string message = loadError(copy);
        ASSERT_FALSE(message.empty()) << c.file << " broken but accepted";
        for (const std::string& part : c.expected)
            EXPECT_NE(message.find(part), std::string::npos)
                << "expected \"" << part << "\" in: " << message;
    }
}

TEST(SceneContent, ShippedContentLoadsAndKeepsTheArenaRules) {
    const GameContent content = LoadGameContent(DefaultAssetsDir());
    ASSERT_GE(content.envLevels.size(), 6u);
    std::set<int> classic(content.manifest.classicArenas.begin(),
                          content.manifest.classicArenas.end());
    for (int knockOutArena : {0, 1, 2}) EXPECT_TRUE(classic.count(knockOutArena));
    EXPECT_EQ(classic.size(), content.envLevels.size()) << "every arena has a classic button";

    // A ladder of at least forty levels that never gets easier in hiders, starting at 3; past
    // its end the player goes round its hardest rows.
    const auto& levels = content.levels.levels;
    ASSERT_GE(content.levels.max_levels, 40);
    EXPECT_EQ(levels.front().no_of_AI, 3);
    for (size_t i = 1; i < levels.size(); ++i)
        EXPECT_GE(levels[i].no_of_AI, levels[i - 1].no_of_AI) << "level " << i + 1;
    for (size_t i = 0; i < levels.size(); ++i)
        EXPECT_GT(levels[i].time_limit, 0) << "level " << i + 1 << " has a clock";
    EXPECT_GE(content.levels.encore_rows, 2);
    EXPECT_LE(content.levels.encore_rows, content.levels.max_levels / 2) << "the hardest rows";

    // Every obstacle of the game stands somewhere, and one classic-only arena has a seeker.
    size_t mud = 0, boosters = 0, portals = 0, pads = 0, bumpers = 0, bouncers = 0, walkways = 0,
           blinkers = 0, rotators = 0, movers = 0, coins = 0, specials = 0, goals = 0;
    int seekerArena = -1;
    std::set<std::string> floors, skies;
    for (size_t i = 0; i < content.envLevels.size(); ++i) {
        const ArenaContent& a = content.envLevels[i];
        mud += a.mud.size();
        boosters += a.boosters.size();
        portals += a.portals.size();
        pads += a.jumpPads.size();
        bumpers += a.bumpers.size();
        bouncers += a.bouncingWalls.size();
        walkways += a.walkways.size();
        blinkers += a.blinkingObstacles.size();
        rotators += a.rotators.size();
        movers += a.movers.size();
        for (const CoinContent& c : a.coins) (c.special ? specials : coins) += 1;
        goals += a.footballGoals.size();
        if (a.seeker) seekerArena = static_cast<int>(i);
        const Color f = a.paint("floor"), s = a.atmosphere.sky;
        floors.insert(std::to_string(f.r) + std::to_string(f.g) + std::to_string(f.b));
        skies.insert(std::to_string(s.r) + std::to_string(s.g) + std::to_string(s.b));
    }
    for (size_t n : {mud, boosters, portals, pads, bumpers, bouncers, walkways, blinkers, rotators,
                     movers, coins, specials, goals})
        EXPECT_GT(n, 0u);
    EXPECT_GE(seekerArena, 3) << "the seeker is the extra challenge of a classic-only arena";
    EXPECT_EQ(floors.size(), content.envLevels.size()) << "arenas look distinct";
    EXPECT_EQ(skies.size(), content.envLevels.size()) << "arenas look distinct";
}

TEST(SceneContent, BrokenLimitsAreReportedWithFileTableAndLimit) {
    const std::vector<BrokenCopy> cases = {
        {"tables/levels.json",
         [](json& d) { keepFirst(d["levels"], 9); },
         {"tables/levels.json", "table levels:", "max_levels (40)", "has 9"}},
        {"tables/levels.json",
         [](json& d) { d["encore_rows"] = 0; },
         {"tables/levels.json", "table encore_rows", "1 to max_levels (40), is 0"}},
        {"tables/levels.json",
         [](json& d) { d["encore_rows"] = 41; },
         {"table encore_rows", "is 41"}},
        {"tables/levels.json",
         [](json& d) { d.erase("encore_rows"); },
         {"tables/levels.json", "encore_rows"}},
        {"tables/prices.json",
         [](json& d) { d["winsPerUnlock"] = 0; },
         {"tables/prices.json", "table winsPerUnlock", "1 to 10 victories, is 0"}},
        {"tables/prices.json",
         [](json& d) { d["winsPerUnlock"] = 11; },
         {"table winsPerUnlock", "is 11"}},
        {"tables/levels.json",
         [](json& d) { d["levels"][2]["no_of_AI"] = "many"; },
         {"tables/levels.json", "table levels[2].no_of_AI", "whole number"}},
        {"tables/stages.json",
         [](json& d) { d["stage"][0]["totalPlayersWhoCanQualify"] = 1; },
         {"tables/stages.json", "stage[0].totalPlayersWhoCanQualify", "at least 2"}},
        {"tables/stages.json",
         [](json& d) { d["stage"][2]["totalPlayersWhoCanQualify"] = 8; },
         {"stage[2].totalPlayersWhoCanQualify", "at most 7", "might never end"}},
        {"tables/stages.json",
         [](json& d) { d["stage"][1]["timeLimit"] = 0; },
         {"tables/stages.json", "stage[1].timeLimit", "10 to 3600 seconds, is 0"}},
        {"tables/stages.json",
         [](json& d) { d["aiThrowing"]["maxSeconds"] = 1; },
         {"tables/stages.json", "aiThrowing.minSeconds", "minSeconds <= maxSeconds"}},
        {"tables/stages.json",
         [](json& d) { d["stage"].erase(2); },
         {"tables/stages.json", "table stage:", "3 knock-out stages"}},
        {"content.json",
         [](json& d) { keepFirst(d["envLevels"], 2); },
         {"content.json", "table envLevels", "at least 3 arenas"}},
        {"content.json",
         [](json& d) { d["classicArenas"].push_back(9); },
         {"content.json", "classicArenas[6]", "9 lies outside envLevels"}},
        {"content.json",
         [](json& d) { d["fallingPlatforms"] = 19; },
         {"content.json", "fallingPlatforms", "20 characters"}},
        {"content.json",
         [](json& d) { d["lobbySize"] = 30; },
         {"content.json", "fallingPlatforms", "30 characters", "has 20"}},
        {"content.json",
         [](json& d) { d["lobbySize"] = 6; },
         {"tables/stages.json", "stage[0].totalPlayersWhoCanQualify", "at most 6"}},
        {"arenas/frost_plaza.json",
         [](json& d) { keepFirst(d["way_points"], 3); },
         {"arenas/frost_plaza.json", "table way_points", "at least 4 routes"}},
        {"arenas/lava_ring.json",
         [](json& d) {
             d["way_points"][1]["points"] = json::array({{0, 0, 0}});
         },
         {"arenas/lava_ring.json", "way_points[1].points", "3 to 8 way-points"}},
        {"arenas/candy_canyon.json",
         [](json& d) { keepFirst(d["ice_points"], 2); },
         {"arenas/candy_canyon.json", "table ice_points", "at least 4"}},
        {"arenas/frost_plaza.json",
         [](json& d) { d["obstacles"]["jumpPads"][1].erase("landing"); },
         {"arenas/frost_plaza.json", "obstacles.jumpPads[1].landing", "landing spot"}},
        {"arenas/lava_ring.json",
         [](json& d) { d["obstacles"]["footballGoals"][0].erase("ball"); },
         {"obstacles.footballGoals[0].ball", "needs its ball"}},
        {"arenas/moon_maze.json",
         [](json& d) { d.erase("playerSpawnPoint"); },
         {"arenas/moon_maze.json", "playerSpawnPoint"}},
        {"arenas/moon_maze.json",
         [](json& d) { d["seeker"]["throw_every_seconds"] = 60; },
         {"arenas/moon_maze.json", "seeker.throw_every_seconds",
          "below the shortest level's clock (60 s, levels[0] of tables/levels.json), is 60"}},
        {"arenas/moon_maze.json",
         [](json& d) { d["seeker"]["throw_every_seconds"] = 0; },
         {"seeker.throw_every_seconds", "must be above 0"}},
        {"arenas/moon_maze.json",
         [](json& d) { d["seeker"]["catch_grace_seconds"] = -1; },
         {"arenas/moon_maze.json", "seeker.catch_grace_seconds", "at least 0", "is -1"}},
        {"arenas/moon_maze.json",
         [](json& d) { d["seeker"]["catch_grace_seconds"] = 20; },
         {"seeker.catch_grace_seconds", "below throw_every_seconds (20), is 20"}},
        {"arenas/moon_maze.json",
         [](json& d) { d["classic_ease"]["hider_pace"] = 1.2; },
         {"arenas/moon_maze.json", "classic_ease.hider_pace", "0.5 to 1", "is 1.2"}},
        {"arenas/toy_harbour.json",
         [](json& d) { d["classic_ease"]["clock"] = 0.4; },
         {"arenas/toy_harbour.json", "classic_ease.clock", "0.5 to 1.5, is 0.4"}},
        {"arenas/candy_canyon.json",
         [](json& d) { d["classic_ease"]["min_clock"] = -1; },
         {"arenas/candy_canyon.json", "classic_ease.min_clock", "0 to 3600 seconds, is -1"}},
        // The seeker's pace and the playable clock are checked against the clock the arena
        // makes of each row, not the row's own.
        {"arenas/moon_maze.json",
         [](json& d) {
             d["classic_ease"]["clock"] = 0.5;
             d["seeker"]["throw_every_seconds"] = 40;
         },
         {"seeker.throw_every_seconds", "below the shortest level's clock (30 s", "is 40"}},
        {"arenas/sky_garden.json",
         [](json& d) { d["respawn"] = json::array(); },
         {"arenas/sky_garden.json", "table respawn", "below the floor"}},
        {"arenas/toy_harbour.json",
         [](json& d) { d["solids"][3]["paint"] = "chrome"; },
         {"solids[3].paint", "\"chrome\" is not in the palette"}},
        {"outfits/outfits.json",
         [](json& d) { d["hats"].push_back(d["hats"][0]); },
         {"outfits/outfits.json", "table hats:", "1 to 25 items, has 26"}},
        {"outfits/outfits.json",
         [](json& d) { d["eyes"][1]["parts"][0]["shape"] = "Teapot"; },
         {"eyes[1].parts[0].shape", "\"Teapot\" is not a shape"}},
        {"tables/prices.json",
         [](json& d) { keepFirst(d["hatsData"], 20); },
         {"tables/prices.json", "table hatsData", "each of the 25 hats", "has 20"}},
        {"settings/ads.json",
         [](json& d) { d["interstitials"]["showAfterClose"] = -1; },
         {"settings/ads.json", "interstitials.showAfterClose", "seconds from 0 to 3600"}},
        {"settings/ads.json",
         [](json& d) { d["interstitials"]["matchesBetween"] = 0; },
         {"settings/ads.json", "interstitials.matchesBetween", "at least one match"}},
    };
    ExpectEachRefused(cases);

    ContentCopy copy;
    copy.edit("tables/levels.json", [](json& d) { d["levels"][0]["time_limit"] = 15; });
    copy.edit("arenas/toy_harbour.json", [](json& d) { d["classic_ease"] = {{"clock", 0.5}}; });
    const std::string message = loadError(copy);
    EXPECT_NE(message.find("arenas/toy_harbour.json, table classic_ease.clock: leaves levels[0] "
                           "of tables/levels.json 8 s here, below 10 s"),
              std::string::npos)
        << message;
}

// Upper limits, numbers beyond what the game's types hold, and places beyond what the arena
// and its navigation build can take: each stops start-up, quoting the number in the file.
TEST(SceneContent, NumbersAndPlacesOutOfReachAreReportedAsWritten) {
    const std::vector<BrokenCopy> cases = {
        {"tables/levels.json",
         [](json& d) { d["levels"][0]["no_of_AI"] = 1e12; },
         {"levels[0].no_of_AI", "-2147483648 to 2147483647", "is 1000000000000.0"}},
        {"tables/levels.json",
         [](json& d) { d["levels"][1]["no_of_AI"] = 2147483648LL; },
         {"levels[1].no_of_AI", "is 2147483648"}},
        {"tables/levels.json",
         [](json& d) { d["levels"][2]["no_of_AI"] = 201; },
         {"levels[2].no_of_AI", "0 to 200 hiders, has 201"}},
        {"tables/levels.json",
         [](json& d) { d["levels"][3]["time_limit"] = 100000; },
         {"levels[3].time_limit", "0 to 3600 seconds, is 100000"}},
        {"content.json",
         [](json& d) { d["lobbySize"] = 41; },
         {"content.json", "lobbySize", "must be 4 to 40, is 41"}},
        {"content.json",
         [](json& d) { d["fallingPlatforms"] = 1000; },
         {"content.json", "fallingPlatforms", "at most 64", "has 1000"}},
        {"content.json",
         [](json& d) {
             d["envLevels"][1]["origin"] = {0, 0, 1e39};
         },
         {"content.json", "envLevels[1].origin", "float's range", "1e+39"}},
        {"content.json",
         [](json& d) {
             d["envLevels"][0]["origin"] = {20000, 0, 0};
         },
         {"envLevels[0].origin", "10000 units", "[20000, 0, 0]"}},
        {"arenas/frost_plaza.json",
         [](json& d) {
             d["solids"][0]["size"] = {1000000, 1, 1000000};
         },
         {"arenas/frost_plaza.json", "solids[0]", "within 100 units", "size [1e+06, 1, 1e+06]"}},
        {"arenas/lava_ring.json",
         [](json& d) {
             d["ice_points"][2] = {0, 0, 150};
         },
         {"arenas/lava_ring.json", "ice_points[2]", "[0, 0, 150]"}},
        {"arenas/moon_maze.json",
         [](json& d) {
             for (int i = 0; i < 60; ++i) d["spawn_points"].push_back({1, 0, 1});
         },
         {"arenas/moon_maze.json", "spawn_points", "at most 64 points, has 69"}},
        {"arenas/sky_garden.json",
         [](json& d) {
             d["decor"][0]["at"] = {0, 5000, 0};
         },
         {"decor[0]", "within 1000 units"}},
        // Found by the content fuzzer: a price of 69 digits was turned into an int as it was.
        {"tables/prices.json",
         [](json& d) { d["glovesData"][5] = 3.6003333333e68; },
         {"tables/prices.json", "glovesData[5]", "-2147483648 to 2147483647"}},
    };
    ExpectEachRefused(cases);

    // A number too large for any float, written out in the file.
    ContentCopy huge;
    const auto path = huge.path() / "arenas/frost_plaza.json";
    std::ifstream in(path);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string spawn = "\"playerSpawnPoint\": [0, 0, -18]";
    const size_t at = text.find(spawn);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, spawn.size(), "\"playerSpawnPoint\": [1e400, 0, -18]");
    std::ofstream(path) << text;
    const std::string message = loadError(huge);
    EXPECT_NE(message.find("arenas/frost_plaza.json"), std::string::npos) << message;
    EXPECT_NE(message.find("1e400"), std::string::npos) << message;
}

// Content that reads as something it is not: each is refused, naming the file and the field.
TEST(SceneContent, NonsenseIsRefusedNamingTheFileAndTheField) {
    const std::vector<BrokenCopy> cases = {
        {"tables/levels.json",
         [](json& d) { d["levels"][0]["time_limit"] = 0; },
         {"tables/levels.json", "levels[0].time_limit", "10 to 3600 seconds, is 0"}},
        {"arenas/frost_plaza.json",
         [](json& d) { d["obstacles"] = "mud"; },
         {"arenas/frost_plaza.json", "table obstacles", "must be an object"}},
        {"tables/levels.json",
         [](json& d) { d["levels"][1]["time_limt"] = 60; },
         {"tables/levels.json", "levels[1].time_limt", "is not a field", "time_limit"}},
        {"arenas/lava_ring.json",
         [](json& d) { d["obstacles"]["coins"][0]["specail"] = true; },
         {"arenas/lava_ring.json", "obstacles.coins[0].specail", "is not a field"}},
        {"arenas/lava_ring.json",
         [](json& d) { d["classic_ease"]["pace"] = 0.9; },
         {"arenas/lava_ring.json", "classic_ease.pace", "is not a field", "hider_pace"}},
        {"settings/ads.json",
         [](json& d) { d["bannerID"] = "x"; },
         {"settings/ads.json", "bannerID", "is not a field"}},
        {"settings/ads.json",
         [](json& d) { d["interstitials"]["showAfterClsoe"] = 44; },
         {"settings/ads.json", "interstitials.showAfterClsoe", "is not a field"}},
        {"arenas/sky_garden.json",
         [](json& d) {
             for (const json& piece : d["solids"])
                 if (piece["role"] == "wall" && piece["shape"] == "box") {
                     d["playerSpawnPoint"] = {piece["at"][0], piece["at"][1], piece["at"][2]};
                     return;
                 }
         },
         {"arenas/sky_garden.json", "playerSpawnPoint", "inside the wall solids["}},
        {"content.json",
         [](json& d) { d["envLevels"][1]["origin"] = d["envLevels"][0]["origin"]; },
         {"content.json", "envLevels[1].origin", "ground of arenas/frost_plaza.json"}},
        {"arenas/candy_canyon.json",
         [](json& d) {
             d["obstacles"]["coins"] = json::array();
             for (int i = 0; i < 5000; ++i) d["obstacles"]["coins"].push_back({{"at", {0, 1, 0}}});
         },
         {"arenas/candy_canyon.json", "obstacles.coins", "at most 1000 entries, has 5000"}},
    };
    ExpectEachRefused(cases);
}

// A content file that is a pipe or a device would hang or never end; one too large is refused
// before it is parsed.
TEST(SceneContent, OnlyRegularFilesOfASaneSizeAreRead) {
    ContentCopy fifo;
    const std::filesystem::path arena = fifo.path() / "arenas/moon_maze.json";
    std::filesystem::remove(arena);
    ASSERT_EQ(mkfifo(arena.c_str(), 0600), 0);
    EXPECT_NE(loadError(fifo).find("arenas/moon_maze.json, table (top level): the file is not a "
                                   "regular file"),
              std::string::npos)
        << loadError(fifo);

    ContentCopy device;
    std::filesystem::remove(device.path() / "tables/stages.json");
    std::filesystem::create_symlink("/dev/zero", device.path() / "tables/stages.json");
    EXPECT_NE(loadError(device).find("tables/stages.json, table (top level): the file is not a "
                                     "regular file"),
              std::string::npos);

    ContentCopy large;
    std::ofstream(large.path() / "tables/prices.json")
        << "{\"glovesData\": [" << std::string(2u << 20, ' ') << "]}";
    EXPECT_NE(loadError(large).find("tables/prices.json, table (top level): the file is larger "
                                    "than 1 MiB"),
              std::string::npos);
}

TEST(SceneContent, EveryBrokenLimitIsListedAndUnreadableFilesAreNamed) {
    ContentCopy copy;
    copy.edit("tables/levels.json", [](json& d) { d["max_levels"] = 41; });
    copy.edit("arenas/moon_maze.json", [](json& d) { keepFirst(d["spawn_points"], 2); });
    const std::string message = loadError(copy);
    EXPECT_NE(message.find("max_levels (41)"), std::string::npos) << message;
    EXPECT_NE(message.find("arenas/moon_maze.json, table spawn_points"), std::string::npos)
        << message;

    ContentCopy garbled;
    std::ofstream(garbled.path() / "tables/stages.json") << "{ \"stage\": [ ";
    EXPECT_NE(loadError(garbled).find("tables/stages.json, table (top level): not valid JSON"),
              std::string::npos);

    ContentCopy missing;
    std::filesystem::remove(missing.path() / "outfits/outfits.json");
    EXPECT_NE(loadError(missing).find("outfits/outfits.json, table (top level): the file cannot "
                                      "be read"),
              std::string::npos);
}

}  // namespace
}  // namespace icetag
