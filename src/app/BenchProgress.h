#pragma once

#include <string>

namespace icetag {

class StoredSettingsService;

// For tests and the bot's bench: the stored progress of a player who has been through the
// classic tutorial and the first-run steps and has just reached classic level `level`.
// Refuses (false, with the reason) a store that already holds progress, so a real player's
// data is never overwritten.
bool SeedBenchProgress(StoredSettingsService& store, int level, std::string& why);

}  // namespace icetag
