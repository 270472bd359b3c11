#pragma once

#include "platform/math/Vec3.h"
#include "platform/render/CameraView.h"
#include "platform/render/UiPainter.h"

namespace icetag {

class Engine;

// Draws every enabled OffscreenIndicatorTarget of an active object: a box around it while
// it is on screen (if its box is switched on), an arrow at the screen edge pointing to it
// while it is not (if its arrow is).
class IndicatorDrawer {
  public:
    static void draw(Engine& engine, UiPainter& painter, const CameraView& camera, Vec2 screen);
};

}  // namespace icetag
