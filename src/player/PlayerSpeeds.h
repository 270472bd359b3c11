#pragma once

namespace icetag {

// The player's running speeds: mud and boosters set them outright, and every reset returns to
// the ordinary run.
struct PlayerSpeeds {
    static constexpr float kRun = 3.2f;
    static constexpr float kMud = 2;
    static constexpr float kBoost = 4.5f;
};

}  // namespace icetag
