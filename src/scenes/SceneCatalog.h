#pragma once

#include <filesystem>

#include "content/ContentLoader.h"

namespace icetag {

class Engine;

// What scene builders may need from the run's set-up.
struct SceneSetup {
    bool headless = true;
    // The content the scenes are built from.
    std::filesystem::path assetsDir = DefaultAssetsDir();
};

// Registers every scene of the game under its build index, and the game's pictures with the
// engine's icon painters. The content is read when the first scene is built; content that
// breaks a limit makes that build throw a ContentError.
void RegisterScenes(Engine& engine, const SceneSetup& setup);

}  // namespace icetag
