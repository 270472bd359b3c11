/*
 * Each change of placement restarts a timer; one that holds for kSettleSeconds and differs from
 * the last one stored is returned once.
 */
#include "platform/window/PlacementKeeper.h"

namespace icetag {

std::optional<WindowPlacement> PlacementKeeper::observe(const WindowPlacement& now,
                                                        double seconds) {
    if (!stored_) stored_ = now;
    if (!seen_ || now != *seen_) {
        seen_ = now;
        seenSince_ = seconds;
        return std::nullopt;
    }
    // A window dragged and put back equals stored_, so it causes no write.
    if (now == *stored_ || seconds - seenSince_ < kSettleSeconds) return std::nullopt;
    stored_ = now;
    return now;
}

}  // namespace icetag
