#include "meta/TrackEdgeFade.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiScreenGeometry.h"

namespace icetag {

namespace {
// The element and the UI elements above it, up to its canvas.
void addPlacing(const UiElement& element, std::vector<const UiElement*>& out) {
    for (GameObject* o = &element.gameObject(); o; o = o->parent()) {
        if (const auto* e = o->getComponent<UiElement>()) out.push_back(e);
        if (o->getComponent<Canvas>()) break;
    }
}

void addRect(const RectLayout& r, std::vector<float>& out) {
    out.insert(out.end(),
               {r.anchorMin.x, r.anchorMin.y, r.anchorMax.x, r.anchorMax.y, r.pivot.x, r.pivot.y,
                r.offset.x, r.offset.y, r.size.x, r.size.y, r.coversWholeScreen ? 1.0f : 0.0f});
}
}  // namespace

void TrackEdgeFade::LateUpdate() { apply(engine().input().screenSize()); }

void TrackEdgeFade::readInputs(Vec2 screen, std::vector<float>& out) {
    if (placingVersion_ != engine().structureVersion()) {
        placing_.clear();
        addPlacing(*view, placing_);
        for (const Piece& p : pieces)
            if (p.box) addPlacing(*p.box, placing_);
        placingVersion_ = engine().structureVersion();
    }
    const Canvas& canvas = *view->canvas();
    // The area the canvas lays out in takes the banner's inset off the screen.
    const ScreenRect area = UiLayout::layoutArea(canvas, screen);
    out.clear();
    out.insert(out.end(),
               {screen.x, screen.y, area.w, area.h, view->horizontalNormalizedPosition,
                view->contentWidth, canvas.referenceResolution.x, canvas.referenceResolution.y});
    for (const UiElement* e : placing_) addRect(e->rect, out);
    // What another component wrote into a faded colour is faded again.
    for (const Piece& p : pieces)
        for (const Ref<UiElement>& e : p.faded) out.push_back(e ? e->color.a : 1);
}

void TrackEdgeFade::apply(Vec2 screen) {
    if (!view || view->canvas() == nullptr) return;
    if (baseAlpha_.size() != pieces.size()) {
        baseAlpha_.clear();
        for (const Piece& p : pieces) {
            std::vector<float> alphas;
            for (const Ref<UiElement>& e : p.faded) alphas.push_back(e ? e->color.a : 1);
            baseAlpha_.push_back(std::move(alphas));
        }
        lastInputs_.clear();
    }
    readInputs(screen, inputs_);
    if (inputs_ == lastInputs_) return;
    const ScreenRect port = UiScreenGeometry::rect(*view, screen);
    const float fade = kFadeWidth * UiLayout::scaleFactor(*view->canvas(), screen);
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (!pieces[i].box) continue;
        const ScreenRect r = UiScreenGeometry::rect(*pieces[i].box, screen);
        const float inside = std::min(r.x - port.x, port.x + port.w - (r.x + r.w));
        const float k = std::clamp(inside / fade, 0.0f, 1.0f);
        for (size_t j = 0; j < pieces[i].faded.size(); ++j)
            if (UiElement* e = pieces[i].faded[j].get()) e->color.a = baseAlpha_[i][j] * k;
    }
    // Read again: the opacities just written are part of what the next frame compares.
    readInputs(screen, lastInputs_);
}

}  // namespace icetag
