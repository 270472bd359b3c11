#pragma once

#include "platform/math/Vec3.h"
#include "platform/render/CameraView.h"
#include "platform/render/UiPainter.h"
#include "platform/ui/RectLayout.h"

namespace icetag {

class Button;
class Canvas;
class Engine;
class GameObject;
class IconPainters;
class Image;
class Joystick;
class PlanPicture;
class Slider;
class Text;
class UiElement;
class UiPointer;

// Draws the retained UI: camera-mode canvases first (depth-tested against the scene on a
// plane in front of the camera), then screen-overlay canvases, each in sorting order and
// each tree parents first, siblings in order. World-space canvases are not drawn.
class UiDrawer {
  public:
    // Distance from the camera of the plane a camera-mode canvas lies on.
    static constexpr float kCameraPlaneDistance = 100;

    UiDrawer(UiPainter& painter, const UiPointer& pointer) : painter_(painter), pointer_(pointer) {}

    // `camera` is null when no camera draws the scene.
    void draw(Engine& engine, Vec2 screen, const CameraView* camera);

    PixelRect toPixels(const ScreenRect& r) const { return {r.x, screen_.y - r.y - r.h, r.w, r.h}; }

  private:
    void drawTree(GameObject& object, const Canvas& canvas);
    void drawElement(UiElement& element, float scale);
    void drawImage(const Image& image, const PixelRect& box, float scale);
    void drawText(const Text& text, const PixelRect& box, float scale);
    void drawButton(const Button& button, const PixelRect& box);
    void drawSlider(const Slider& slider, const PixelRect& box);
    void drawJoystick(const Joystick& joystick, const PixelRect& box);
    void drawPlan(const PlanPicture& plan, const PixelRect& box, float scale);
    void drawFocusRing(const UiElement& element);

    UiPainter& painter_;
    const UiPointer& pointer_;
    Vec2 screen_;
    // The game's pictures, when it has given any.
    const IconPainters* icons_ = nullptr;
};

}  // namespace icetag
