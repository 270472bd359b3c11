#include "meta/LadderProgressLine.h"

#include "meta/StoredProgress.h"
#include "meta/UnlockedItems.h"
#include "platform/ui/Text.h"

namespace icetag {
namespace {

std::string wins(int n) { return std::to_string(n) + (n == 1 ? " WIN" : " WINS"); }

}  // namespace

std::string LadderProgressLine::LevelLine(int level, int levelCount) {
    if (levelCount > 0 && level > levelCount) return "LEVEL " + std::to_string(level) + " - ENCORE";
    return "LEVEL " + std::to_string(level) + " / " + std::to_string(levelCount);
}

std::string LadderProgressLine::WinsLine(int won, int victoriesToUnlock, bool unlocksLeft) {
    std::string line = wins(won);
    if (!unlocksLeft) return line;
    if (victoriesToUnlock <= 1) return line + " - NEW ITEM NEXT WIN";
    return line + " - NEW ITEM IN " + wins(victoriesToUnlock);
}

void LadderProgressLine::OnEnable() { refresh(); }

void LadderProgressLine::Update() { refresh(); }

void LadderProgressLine::refresh() {
    const StoredProgress progress(engine());
    const int level = progress.classicLevel(levelCount);
    const int won = progress.read(StoredKeys::UserVictories);
    // The line only changes with the progress, which changes between matches.
    if (level == shownLevel_ && won == shownWins_) return;
    shownLevel_ = level;
    shownWins_ = won;
    if (ladderText) ladderText->setText(LevelLine(level, levelCount));
    if (!ladderWinsText) return;
    int toUnlock = 1;
    bool left = StoredProgress::winUnlockKey(won).has_value();
    if (unlocks) {
        toUnlock = unlocks->victoriesToNextUnlock(won);
        const auto step = unlocks->stepFor(won + toUnlock - 1);
        left = step && StoredProgress::winUnlockKey(*step).has_value();
    }
    ladderWinsText->setText(WinsLine(won, toUnlock, left));
}

}  // namespace icetag
