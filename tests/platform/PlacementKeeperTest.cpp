#include <gtest/gtest.h>

#include <optional>

#include "platform/window/PlacementKeeper.h"

namespace icetag {
namespace {

// A drag sends many moves: only where it ends is stored, once it has stayed there a moment.
TEST(PlacementKeeper, StoresAPlacementOnceItSettles) {
    const WindowPlacement start{10, 10, 800, 600, false}, mid{50, 40, 800, 600, false},
        end{90, 70, 800, 600, false}, full{90, 70, 800, 600, true};
    struct Step {
        WindowPlacement seen;
        double at;
        std::optional<WindowPlacement> stored;
    } steps[] = {
        {start, 0.0, std::nullopt},  // where it opened: stored already
        {start, 5.0, std::nullopt},
        {mid, 5.1, std::nullopt},
        {end, 5.2, std::nullopt},
        {end, 6.1, std::nullopt},  // not yet a second
        {end, 6.3, end},
        {end, 9.0, std::nullopt},  // once
        {full, 9.5, std::nullopt},
        {start, 9.6, std::nullopt},
        {start, 10.7, start},
        {full, 11.0, std::nullopt},
        {full, 12.0, full},
    };
    PlacementKeeper keeper;
    for (const Step& s : steps) EXPECT_EQ(keeper.observe(s.seen, s.at), s.stored) << "at " << s.at;
}

}  // namespace
}  // namespace icetag
