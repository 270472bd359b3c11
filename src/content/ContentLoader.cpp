#include "content/ContentLoader.h"

#include <cstdlib>

#include "content/ContentError.h"
#include "content/ContentReaders.h"
#include "content/ContentValidator.h"
#include "platform/core/InstallLayout.h"

namespace icetag {

namespace {
constexpr const char* kManifestFile = "content.json";
// The fields the manifest and its arena entries may have: anything else is refused by name.
// A new field is one line in its list.
constexpr std::string_view kManifestFields[] = {
    "envLevels",        "classicArenas", "iceCubeSpawnPoints",
    "fallingPlatforms", "levels",        "stage",
    "prices",           "outfits",       "ads",
    "lobbySize",
};
constexpr std::string_view kArenaEntryFields[] = {
    "file",
    "origin",
};
}  // namespace

std::filesystem::path DefaultAssetsDir() {
    // A modder's or a test's content folder replaces the shipped one.
    if (const char* dir = std::getenv("ICETAG_ASSETS_DIR"); dir && *dir) return dir;
    // An installed game reads the content installed with it, wherever the tree was put.
    if (std::filesystem::path installed = InstalledDataDir(); !installed.empty())
        return installed / "assets";
    return ICETAG_ASSETS_DIR;
}

GameContent LoadGameContent(const std::filesystem::path& assetsDir) {
    GameContent content;
    const JsonNode manifest = JsonNode::Load(assetsDir, kManifestFile);
    manifest.allowOnly(kManifestFields);
    content.manifest.file = kManifestFile;
    for (const JsonNode& entry : manifest["envLevels"].elements()) {
        entry.allowOnly(kArenaEntryFields);
        ArenaContent arena = ReadArena(JsonNode::Load(assetsDir, entry["file"].asString()));
        arena.origin = entry["origin"].asVec3();
        content.envLevels.push_back(std::move(arena));
    }
    for (const JsonNode& index : manifest["classicArenas"].elements())
        content.manifest.classicArenas.push_back(index.asInt());
    content.manifest.iceCubeSpawnPoints = manifest["iceCubeSpawnPoints"].asInt();
    content.manifest.fallingPlatforms = manifest["fallingPlatforms"].asInt();
    content.manifest.lobbySize = manifest.intOr("lobbySize", ContentLimits::kDefaultLobbySize);
    content.levels = ReadLevels(JsonNode::Load(assetsDir, manifest["levels"].asString()));
    content.stage = ReadStages(JsonNode::Load(assetsDir, manifest["stage"].asString()));
    content.prices = ReadPrices(JsonNode::Load(assetsDir, manifest["prices"].asString()));
    content.outfits = ReadOutfits(JsonNode::Load(assetsDir, manifest["outfits"].asString()));
    content.ads = ReadAdSettings(JsonNode::Load(assetsDir, manifest["ads"].asString()));

    if (auto problems = ValidateGameContent(content); !problems.empty())
        throw ContentError(std::move(problems));
    return content;
}

}  // namespace icetag
