#include "app/BenchProgress.h"

#include "meta/StoredProgress.h"
#include "platform/storage/StoredSettingsService.h"

namespace icetag {

bool SeedBenchProgress(StoredSettingsService& store, int level, std::string& why) {
    StoredProgress progress(store);
    for (const StoredKey& key :
         {StoredKeys::Levels, StoredKeys::UserVictories, StoredKeys::TotalCoins,
          StoredKeys::ClassicTutPlayed, StoredKeys::Customization, StoredKeys::FirstPlay}) {
        if (!progress.has(key)) continue;
        why = "--bench-level needs a --data-dir without stored progress, and this one holds \"" +
              std::string(key.name) + "\"";
        return false;
    }
    progress.write(StoredKeys::ClassicTutPlayed, 1);
    // The first-run shop step is behind this player: a victory leads on, not to the shop.
    progress.write(StoredKeys::Customization, 0);
    progress.write(StoredKeys::Levels, level);
    progress.write(StoredKeys::UserVictories, level - 1);
    return true;
}

}  // namespace icetag
