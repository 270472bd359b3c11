#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/core/EngineService.h"
#include "platform/math/Vec3.h"

namespace icetag {

class UiPainter;
struct PixelRect;

// Pictures the game adds to the engine's own (UiIcons), by the name an Image.sprite gives: the
// game fills the table at start-up and the UI drawer looks names up in it. Without a window
// nothing is drawn, so filling it headless costs nothing but the entries.
class IconPainters : public EngineService {
  public:
    // Draws the picture into the box; `colour` is the image's, which a picture in colours of its
    // own may ignore.
    using Painter = std::function<void(UiPainter& painter, const PixelRect& box, Color colour)>;

    explicit IconPainters(Engine& engine) : EngineService(engine) {}

    // A painter added under a name already taken replaces the earlier one.
    void add(std::string name, Painter painter);
    // False for a name no painter has.
    bool draw(UiPainter& painter, std::string_view name, const PixelRect& box, Color colour) const;

  private:
    std::map<std::string, Painter, std::less<>> painters_;
};

}  // namespace icetag
