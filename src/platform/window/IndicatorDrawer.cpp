#include "platform/window/IndicatorDrawer.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/core/Engine.h"
#include "platform/render/IndicatorPlacement.h"
#include "platform/render/OffscreenIndicatorTarget.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/IndicatorCover.h"
#include "platform/ui/IndicatorKeepOut.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiScreenGeometry.h"

namespace icetag {

namespace {

PixelRect topLeft(const ScreenRect& r, Vec2 screen) {
    // r.y is the bottom edge, so the height comes off as well to reach the top one. On a screen
    // 1080 high, y = 100 with a height of 50 becomes 930.
    return {r.x, screen.y - r.y - r.h, r.w, r.h};
}

// The part of its box a label's letters cover, laid out as UiDrawer draws it (wrapped at
// the box, centred vertically, aligned across).
std::optional<PixelRect> letters(const Text& text, const PixelRect& box, float scale,
                                 const IndicatorDrawer::TextMeasure& measure) {
    if (text.text().empty() || text.color.a <= 0) return std::nullopt;
    const Vec2 size = measure(text.text(), text.fontSize * scale, text.bold, box.width);
    // A word too long to wrap can measure wider than the box, so the width is capped to it. For a
    // box at x = 100 that is 400 wide, letters 60 wide start at 270 when centred and at 440 when
    // aligned right.
    const float width = std::min(size.x, box.width);
    float x = box.x + (box.width - width) / 2;
    if (text.align == Text::Align::Left) x = box.x;
    if (text.align == Text::Align::Right) x = box.x + box.width - width;
    return PixelRect{x, box.y + (box.height - size.y) / 2, width, size.y};
}

}  // namespace

std::vector<PixelRect> IndicatorDrawer::keepOutRects(Engine& engine, Vec2 screen,
                                                     const TextMeasure& measure) {
    std::vector<PixelRect> out;
    for (IndicatorKeepOut* keep : engine.FindObjectsOfType<IndicatorKeepOut>()) {
        const UiElement* e = keep->gameObject().getComponent<UiElement>();
        // The marker may sit on an object without a UI element, which then has no rectangle to
        // keep clear.
        if (e == nullptr || !keep->enabled() || !e->visible()) continue;
        const PixelRect box = topLeft(UiScreenGeometry::rect(*e, screen), screen);
        const auto* text = dynamic_cast<const Text*>(e);
        if (text == nullptr) {
            out.push_back(box);
            continue;
        }
        const Canvas* canvas = e->canvas();
        const float scale = canvas != nullptr ? UiLayout::scaleFactor(*canvas, screen) : 1.0f;
        if (auto covered = letters(*text, box, scale, measure)) out.push_back(*covered);
    }
    return out;
}

bool IndicatorDrawer::covered(Engine& engine) {
    for (IndicatorCover* cover : engine.FindObjectsOfType<IndicatorCover>()) {
        const UiElement* e = cover->gameObject().getComponent<UiElement>();
        if (e != nullptr && cover->enabled() && e->visible()) return true;
    }
    return false;
}

void IndicatorDrawer::draw(Engine& engine, UiPainter& painter, const CameraView& camera,
                           Vec2 screen) {
    if (covered(engine)) return;
    const float k = screen.y / 1080.0f;
    // The banner's strip is no place to look for anyone.
    const float reserved = camera.reservedPixels(screen.x, screen.y);
    const PixelRect area{0, reserved, screen.x, screen.y - reserved};
    const std::vector<PixelRect> keepOut =
        keepOutRects(engine, screen, [&](std::string_view text, float size, bool bold, float wrap) {
            return painter.measureText(text, size, bold, wrap);
        });
    for (OffscreenIndicatorTarget* t : engine.FindObjectsOfType<OffscreenIndicatorTarget>()) {
        if (!t->enabled() || (!t->showBox && !t->showArrow)) continue;
        const Vec3 world = t->transform().position() + t->worldOffset;
        const float arrow = t->arrowSize * k;
        const IndicatorPlacement place = IndicatorPlacement::place(
            camera.worldToScreen(world, screen.x, screen.y), area, arrow * 0.9f, keepOut);
        if (place.onScreen) {
            if (!t->showBox) continue;
            const float side = t->boxSize * k;
            const PixelRect box{place.position.x - side / 2, place.position.y - side / 2, side,
                                side};
            painter.strokeRoundedRect(box, side * 0.12f, std::max(2.0f, 4 * k), t->colour);
        } else if (t->showArrow) {
            const Vec2 d = place.direction;
            const Vec2 n{-d.y, d.x};
            const Vec2 tip = place.position;
            const Vec2 back = tip - d * arrow;
            painter.fillTriangle(tip, back + n * (arrow * 0.55f), back - n * (arrow * 0.55f),
                                 t->colour);
        }
    }
}

}  // namespace icetag
