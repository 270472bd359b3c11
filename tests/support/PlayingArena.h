#pragma once

#include <string>
#include <vector>

#include "combat/EnemyManager.h"
#include "match/GameController.h"
#include "platform/core/Engine.h"
#include "platform/storage/StoredSettingsService.h"
#include "player/PlayerManager.h"
#include "player/PlayerMovement.h"
#include "support/FrameRun.h"
#include "support/MainSceneBoot.h"
#include "support/TraceEvents.h"

namespace icetag::testing {

// The game's own main scene, headless, with a classic level of `arena` just started: the
// arena's real obstacles, coins and volumes, the real player and the level's hiders.
class PlayingArena {
  public:
    explicit PlayingArena(int arena, uint64_t seed = 7) : engine(seed) {
        engine.trace().keepInMemory(true);
        // A device past the classic tutorial, whose mode button leads to the arena list.
        engine.service<StoredSettingsService>().SetInt("Classic Tut Played", 1);
        BootMainScene(engine);
        director = GameController::instance();
        director->OnClickSeek();
        engine.runFrame(kFrame);
        director->StageSelect(arena);
        RunFramesUntil(
            engine, [this] { return director->game_started; }, 10);
        if (!director->game_started) throw std::runtime_error("the level did not start");
        root = engine.Find("arena_" + std::to_string(arena));
        // The hiders appear one a frame after the start.
        RunFrames(engine, 10);
    }

    // A named object of the arena: an obstacle, coin or respawn volume, or another child.
    GameObject& object(const std::string& name) const {
        for (const char* group : {"obstacles", "coins", "respawn"})
            if (GameObject* g = root->findChild(group))
                if (GameObject* o = g->findChild(name)) return *o;
        GameObject* o = root->findChild(name);
        if (!o) throw std::runtime_error("no " + name + " in " + root->name());
        return *o;
    }
    Vec3 at(const std::string& name) const { return object(name).transform().position(); }

    PlayerManager& player() const { return *PlayerManager::instance(); }
    float playerSpeed() const { return PlayerMovement::instance()->_speed; }
    void putPlayer(const Vec3& at) { player().transform().setPosition(at); }

    std::vector<EnemyManager*> hiders() const { return engine.FindObjectsOfType<EnemyManager>(); }

    void runFrames(int frames) { RunFrames(engine, frames); }
    void runSeconds(double seconds) { runFrames(static_cast<int>(seconds / kFrame + 0.5)); }

    std::vector<int> sfxClips() { return Traced<int>(engine.trace().events(), "sfx", "clip"); }
    std::vector<int> storedCoins() {
        std::vector<int> out;
        for (const auto& e : engine.trace().events())
            if (e["ev"] == "store" && e["key"] == "Total Coins") out.push_back(e["value"]);
        return out;
    }

    Engine engine;
    GameController* director = nullptr;
    GameObject* root = nullptr;
};

}  // namespace icetag::testing
