#pragma once

#include <cstddef>

namespace icetag {

// The limits the game's code relies on when it indexes the content, and the few rules our own
// arenas keep so that every arena plays alike.
struct ContentLimits {
    // Knock-out: three stages in arenas 0, 1 and 2, a lobby of 20 characters unless the
    // manifest's "lobbySize" says otherwise.
    static constexpr int kKnockOutStages = 3;
    static constexpr int kDefaultLobbySize = 20;
    static constexpr int kMinLobbySize = 4, kMaxLobbySize = 40;
    // The first two stages must let at least two characters through, or the next stage opens
    // with the player alone.
    static constexpr int kMinQuotaBeforeLastStage = 2;
    // The director and every hider copy the arena's first four routes.
    static constexpr int kDirectorRoutes = 4;
    // The outfit applier undresses 25 positions per list.
    static constexpr int kMaxOutfitItems = 25;

    // Upper bounds: what the game builds from the content stays within what it can hold and
    // what the navigation build can grid. Coordinates of an arena are relative to its origin.
    static constexpr float kMaxOrigin = 10000;
    static constexpr float kMaxArenaReach = 100;  // across the ground, from the origin
    static constexpr float kMinArenaHeight = -50, kMaxArenaHeight = 50;
    static constexpr float kMaxDecorReach = 1000;
    // A classic level's crowd; docs/performance.md gives what 12 to 200 hiders cost a frame.
    static constexpr int kMaxHidersPerLevel = 200;
    static constexpr int kMaxClassicLevels = 999;
    static constexpr int kMaxSecondsPerLevel = 3600;
    // A knock-out stage's clock: long enough to throw a few balls, and every stage ends.
    static constexpr int kMinStageSeconds = 10, kMaxStageSeconds = 3600;
    static constexpr int kMaxFallingPlatforms = 64;
    static constexpr int kMaxSpawnPoints = 64;
    static constexpr int kMaxRoutes = 32;
    static constexpr int kMaxIcePoints = 32;
    static constexpr int kMaxStartingBalls = 1000;
    static constexpr float kMaxThrowWaitSeconds = 600;
    static constexpr int kMaxWinsPerUnlock = 10;
    // The hiders' pace keeps the fastest of them (2.7) slower than the running player (3.2).
    static constexpr float kMinHiderPace = 0.5f, kMaxHiderPace = 1.15f;
    // An arena only slows its hiders, and never below the slowest a level may set; it may
    // shorten or lengthen the clock by up to a half.
    static constexpr float kMinArenaHiderPace = kMinHiderPace, kMaxArenaHiderPace = 1;
    static constexpr float kMinArenaClock = 0.5f, kMaxArenaClock = 1.5f;

    // What a reader takes at all: a content file of at most 1 MiB, lists of at most 1000
    // entries (ours are a few dozen), so that a wrong file is refused, not built.
    static constexpr std::size_t kMaxFileBytes = 1u << 20;
    static constexpr std::size_t kMaxListEntries = 1000;
    // A classic level's clock: the countdown and the hiders' arrival take the first seconds.
    static constexpr int kMinSecondsPerLevel = 10;

    // Our arenas' own rules.
    static constexpr int kMinAiSpawnPoints = 8;
    static constexpr int kMinRoutePoints = 3;
    static constexpr int kMaxRoutePoints = 8;
    static constexpr int kMinIcePoints = 4;
    static constexpr int kMinClassicLevels = 10;
};

}  // namespace icetag
