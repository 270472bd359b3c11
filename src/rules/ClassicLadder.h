#pragma once

namespace icetag {

// Which row of the level table a classic level number plays. Each level of the table plays
// its own row; past the last one the player climbs on through the hardest rows in turn: the
// last `encoreRows` rows, from the first of them up to the last, and round again.
struct ClassicLadder {
    int levelCount = 0;
    int encoreRows = 1;

    // The row (counted from 1) of level `level`; 0 for a level below 1 or an empty table.
    int rowFor(int level) const;
};

}  // namespace icetag
