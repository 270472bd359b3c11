#pragma once

#include <string>

#include "platform/core/Engine.h"
#include "platform/storage/StoredSettings.h"
#include "platform/storage/StoredSettingsService.h"

namespace icetag::testing {

// A device whose player has been through the classic tutorial: the classic button leads
// straight to the arena list instead of the tutorial. Returns the data directory.
inline std::string ClassicTutorialPlayed(const std::string& dataDir) {
    StoredSettings(dataDir).SetInt("Classic Tut Played", 1);
    return dataDir;
}

inline void ClassicTutorialPlayed(Engine& engine) {
    engine.service<StoredSettingsService>().SetInt("Classic Tut Played", 1);
}

// A device whose player has played or skipped the knock-out tutorial: the knock-out button
// opens the lobby.
inline std::string KnockOutTutorialPlayed(const std::string& dataDir) {
    StoredSettings(dataDir).SetInt("Mul Tut Played", 1);
    return dataDir;
}

}  // namespace icetag::testing
