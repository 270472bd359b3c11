#pragma once

#include <optional>

#include "match/GameController.h"
#include "platform/core/Component.h"
#include "platform/core/EngineService.h"
#include "platform/core/Ref.h"

namespace icetag {

class Button;

// The match a restart leaves, carried across the reload of the main scene. It belongs to the
// engine, so it outlives the scene that asked for it.
class PendingRestart : public EngineService {
  public:
    explicit PendingRestart(Engine& engine) : EngineService(engine) {}

    struct Match {
        GameController::GameState mode = GameController::GameState::Seek;
        int arena = 0;
        // A classic level to play again, or 0 for the level the stored progress names.
        int level = 0;
    };
    std::optional<Match> match;
};

// The pause panel's restart: reloads the main scene as every way out of a match does, and on
// the reloaded scene's first frame goes straight back into the same match: the same arena and
// level counting down, or a fresh knock-out lobby. The mode buttons are pressed as a player
// would, so whatever they are bound to runs.
class LevelRestart : public Component {
  public:
    Ref<GameController> director;
    Ref<Button> seekButton;
    Ref<Button> hideButton;

    void Start() override;
    const OperationTable& operations() const override;

    void OnClickRestartLevel();
    // The results' PLAY AGAIN: the level just played, won or lost, in the same arena (a win
    // has already stored the next level as the one to play).
    void OnClickPlayAgain();
};

}  // namespace icetag
