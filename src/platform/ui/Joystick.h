#pragma once

#include "platform/math/Vec3.h"
#include "platform/ui/UiElement.h"

namespace icetag {

// The on-screen stick. Its axes combine the finger's drag, the keyboard axes and a
// script's deflection, clamped to [-1, 1].
class Joystick : public UiElement {
  public:
    float Horizontal() const;
    float Vertical() const;
    void setDrag(Vec2 d) { drag_ = d; }
    Vec2 drag() const { return drag_; }

  private:
    Vec2 drag_;
};

}  // namespace icetag
