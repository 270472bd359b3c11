#include "platform/window/IndicatorDrawer.h"

#include <cmath>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/IndicatorPlacement.h"
#include "platform/render/OffscreenIndicatorTarget.h"
#include "platform/ui/UiElement.h"
#include "platform/window/UiScreenGeometry.h"

namespace icetag {

namespace {

// Where the HUD draws over the picture, in pixels with the origin top left.
std::vector<PixelRect> keepOutOf(Engine& engine, Vec2 screen) {
    std::vector<PixelRect> out;
    for (UiElement* e : engine.FindObjectsOfType<UiElement>()) {
        if (!e->keepsIndicatorsAway || !e->visible()) continue;
        const ScreenRect r = UiScreenGeometry::rect(*e, screen);
        out.push_back({r.x, screen.y - r.y - r.h, r.w, r.h});
    }
    return out;
}

}  // namespace

void IndicatorDrawer::draw(Engine& engine, UiPainter& painter, const CameraView& camera,
                           Vec2 screen) {
    const float k = screen.y / 1080.0f;
    // The banner's strip is no place to look for anyone.
    const float reserved = camera.reservedPixels(screen.x, screen.y);
    const PixelRect area{0, reserved, screen.x, screen.y - reserved};
    const std::vector<PixelRect> keepOut = keepOutOf(engine, screen);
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
