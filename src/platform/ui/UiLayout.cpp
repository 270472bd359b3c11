#include "platform/ui/UiLayout.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/math/DensityPixels.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiElement.h"

namespace icetag {

ScreenRect UiLayout::layoutArea(const Canvas& canvas, Vec2 screen) {
    const float reserve =
        canvas.keepsTopInsetClear ? canvas.engine().screenInsets().topPixels(screen) : 0.0f;
    return {0, 0, screen.x, screen.y - reserve};
}

float UiLayout::scaleFactor(const Canvas& canvas, Vec2 screen) {
    // The reference screen fitted inside the layout area: a layout laid out clear of itself
    // and inside the reference screen stays so on every shape, from 4:3 to 21:9 and upright,
    // because anchors spread with the area while sizes shrink with its shorter match.
    const ScreenRect area = layoutArea(canvas, screen);
    const float sx = area.w / canvas.referenceResolution.x;
    const float sy = area.h / canvas.referenceResolution.y;
    return std::min(sx, sy);
}

ScreenRect UiLayout::screenRect(const UiElement& element, Vec2 screen) {
    Canvas* canvas = element.canvas();
    float k = canvas ? scaleFactor(*canvas, screen) : 1.f;
    // The parent's rectangle: the nearest UI ancestor, else the canvas's layout area.
    ScreenRect parent{0, 0, screen.x, screen.y};
    if (canvas != nullptr && !element.rect.coversWholeScreen) parent = layoutArea(*canvas, screen);
    for (GameObject* p = element.gameObject().parent(); p; p = p->parent()) {
        if (auto* pe = p->getComponent<UiElement>()) {
            parent = screenRect(*pe, screen);
            // What lies on a full-screen backdrop is laid out as if on the canvas itself.
            const bool backdrop = pe->rect.coversWholeScreen && parent.x == 0 && parent.y == 0 &&
                                  parent.w == screen.x && parent.h == screen.y;
            if (backdrop && canvas != nullptr) parent = layoutArea(*canvas, screen);
            break;
        }
        if (p->getComponent<Canvas>()) break;
    }
    const RectLayout& r = element.rect;
    float ax0 = parent.x + parent.w * r.anchorMin.x, ax1 = parent.x + parent.w * r.anchorMax.x;
    float ay0 = parent.y + parent.h * r.anchorMin.y, ay1 = parent.y + parent.h * r.anchorMax.y;
    float w = (ax1 - ax0) + r.size.x * k;
    float h = (ay1 - ay0) + r.size.y * k;
    float px = ax0 + (ax1 - ax0) * r.pivot.x + r.offset.x * k;
    float py = ay0 + (ay1 - ay0) * r.pivot.y + r.offset.y * k;
    return {px - w * r.pivot.x, py - h * r.pivot.y, w, h};
}

Button* UiLayout::buttonAt(Engine& engine, Vec2 point, Vec2 screen) {
    Button* best = nullptr;
    int bestOrder = 0;
    for (Button* b : engine.FindObjectsOfType<Button>()) {
        if (!b->reachable() || !screenRect(*b, screen).contains(point)) continue;
        int order = b->canvas()->sortingOrder;
        if (!best || order >= bestOrder) {
            best = b;
            bestOrder = order;
        }
    }
    return best;
}

std::vector<Button*> UiLayout::reachableButtons(Engine& engine, std::string_view operation) {
    std::vector<Button*> out;
    for (Button* b : engine.FindObjectsOfType<Button>())
        if (b->reachable() && b->boundTo(operation)) out.push_back(b);
    return out;
}

}  // namespace icetag
