#pragma once

#include <filesystem>

#include "content/GameContent.h"

namespace icetag {

// The content that ships with the game, or the folder named by ICETAG_ASSETS_DIR.
std::filesystem::path DefaultAssetsDir();

// Reads content.json and every file it names under `assetsDir`, then checks every limit.
// Throws ContentError naming the file, the table and the limit of each problem.
GameContent LoadGameContent(const std::filesystem::path& assetsDir);

}  // namespace icetag
