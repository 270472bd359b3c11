#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/math/Vec3.h"
#include "platform/ui/RectLayout.h"

namespace icetag {

class Canvas;

// Base of every drawn UI piece: its rectangle and colour. Visible when its object is active
// in the scene, the component is enabled, and its canvas is enabled.
class UiElement : public Component {
  public:
    RectLayout rect;
    Color color = Color::white();

    // The nearest canvas on this object or above it; remembered until the object tree changes.
    Canvas* canvas() const;
    bool visible() const;

  private:
    mutable Canvas* canvas_ = nullptr;
    mutable uint64_t canvasVersion_ = UINT64_MAX;
};

}  // namespace icetag
