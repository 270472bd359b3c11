#include "rules/ClassicLadder.h"

#include <algorithm>

namespace icetag {

int ClassicLadder::rowFor(int level) const {
    if (level < 1 || levelCount < 1) return 0;
    if (level <= levelCount) return level;
    const int rows = std::clamp(encoreRows, 1, levelCount);
    return levelCount - rows + 1 + (level - levelCount - 1) % rows;
}

}  // namespace icetag
