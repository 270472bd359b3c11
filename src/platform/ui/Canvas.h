#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vec3.h"

namespace icetag {

// The root of a UI tree. Disabling the component hides the whole tree; switching the
// raycaster off leaves it visible but deaf to taps and clicks.
class Canvas : public Component {
  public:
    enum class RenderMode { ScreenOverlay, Camera, World };

    RenderMode renderMode = RenderMode::ScreenOverlay;
    int sortingOrder = 0;
    bool raycasterEnabled = true;
    Vec2 referenceResolution{1920, 1080};
    // The canvas is laid out below the engine's top inset (the banner's strip), except for
    // its full-screen pieces (RectLayout::coversWholeScreen); off, it uses the whole screen.
    bool keepsTopInsetClear = true;
};

}  // namespace icetag
