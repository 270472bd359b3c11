#include "platform/ui/UiElement.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"

namespace icetag {

Canvas* UiElement::canvas() const {
    // Asked by every layout, hit test and draw of the element: walking the parents each time
    // was a tenth of a headless frame.
    const uint64_t version = engine().structureVersion();
    if (canvasVersion_ != version) {
        canvas_ = gameObject().getComponentInParent<Canvas>();
        canvasVersion_ = version;
    }
    return canvas_;
}

bool UiElement::visible() const {
    if (!isActiveAndEnabled()) return false;
    Canvas* c = canvas();
    return c && c->isActiveAndEnabled();
}

}  // namespace icetag
