#pragma once

namespace icetag {

// The limits the game's code relies on when it indexes the content, and the few rules our own
// arenas keep so that every arena plays alike.
struct ContentLimits {
    // Knock-out: three stages in arenas 0, 1 and 2, a lobby of 20 characters.
    static constexpr int kKnockOutStages = 3;
    static constexpr int kLobbySize = 20;
    // The first two stages must let at least two characters through, or the next stage opens
    // with the player alone.
    static constexpr int kMinQuotaBeforeLastStage = 2;
    // The director and every hider copy the arena's first four routes.
    static constexpr int kDirectorRoutes = 4;
    // The outfit applier undresses 25 positions per list.
    static constexpr int kMaxOutfitItems = 25;

    // Our arenas' own rules.
    static constexpr int kMinAiSpawnPoints = 8;
    static constexpr int kMinRoutePoints = 3;
    static constexpr int kMaxRoutePoints = 8;
    static constexpr int kMinIcePoints = 4;
    static constexpr int kMinClassicLevels = 10;
};

}  // namespace icetag
