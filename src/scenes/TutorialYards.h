#pragma once

#include "content/ArenaContent.h"

namespace icetag {

// The two small walled yards the tutorials are played in, laid out around the world origin.
struct TutorialYards {
    // Where the player starts in either yard, facing +z.
    static constexpr Vec3 kPlayerStart{0, 0, -9};

    static ArenaContent Classic();
    // With the jump pad and the coin of the knock-out tutorial.
    static ArenaContent KnockOut();
    // Where the knock-out yard's pad, landing spot and coin are. The pad lies ahead of the
    // coin, so that the player who took the coin sees it in the open, under no counter.
    static constexpr Vec3 kJumpPad{4, 0, 2};
    static constexpr Vec3 kJumpLanding{4, 2.5f, 4.5f};
    static constexpr Vec3 kCoin{6, 0.7f, -4};
};

}  // namespace icetag
