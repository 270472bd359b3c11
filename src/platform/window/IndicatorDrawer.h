#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "platform/math/Vec3.h"
#include "platform/render/CameraView.h"
#include "platform/render/UiPainter.h"

namespace icetag {

class Engine;

// Draws every enabled OffscreenIndicatorTarget of an active object: a box around it while
// it is on screen (if its box is switched on), an arrow at the screen edge pointing to it
// while it is not (if its arrow is). Nothing while a screen-wide panel is in front.
class IndicatorDrawer {
  public:
    static void draw(Engine& engine, UiPainter& painter, const CameraView& camera, Vec2 screen);
    // Whether a shown IndicatorCover hides the indicators.
    static bool covered(Engine& engine);

    // The width and height a label takes at this pixel size, wrapped at `maxWidth`.
    using TextMeasure =
        std::function<Vec2(std::string_view text, float size, bool bold, float maxWidth)>;
    // Where the HUD hides the picture, in pixels with the origin top left: the visible
    // elements on objects with an IndicatorKeepOut; a label as far as its letters reach, not
    // its whole layout box (most of a wide box around "53" is open view).
    static std::vector<PixelRect> keepOutRects(Engine& engine, Vec2 screen,
                                               const TextMeasure& measure);
};

}  // namespace icetag
