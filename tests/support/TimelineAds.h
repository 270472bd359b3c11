#pragma once

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "scenes/SceneCatalog.h"
#include "support/TempDir.h"

namespace icetag::testing {

// A copy of the game's content in `dir` with the interstitials on the old timeline, which
// shows them when their time comes wherever the player is (the first over the home screen at
// 11 s): for tests of an ad over the game. Returns the content's directory.
inline std::string TimelineAdsAssets(const TempDir& dir) {
    const std::filesystem::path copy = dir.path() / "timeline-assets";
    if (!std::filesystem::exists(copy)) {
        std::filesystem::copy(DefaultAssetsDir(), copy, std::filesystem::copy_options::recursive);
        nlohmann::json ads;
        std::ifstream(copy / "settings/ads.json") >> ads;
        ads["interstitials"]["onTimer"] = true;
        std::ofstream(copy / "settings/ads.json") << ads.dump();
    }
    return copy.string();
}

}  // namespace icetag::testing
