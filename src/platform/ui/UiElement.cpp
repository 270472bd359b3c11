/*
 * Looks up an element's canvas through its parents at each call; without a canvas the element is
 * not visible.
 */
#include "platform/ui/UiElement.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"

namespace icetag {

Canvas* UiElement::canvas() const { return gameObject().getComponentInParent<Canvas>(); }

bool UiElement::visible() const {
    if (!isActiveAndEnabled()) return false;
    Canvas* c = canvas();
    return c && c->isActiveAndEnabled();
}

}  // namespace icetag
