#pragma once

#include <algorithm>
#include <cmath>

namespace icetag {

// How an arena eases or stiffens the classic ladder's rows, so that a level is about as hard
// whichever arena the player picks: its hiders run at a share of the level's pace, and its
// clock is a share of the level's, though a shortened clock keeps at least `min_clock`
// seconds, so that the first levels stay as loose as a new player needs.
struct ArenaEase {
    float hider_pace = 1;
    float clock = 1;
    int min_clock = 0;

    float paceFor(float rowPace) const { return rowPace * hider_pace; }
    int clockFor(int rowSeconds) const {
        const int share = static_cast<int>(std::lround(static_cast<float>(rowSeconds) * clock));
        return std::max({1, share, std::min(rowSeconds, min_clock)});
    }
};

}  // namespace icetag
