#include "match/LevelRestart.h"

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"

namespace icetag {

const OperationTable& LevelRestart::operations() const {
    static const OperationTable table =
        OperationTable()
            .add("OnClickRestartLevel", &LevelRestart::OnClickRestartLevel)
            .add("OnClickPlayAgain", &LevelRestart::OnClickPlayAgain);
    return table;
}

void LevelRestart::OnClickRestartLevel() {
    if (!director) return;
    engine().service<PendingRestart>().match =
        PendingRestart::Match{director->game_state, director->spawnLevelIndex};
    director->OnClickRestart();
}

void LevelRestart::OnClickPlayAgain() {
    if (!director) return;
    const bool classic = director->game_state == GameController::GameState::Seek;
    engine().service<PendingRestart>().match = PendingRestart::Match{
        director->game_state, director->spawnLevelIndex, classic ? director->current_level : 0};
    director->OnClickRestart();
}

void LevelRestart::Start() {
    auto& pending = engine().service<PendingRestart>();
    if (!pending.match) return;
    const PendingRestart::Match match = *pending.match;
    pending.match.reset();
    if (!director) return;
    if (match.mode == GameController::GameState::KnockOut) {
        if (hideButton) hideButton->Click();
        return;
    }
    if (seekButton) seekButton->Click();
    if (match.level > 0) director->current_level = match.level;
    director->StageSelect(match.arena);
}

}  // namespace icetag
