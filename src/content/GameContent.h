#pragma once

#include <string>
#include <vector>

#include "content/AdSettings.h"
#include "content/ArenaContent.h"
#include "content/ContentLimits.h"
#include "content/OutfitContent.h"
#include "content/TableContent.h"

namespace icetag {

// What the main scene is assembled from, beyond the arenas and tables.
struct ContentManifest {
    std::string file;
    // One button of the classic arena list per entry, each passing this index into envLevels.
    std::vector<int> classicArenas;
    // How many ice pickup points the director copies from the built arena.
    int iceCubeSpawnPoints = 0;
    // Platforms of the falling-players rig.
    int fallingPlatforms = 0;
    // The knock-out lobby fills to this many characters, the player among them.
    int lobbySize = ContentLimits::kDefaultLobbySize;
};

// Every piece of content the game's scenes are built from, read from the assets folder.
struct GameContent {
    ContentManifest manifest;
    std::vector<ArenaContent> envLevels;
    LevelTable levels;
    StageTable stage;
    PriceTables prices;
    OutfitContent outfits;
    AdSettings ads;
};

}  // namespace icetag
