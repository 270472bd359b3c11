#pragma once

#include <optional>

#include "platform/math/Vec3.h"
#include "platform/ui/UiElement.h"

namespace icetag {

// The on-screen stick. Its axes combine the finger's drag, the keyboard axes, a gamepad's
// left stick and a script's deflection, clamped to [-1, 1]. A floating stick also answers a drag
// that starts anywhere in its area and is drawn, for as long as the drag lasts, where it started.
class Joystick : public UiElement {
  public:
    float Horizontal() const;
    float Vertical() const;
    void setDrag(Vec2 d) { drag_ = d; }
    Vec2 drag() const { return drag_; }

    // Fractions of the screen (origin bottom left); an empty area leaves the stick fixed.
    Vec2 floatingAreaMin, floatingAreaMax;
    bool floats() const {
        return floatingAreaMax.x > floatingAreaMin.x && floatingAreaMax.y > floatingAreaMin.y;
    }
    bool inFloatingArea(Vec2 point, Vec2 screen) const;
    // Screen pixels where the floating drag began; nothing while the stick rests.
    const std::optional<Vec2>& dragOrigin() const { return dragOrigin_; }
    void setDragOrigin(std::optional<Vec2> origin) { dragOrigin_ = origin; }

  private:
    Vec2 drag_;
    std::optional<Vec2> dragOrigin_;
};

}  // namespace icetag
