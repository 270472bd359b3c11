/*
 * Restarting stores the mode and arena in an engine service before requesting the reload; Start on
 * the new scene takes them out and replays the menu clicks.
 */
#include "match/LevelRestart.h"

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"

namespace icetag {

const OperationTable& LevelRestart::operations() const {
    static const OperationTable table =
        OperationTable().add("OnClickRestartLevel", &LevelRestart::OnClickRestartLevel);
    return table;
}

void LevelRestart::OnClickRestartLevel() {
    if (!director) return;
    engine().service<PendingRestart>().match =
        PendingRestart::Match{director->game_state, director->spawnLevelIndex};
    director->OnClickRestart();
}

void LevelRestart::Start() {
    auto& pending = engine().service<PendingRestart>();
    if (!pending.match) return;
    const PendingRestart::Match match = *pending.match;
    // Emptied once copied and before the director check, so each request is used at most once and
    // a later scene load does not replay it.
    pending.match.reset();
    if (!director) return;
    if (match.mode == GameController::GameState::KnockOut) {
        if (hideButton) hideButton->Click();
        return;
    }
    if (seekButton) seekButton->Click();
    director->StageSelect(match.arena);
}

}  // namespace icetag
