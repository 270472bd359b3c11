#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "match/GameController.h"
#include "platform/nav/NavigationWorld.h"
#include "platform/storage/StoredSettings.h"
#include "player/PlayerManager.h"
#include "player/PlayerMovement.h"
#include "support/RunGame.h"
#include "support/SteppedGame.h"
#include "support/TempDir.h"
#include "support/TraceEvents.h"

namespace icetag {
namespace {

using nlohmann::json;
using testing::TraceEvents;

constexpr uint64_t kSeed = 3;
constexpr int kCoinClip = 0;
constexpr int kPortalClip = 6;
// The moon maze: its booster lies just ahead of the player's start, a coin beyond it, and a
// portal in the corner.
constexpr const char* kToMoonMaze =
    "wait 5\n"
    "press OnClickSeek\n"
    "frames 1\n"
    "press StageSelect 5\n";
const std::vector<std::string> kStops = {"booster_0", "coin_3", "portal_0_a"};

GameObject* arenaObject(Engine& engine, const std::string& name) {
    GameObject* arena = engine.Find("arena_5");
    if (!arena) return nullptr;
    for (const char* group : {"obstacles", "coins"})
        if (GameObject* g = arena->findChild(group))
            if (GameObject* o = g->findChild(name)) return o;
    return nullptr;
}

// Steers the player along the navigation mesh over each stop in turn: a stop is passed once
// its object is gone (the booster, the coin) or the player has travelled through it.
struct Tour {
    size_t next = 0;
    bool boosted = false;

    Vec2 operator()(Engine& engine) {
        const GameController* director = GameController::instance();
        PlayerManager* player = PlayerManager::instance();
        if (!director || !player || !director->game_started || next >= kStops.size()) return {};
        boosted = boosted || PlayerMovement::instance()->_speed > 4;
        GameObject* stop = arenaObject(engine, kStops[next]);
        if (!stop || !stop->activeSelf() || player->traveling_via_portal) {
            ++next;
            return operator()(engine);
        }
        const Vec3 from = player->transform().position();
        Vec3 towards = stop->transform().position();
        const NavPath path = engine.service<NavigationWorld>().CalculatePath(from, towards);
        for (size_t i = 1; i + 1 < path.corners.size(); ++i)
            if (Vec2{path.corners[i].x - from.x, path.corners[i].z - from.z}.length() > 0.4f) {
                towards = path.corners[i];
                break;
            }
        auto quantize = [](float value) { return std::round(value * 64) / 64; };
        Vec2 stick{towards.x - from.x, towards.z - from.z};
        const float length = stick.length();
        if (length < 1e-4f) return {1, 0};
        return {quantize(stick.x / length), quantize(stick.y / length)};
    }
};

std::vector<json> ofKind(const TraceEvents& trace, const char* kind) {
    std::vector<json> out;
    for (const json& e : trace)
        if (e["ev"] == kind) out.push_back(e);
    return out;
}

int64_t firstSfxFrame(const TraceEvents& trace, int clip) {
    for (const json& e : ofKind(trace, "sfx"))
        if (e["clip"] == clip) return e["frame"];
    return -1;
}

// Planned in-process, then played by the game binary from its script: the player runs over
// the booster, takes a coin and goes through a portal, and the run's trace shows the coin paid
// into the stored total (and the match's coin counter) and the portal's sound on the planned
// frames.
TEST(ArenaTriggersEndToEnd, ThePlayerRidesABoosterTakesACoinAndTravelsThroughAPortal) {
    testing::TempDir dir;
    auto deviceData = [&](const std::string& name) {
        StoredSettings(dir.file(name)).SetInt("Classic Tut Played", 1);
        return dir.file(name);
    };
    AppOptions options;
    options.offline = true;  // no interstitial holds game time
    options.headless = true;
    options.seed = kSeed;
    options.dataDir = deviceData("plan");
    struct Run {
        Vec2 stick;
        int frames;
    };
    std::vector<Run> runs;
    Tour tour;
    testing::SteppedGame game(options, kToMoonMaze, [&](Engine& engine) {
        const Vec2 stick = tour(engine);
        if (runs.empty() || !(runs.back().stick == stick))
            runs.push_back({stick, 1});
        else
            ++runs.back().frames;
        return stick;
    });
    ASSERT_EQ(game.prepared(), 0);
    game.runUntil([&] { return tour.next >= kStops.size(); }, 60);
    ASSERT_EQ(tour.next, kStops.size()) << "the tour stopped at " << kStops[tour.next];
    EXPECT_TRUE(tour.boosted) << "the booster sped the player up";
    const TraceEvents plan = game.engine().trace().events();

    std::string script = kToMoonMaze;
    char line[96];
    for (const Run& run : runs) {
        std::snprintf(line, sizeof line, "axes %.6f %.6f\nframes %d\n", run.stick.x, run.stick.y,
                      run.frames);
        script += line;
    }
    script += "axes 0 0\nwait 1\n";
    const std::string file = dir.write("tour.txt", script);
    const auto played = testing::RunGame("--headless --offline --seed " + std::to_string(kSeed) +
                                         " --script " + file + " --data-dir " + deviceData("play") +
                                         " --trace " + dir.file("t.jsonl"));
    ASSERT_EQ(played.exitCode, 0) << played.output;
    const TraceEvents trace = testing::ReadTraceFile(dir.file("t.jsonl"));

    std::vector<json> coins;
    for (const json& e : ofKind(trace, "store"))
        if (e["key"] == "Total Coins") coins.push_back(e);
    ASSERT_EQ(coins.size(), 1u);
    EXPECT_EQ(coins[0]["value"], 1);
    EXPECT_GE(firstSfxFrame(trace, kCoinClip), 0);
    EXPECT_EQ(coins[0]["frame"], firstSfxFrame(plan, kCoinClip)) << "the replay is the plan";
    // The coin counter over the match shows the new total in the frame it is paid.
    bool counted = false;
    for (const json& e : ofKind(trace, "text"))
        counted = counted || (e["object"] == "match_coins" && e["text"] == "1" &&
                              e["frame"] == coins[0]["frame"]);
    EXPECT_TRUE(counted);
    ASSERT_GE(firstSfxFrame(trace, kPortalClip), 0) << "the portal's sound";
    EXPECT_EQ(firstSfxFrame(trace, kPortalClip), firstSfxFrame(plan, kPortalClip));
}

}  // namespace
}  // namespace icetag
