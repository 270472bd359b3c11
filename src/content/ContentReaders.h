#pragma once

#include "content/GameContent.h"
#include "content/JsonNode.h"

namespace icetag {

// Turn one parsed content file into its records. Wrong types and missing fields throw a
// ContentError; limits between values are the validator's business.
ArenaContent ReadArena(const JsonNode& root);
LevelTable ReadLevels(const JsonNode& root);
StageTable ReadStages(const JsonNode& root);
PriceTables ReadPrices(const JsonNode& root);
OutfitContent ReadOutfits(const JsonNode& root);
// Also refuses an empty unit identifier.
AdSettings ReadAdSettings(const JsonNode& root);

}  // namespace icetag
