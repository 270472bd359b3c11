#pragma once

#include <string>

namespace icetag {

// The ad unit identifiers the ad service requests, and the switch to the network's test
// units (for development builds, where real units must not be shown).
struct AdSettings {
    std::string file;
    bool testAds = false;
    std::string bannerId;
    std::string levelStart;
    std::string testBannerId;
    std::string testInterstitialId;
};

}  // namespace icetag
