#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace icetag {

// Where a character stands in a knock-out stage when its places are handed out by rank.
struct StageStanding {
    int score = 0;
    // The frame on which the character reached its score.
    int64_t reachedFrame = 0;
    // A draw that settles a dead heat (the same score on the same frame).
    uint32_t draw = 0;
};

// Positions into `standings`, best first: more freezes, then who reached them first, then
// the draw.
std::vector<size_t> RankStandings(const std::vector<StageStanding>& standings);

}  // namespace icetag
