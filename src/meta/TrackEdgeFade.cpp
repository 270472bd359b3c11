#include "meta/TrackEdgeFade.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiScreenGeometry.h"

namespace icetag {

void TrackEdgeFade::LateUpdate() { apply(engine().input().screenSize()); }

void TrackEdgeFade::apply(Vec2 screen) {
    if (!view || view->canvas() == nullptr) return;
    if (baseAlpha_.size() != pieces.size()) {
        baseAlpha_.clear();
        for (const Piece& p : pieces) {
            std::vector<float> alphas;
            for (const Ref<UiElement>& e : p.faded) alphas.push_back(e ? e->color.a : 1);
            baseAlpha_.push_back(std::move(alphas));
        }
    }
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
}

}  // namespace icetag
