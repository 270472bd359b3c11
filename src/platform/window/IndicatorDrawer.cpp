#include "platform/window/IndicatorDrawer.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/render/IndicatorPlacement.h"
#include "platform/render/OffscreenIndicatorTarget.h"

namespace icetag {

void IndicatorDrawer::draw(Engine& engine, UiPainter& painter, const CameraView& camera,
                           Vec2 screen) {
    const float k = screen.y / 1080.0f;
    for (OffscreenIndicatorTarget* t : engine.FindObjectsOfType<OffscreenIndicatorTarget>()) {
        if (!t->enabled() || (!t->showBox && !t->showArrow)) continue;
        const Vec3 world = t->transform().position() + t->worldOffset;
        const float arrow = t->arrowSize * k;
        const IndicatorPlacement place = IndicatorPlacement::place(
            camera.worldToScreen(world, screen.x, screen.y), screen, arrow * 0.9f);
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
