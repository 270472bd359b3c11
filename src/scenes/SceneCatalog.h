#pragma once

namespace icetag {

class Engine;

// What scene builders may need from the run's set-up.
struct SceneSetup {
    bool headless = true;
};

// Registers every scene of the game under its build index.
void RegisterScenes(Engine& engine, const SceneSetup& setup);

}  // namespace icetag
