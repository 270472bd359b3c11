#pragma once

#include "platform/math/Vec3.h"

namespace icetag {

// Where a UI element sits inside its parent's rectangle, in reference pixels of its canvas:
// anchors are fractions of the parent (0,0 bottom left), the offset moves the pivot from the
// anchor point, and the size adds to the anchors' span.
struct RectLayout {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 offset;
    Vec2 size{100, 100};
    // On a canvas with a reserved strip, a piece laid out on the canvas itself spans the
    // whole screen, strip included, instead of the area below the strip.
    bool coversWholeScreen = false;

    static RectLayout centered(Vec2 offset, Vec2 size) {
        return {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, offset, size};
    }
    static RectLayout anchored(Vec2 anchor, Vec2 offset, Vec2 size) {
        return {anchor, anchor, anchor, offset, size};
    }
    static RectLayout stretch() { return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, true}; }
};

// A rectangle in screen pixels, origin bottom left.
struct ScreenRect {
    float x = 0, y = 0, w = 0, h = 0;
    bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    Vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
};

}  // namespace icetag
