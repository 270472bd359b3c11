#pragma once

#include <string>

namespace icetag {

// When interstitials may come. By default only at breaks: on leaving a results screen, once
// enough matches have finished since the last one and the interval since its close has run
// out. `onTimer` brings back the old timeline (the first shown shortly after start-up, then
// one `showAfterClose` after each close, wherever the player is).
struct InterstitialTimings {
    double firstShowDelay = 7;
    double requestAfterClose = 37;
    double showAfterClose = 44;
    double coverBeforeShow = 1;
    double coverAfterShow = 1;
    int matchesBetween = 2;
    // Whether the pause between two knock-out stages counts as a break.
    bool atStageBreaks = false;
    bool onTimer = false;
};

// The ad unit identifiers the ad service requests, and the switch to the network's test
// units (for development builds, where real units must not be shown).
struct AdSettings {
    std::string file;
    bool testAds = false;
    std::string bannerId;
    std::string levelStart;
    std::string testBannerId;
    std::string testInterstitialId;
    InterstitialTimings interstitials;
};

}  // namespace icetag
