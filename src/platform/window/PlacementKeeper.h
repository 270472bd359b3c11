#pragma once

#include <optional>

#include "platform/window/WindowPlacement.h"

namespace icetag {

// Decides when the window's placement is worth storing: once it has stayed put for a moment
// after a change (a drag sends a stream of moves), so a crash or a killed process loses at
// most that moment and a drag costs one write, not hundreds.
class PlacementKeeper {
  public:
    static constexpr double kSettleSeconds = 1.0;

    // `now` seen at `seconds` (any steady clock); the placement to store, when it is time.
    // The first placement seen counts as stored already.
    std::optional<WindowPlacement> observe(const WindowPlacement& now, double seconds);

  private:
    std::optional<WindowPlacement> stored_, seen_;
    double seenSince_ = 0;
};

}  // namespace icetag
