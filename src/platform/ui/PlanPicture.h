#pragma once

#include <vector>

#include "platform/math/Vec3.h"
#include "platform/ui/UiElement.h"

namespace icetag {

// A small flat picture made of coloured shapes, in the element's box with (0, 0) at its
// bottom left and (1, 1) at its top right, drawn in order over its ground colour (`color`).
class PlanPicture : public UiElement {
  public:
    struct Shape {
        Vec2 centre;
        Vec2 size;
        float angleDegrees = 0;  // counter-clockwise
        bool round = false;
        Color colour = Color::white();
    };
    std::vector<Shape> shapes;
    float cornerRadius = 0;  // of the ground, in reference pixels
};

}  // namespace icetag
