#include "platform/ui/Joystick.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace icetag {

namespace {
float clampAxis(float v) { return std::clamp(v, -1.f, 1.f); }
}  // namespace

float Joystick::Horizontal() const {
    const Input& in = engine().input();
    return clampAxis(drag_.x + in.stickOverride().x + in.GetAxis("Horizontal"));
}

float Joystick::Vertical() const {
    const Input& in = engine().input();
    return clampAxis(drag_.y + in.stickOverride().y + in.GetAxis("Vertical"));
}

}  // namespace icetag
