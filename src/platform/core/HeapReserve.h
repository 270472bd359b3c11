#pragma once

#include <cstddef>

namespace icetag {

// How much heap the game takes up front, so that the busy frames of play (ice balls, bursts,
// shatters, coins) find their pages written. A shatter is one object, not one per piece, so
// a few MB serve; a bigger reserve only raised the peak memory.
inline constexpr size_t kGameHeapReserve = size_t{8} << 20;

// Has the allocator keep what the process frees, and serve large blocks from the heap too,
// then writes `bytes` of heap once and frees it. The system hands out a page only when it is
// first written, at one or two microseconds a page here; without this, the first shatter of
// a run took some 900 page faults (about 1.5 ms) in its two frames. Call once, at start-up,
// before the engine exists.
void reserveHeap(size_t bytes);

}  // namespace icetag
