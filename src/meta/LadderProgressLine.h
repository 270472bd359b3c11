#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace icetag {

class StoredProgress;
class Text;
class UnlockedItems;

// The arena list's line of where the player stands on the classic ladder: the level about to
// be played of how many ("LEVEL 7 / 40", "LEVEL 43 - ENCORE" past the last one), and below it
// the wins and how far off the next unlocked item is. Kept up to date from the stored
// progress while the list is shown.
class LadderProgressLine : public Component {
  public:
    Ref<Text> ladderText;
    Ref<Text> ladderWinsText;
    Ref<UnlockedItems> unlocks;
    int levelCount = 0;

    void OnEnable() override;
    void Update() override;

    static std::string LevelLine(int level, int levelCount);
    // "6 WINS - NEW ITEM IN 2 WINS"; nothing said of items once the ladder has none left.
    static std::string WinsLine(int wins, int victoriesToUnlock, bool unlocksLeft);

  private:
    void refresh();
    int shownLevel_ = -1, shownWins_ = -1;
};

}  // namespace icetag
