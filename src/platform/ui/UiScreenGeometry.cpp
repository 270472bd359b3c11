#include "platform/ui/UiScreenGeometry.h"

#include <algorithm>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiLayout.h"

namespace icetag {

namespace {

ScreenRect intersect(const ScreenRect& a, const ScreenRect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Calls f for every scroll view enclosing the element, up to its canvas.
template <class F>
void forEachEnclosingScrollView(const UiElement& element, F&& f) {
    for (GameObject* p = element.gameObject().parent(); p != nullptr; p = p->parent()) {
        if (auto* view = p->getComponent<ScrollView>()) f(*view);
        if (p->getComponent<Canvas>() != nullptr) break;
    }
}

// Child indices from the canvas down to the object.
std::vector<size_t> treePath(const GameObject& object) {
    std::vector<size_t> path;
    for (const GameObject* o = &object; o->parent() != nullptr && !o->getComponent<Canvas>();
         o = o->parent()) {
        const GameObject& parent = *o->parent();
        size_t index = 0;
        while (index < parent.childCount() && &parent.child(index) != o) ++index;
        path.push_back(index);
    }
    std::reverse(path.begin(), path.end());
    return path;
}

}  // namespace

ScrollView* UiScreenGeometry::enclosingScrollView(const UiElement& element) {
    for (GameObject* p = element.gameObject().parent(); p != nullptr; p = p->parent()) {
        if (auto* view = p->getComponent<ScrollView>()) return view;
        if (p->getComponent<Canvas>() != nullptr) break;
    }
    return nullptr;
}

bool UiScreenGeometry::drawnAfter(const UiElement& a, const UiElement& b) {
    const Canvas* ca = a.canvas();
    const Canvas* cb = b.canvas();
    if (ca == nullptr || cb == nullptr) return false;
    if (ca != cb) return ca->sortingOrder > cb->sortingOrder;
    // Depth first: lexicographic order of the paths, a parent before its children.
    const std::vector<size_t> pa = treePath(a.gameObject()), pb = treePath(b.gameObject());
    return std::lexicographical_compare(pb.begin(), pb.end(), pa.begin(), pa.end());
}

bool UiScreenGeometry::covered(Engine& engine, const UiElement& element, Vec2 point, Vec2 screen) {
    for (const Image* panel : engine.FindObjectsOfType<Image>()) {
        if (!panel->blocksPresses || panel == &element || !panel->visible()) continue;
        const Canvas* canvas = panel->canvas();
        if (canvas == nullptr || !canvas->raycasterEnabled || !hit(*panel, point, screen)) continue;
        if (drawnAfter(*panel, element)) return true;
    }
    return false;
}

ScreenRect UiScreenGeometry::rect(const UiElement& element, Vec2 screen) {
    ScreenRect r = UiLayout::screenRect(element, screen);
    forEachEnclosingScrollView(element, [&](const ScrollView& view) {
        const ScreenRect viewport = rect(view, screen);
        const Canvas* canvas = view.canvas();
        const float k = canvas != nullptr ? UiLayout::scaleFactor(*canvas, screen) : 1.0f;
        const float overflow = std::max(0.0f, view.contentWidth * k - viewport.w);
        r.x -= overflow * std::clamp(view.horizontalNormalizedPosition, 0.0f, 1.0f);
    });
    return r;
}

std::optional<ScreenRect> UiScreenGeometry::clip(const UiElement& element, Vec2 screen) {
    std::optional<ScreenRect> out;
    forEachEnclosingScrollView(element, [&](const ScrollView& view) {
        const ScreenRect viewport = rect(view, screen);
        out = out ? intersect(*out, viewport) : viewport;
    });
    return out;
}

bool UiScreenGeometry::hit(const UiElement& element, Vec2 point, Vec2 screen) {
    if (!rect(element, screen).contains(point)) return false;
    const std::optional<ScreenRect> c = clip(element, screen);
    return !c || c->contains(point);
}

Button* UiScreenGeometry::buttonAt(Engine& engine, Vec2 point, Vec2 screen) {
    Button* best = nullptr;
    int bestOrder = 0;
    for (Button* b : engine.FindObjectsOfType<Button>()) {
        if (!b->reachable() || !hit(*b, point, screen) || covered(engine, *b, point, screen))
            continue;
        const int order = b->canvas()->sortingOrder;
        if (best == nullptr || order >= bestOrder) {
            best = b;
            bestOrder = order;
        }
    }
    return best;
}

}  // namespace icetag
