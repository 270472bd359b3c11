/*
 * Small helpers for layout tests: one builds a layout from a centre and a size, and the others
 * compare or print screen rectangles, with failures reported through gtest expectations so that
 * one call can list several bad pieces.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/RectLayout.h"

namespace icetag::testing {

// A rectangle of this size centred this far from the parent's bottom-left corner.
inline RectLayout centredAt(Vec2 centre, Vec2 size) {
    RectLayout r;
    r.anchorMin = r.anchorMax = {0, 0};
    r.pivot = {0.5f, 0.5f};
    r.offset = centre;
    r.size = size;
    return r;
}

// The comparisons are strict, so rectangles that only touch do not overlap: x 0 with w 10 against
// x 10 with w 5 fails at 10 < 10.
inline bool overlap(const ScreenRect& a, const ScreenRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Each edge may stick out by the slack, which takes up float rounding: an inner x of -0.005 still
// passes against an outer x of 0.
inline bool inside(const ScreenRect& inner, const ScreenRect& outer) {
    constexpr float kSlack = 0.01f;
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.x + inner.w <= outer.x + outer.w + kSlack &&
           inner.y + inner.h <= outer.y + outer.h + kSlack;
}

inline std::string describe(const ScreenRect& r) {
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.w) +
           " x " + std::to_string(r.h) + ")";
}

// Every piece lies inside `outer` and clear of every other piece.
inline void expectApartInside(const std::vector<std::pair<std::string, ScreenRect>>& pieces,
                              const ScreenRect& outer) {
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        EXPECT_TRUE(inside(pieces[i].second, outer))
            << pieces[i].first << " at " << describe(pieces[i].second);
        // Starting at i + 1 tests each pair once and never a piece against itself.
        for (std::size_t j = i + 1; j < pieces.size(); ++j)
            EXPECT_FALSE(overlap(pieces[i].second, pieces[j].second))
                << pieces[i].first << " at " << describe(pieces[i].second) << " against "
                << pieces[j].first << " at " << describe(pieces[j].second);
    }
}

}  // namespace icetag::testing
