#include "platform/window/UiDrawer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/render/IconPainters.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/PlanPicture.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFocus.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiScreenGeometry.h"
#include "platform/window/UiIcons.h"
#include "platform/window/UiPointer.h"

namespace icetag {

namespace {

// The weights add up to 1, so white gives 1 and pure green 0.587; the thresholds for shadows and
// captions below rely on that range.
float luminance(Color c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

// Scales the colour but not its alpha, so a darkened see-through colour stays equally see-through.
Color shade(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// Multiplies the alpha instead of replacing it: a colour at 0.5 asked for 0.6 ends up at 0.3, so a
// faded widget fades in all its parts.
Color withAlpha(Color c, float a) { return {c.r, c.g, c.b, c.a * a}; }

// Compared before sortingOrder, so a Camera canvas with order 10 is still drawn under another
// canvas with order 0.
int drawRank(const Canvas& c) { return c.renderMode == Canvas::RenderMode::Camera ? 0 : 1; }

}  // namespace

void UiDrawer::draw(Engine& engine, Vec2 screen, const CameraView* camera) {
    screen_ = screen;
    icons_ = engine.findService<IconPainters>();
    std::vector<Canvas*> canvases;
    for (Canvas* c : engine.FindObjectsOfType<Canvas>()) {
        if (c->enabled() && c->renderMode != Canvas::RenderMode::World) canvases.push_back(c);
    }
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        if (drawRank(*a) != drawRank(*b)) return drawRank(*a) < drawRank(*b);
        return a->sortingOrder < b->sortingOrder;
    });
    for (Canvas* canvas : canvases) {
        if (canvas->renderMode == Canvas::RenderMode::Camera && camera != nullptr) {
            painter_.setSceneDepth(camera->ndcDepthAt(kCameraPlaneDistance));
        } else {
            painter_.setSceneDepth(std::nullopt);
        }
        drawTree(canvas->gameObject(), *canvas);
    }
    painter_.setSceneDepth(std::nullopt);
    if (const UiFocus* focus = engine.FindObjectOfType<UiFocus>())
        if (const UiElement* element = focus->focusedElement()) drawFocusRing(*element);
}

// Over everything, so that no neighbour or list edge hides it: a bright band with a dark
// edge on both sides reads over light and dark buttons alike.
void UiDrawer::drawFocusRing(const UiElement& element) {
    const PixelRect box = toPixels(UiScreenGeometry::rect(element, screen_));
    // A box 100 high gets a band of 6 pixels; one 40 high would get 2, so the minimum of 3
    // applies.
    const float band = std::max(3.0f, std::round(box.height * 0.06f));
    const float gap = band;
    // Starts from the corner radius drawButton() uses and grows by the distance outwards, which
    // keeps the ring's curve parallel to the button's.
    const float radius = std::min(box.height * 0.3f, box.width / 2) + gap + band;
    const PixelRect ring{box.x - gap - band, box.y - gap - band, box.width + 2 * (gap + band),
                         box.height + 2 * (gap + band)};
    const Color dark{0.05f, 0.08f, 0.2f, 0.85f};
    // The dark stroke starts 2 pixels further out and is 4 wider than the bright one drawn over
    // it, which leaves the dark edge on both sides.
    const PixelRect outer{ring.x - 2, ring.y - 2, ring.width + 4, ring.height + 4};
    painter_.strokeRoundedRect(outer, radius + 2, band + 4, dark);
    painter_.strokeRoundedRect(ring, radius, band, {1.0f, 0.84f, 0.2f, 1});
}

// An object's own elements come before its children, and children go in index order, so later
// siblings cover earlier ones. A disabled element is skipped without hiding its children, while an
// inactive child takes its whole subtree with it.
void UiDrawer::drawTree(GameObject& object, const Canvas& canvas) {
    const float scale = UiLayout::scaleFactor(canvas, screen_);
    for (const auto& component : object.components()) {
        auto* element = dynamic_cast<UiElement*>(component.get());
        if (element != nullptr && element->enabled()) drawElement(*element, scale);
    }
    auto* view = object.getComponent<ScrollView>();
    const bool clips = view != nullptr && view->enabled();
    // Pushed after the object's own elements, so the clip holds for the children only. The same
    // flag decides on the pop below; the two must stay paired or the clip would leak into the rest
    // of the tree.
    if (clips) painter_.pushClip(toPixels(UiScreenGeometry::rect(*view, screen_)));
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        GameObject& child = object.child(i);
        // A nested canvas draws in its own turn.
        if (!child.activeSelf() || child.getComponent<Canvas>() != nullptr) continue;
        drawTree(child, canvas);
    }
    if (clips) painter_.popClip();
}

// The canvas scale goes only to the kinds that have sizes in canvas units, such as a font size or
// a corner radius. The others take all their measures from the pixel box, which is scaled already.
void UiDrawer::drawElement(UiElement& element, float scale) {
    const PixelRect box = toPixels(UiScreenGeometry::rect(element, screen_));
    if (auto* image = dynamic_cast<Image*>(&element)) {
        drawImage(*image, box, scale);
    } else if (auto* text = dynamic_cast<Text*>(&element)) {
        drawText(*text, box, scale);
    } else if (auto* button = dynamic_cast<Button*>(&element)) {
        drawButton(*button, box);
    } else if (auto* slider = dynamic_cast<Slider*>(&element)) {
        drawSlider(*slider, box);
    } else if (auto* stick = dynamic_cast<Joystick*>(&element)) {
        drawJoystick(*stick, box);
    } else if (auto* plan = dynamic_cast<PlanPicture*>(&element)) {
        drawPlan(*plan, box, scale);
    }
    // A scroll view is only a viewport; its background, if any, is an Image.
}

void UiDrawer::drawImage(const Image& image, const PixelRect& box, float scale) {
    if (image.color.a <= 0) return;
    if (!image.sprite.empty() &&
        (UiIcons::draw(painter_, image.sprite, box, image.color) ||
         (icons_ && icons_->draw(painter_, image.sprite, box, image.color))))
        return;
    PixelRect filled = box;
    filled.width *= std::clamp(image.fillAmount, 0.0f, 1.0f);
    painter_.fillRoundedRect(filled, image.cornerRadius * scale, image.color);
}

void UiDrawer::drawText(const Text& text, const PixelRect& box, float scale) {
    if (text.text().empty() || text.color.a <= 0) return;
    TextStyle style;
    style.size = text.fontSize * scale;
    style.colour = text.color;
    style.bold = text.bold;
    style.alignX = text.align == Text::Align::Left    ? TextAlignX::Left
                   : text.align == Text::Align::Right ? TextAlignX::Right
                                                      : TextAlignX::Centre;
    style.alignY = TextAlignY::Middle;
    style.wrap = true;
    // Light letters over a bright scene need a little shade under them.
    if (luminance(text.color) > 0.55f) style.shadow = {0.05f, 0.08f, 0.2f, 0.4f * text.color.a};
    painter_.drawText(text.text(), box, style);
}

void UiDrawer::drawButton(const Button& button, const PixelRect& box) {
    Color colour = button.color;
    if (!button.interactable) colour = withAlpha(shade(colour, 0.8f), 0.6f);
    // pressedFrames shows a press that no pointer is holding.
    const bool pressed = pointer_.holding(button) || button.pressedFrames > 0;
    // A button 100 high has a lip of 7 and a face of 93. Pressing moves the face down by 7,
    // exactly onto the place of the lip, so the button never leaves its box.
    const float lip = std::round(box.height * 0.07f);
    const float radius = std::min(box.height * 0.3f, box.width / 2);
    PixelRect face = box;
    face.height -= lip;
    if (pressed) {
        // Pressed: the face sinks onto its lip and darkens.
        face.y += lip;
        colour = shade(colour, 0.82f);
    } else if (colour.a > 0) {
        // The lip is a whole darker copy of the face, drawn first and shifted down; only its
        // lowest strip stays visible under an opaque face.
        PixelRect under = face;
        under.y += lip;
        painter_.fillRoundedRect(under, radius, shade(colour, 0.62f));
    }
    painter_.fillRoundedRect(face, radius, colour);
    if (!button.label.empty()) {
        TextStyle style;
        style.size = face.height * 0.42f;
        style.bold = true;
        // Long captions shrink to fit rather than spill over the edges.
        const float width = painter_.measureText(button.label, style.size, true).x;
        // On a face 200 wide the limit is 172, so a caption measuring 300 has its size multiplied
        // by 172 / 300.
        if (width > face.width * 0.86f) style.size *= face.width * 0.86f / width;
        // Judged after shading: white pressed is still 0.82 and keeps dark letters, while a
        // luminance of 0.8 drops to 0.656 and switches to white. A fully transparent button counts
        // as dark, because its colour is not seen.
        const bool light = colour.a > 0 && luminance(colour) > 0.72f;
        style.colour = light ? Color{0.12f, 0.13f, 0.2f, 1} : Color::white();
        if (!light) style.shadow = {0, 0, 0, 0.35f};
        painter_.drawText(button.label, face, style);
    }
}

void UiDrawer::drawSlider(const Slider& slider, const PixelRect& box) {
    const float trackHeight = std::max(4.0f, box.height * 0.32f);
    const PixelRect track{box.x, box.y + (box.height - trackHeight) / 2, box.width, trackHeight};
    // A pale empty track reads on dark panels and light ones alike.
    painter_.fillRoundedRect(track, trackHeight / 2, {0.75f, 0.82f, 0.95f, 0.3f});
    PixelRect fill = track;
    // The value is used as a fraction of the track: 0.25 of 200 pixels fills 50, and the knob is
    // centred on that end. At 0 or 1 half of the knob therefore reaches past the box.
    fill.width *= slider.value();
    painter_.fillRoundedRect(fill, trackHeight / 2, slider.color);
    const Vec2 knob{track.x + fill.width, box.y + box.height / 2};
    const float knobRadius = box.height * 0.45f;
    // The shadow is the same circle a little lower, and must be drawn before the knob to lie under
    // it.
    painter_.fillCircle({knob.x, knob.y + knobRadius * 0.12f}, knobRadius, {0, 0, 0, 0.25f});
    painter_.fillCircle(knob, knobRadius, Color::white());
}

void UiDrawer::drawPlan(const PlanPicture& plan, const PixelRect& box, float scale) {
    if (plan.color.a > 0) painter_.fillRoundedRect(box, plan.cornerRadius * scale, plan.color);
    for (const PlanPicture::Shape& s : plan.shapes) {
        // The picture's y grows upwards, the pixels' downwards.
        const Vec2 c{box.x + s.centre.x * box.width, box.y + (1 - s.centre.y) * box.height};
        // Half sizes are in pixels before any rotation, so a turned shape keeps its right angles
        // even in a box that is not square.
        const float hw = s.size.x * box.width / 2, hh = s.size.y * box.height / 2;
        if (s.round) {
            // The smaller half size is the radius, so a round shape stays a circle inside its
            // bounds and its angle has no effect.
            painter_.fillCircle(c, std::min(hw, hh), s.colour);
            continue;
        }
        const float a = s.angleDegrees * 3.14159265f / 180, cs = std::cos(a), sn = std::sin(a);
        // Rotates with y upwards and flips only at the end, so positive angles turn
        // counter-clockwise on screen: (10, 0) at 90 degrees lands 10 pixels above the centre.
        const auto corner = [&](float x, float y) {
            return Vec2{c.x + x * cs - y * sn, c.y - (x * sn + y * cs)};
        };
        // The corners run around the outline; swapping two neighbours would make the shape cross
        // itself and no longer be convex.
        const Vec2 quad[4] = {corner(-hw, -hh), corner(hw, -hh), corner(hw, hh), corner(-hw, hh)};
        painter_.fillConvex(quad, s.colour);
    }
}

void UiDrawer::drawJoystick(const Joystick& joystick, const PixelRect& box) {
    // A floating stick is drawn where its drag began (pixels from the top here).
    const std::optional<Vec2>& origin = joystick.dragOrigin();
    // The origin counts y from the bottom: 200 on a screen 720 high is drawn at 520.
    const Vec2 c = origin ? Vec2{origin->x, screen_.y - origin->y} : box.centre();
    const float radius = std::min(box.width, box.height) / 2;
    const float line = std::max(2.0f, radius * 0.05f);
    // A pale stick vanishes over a pale floor or sky: a thin dark edge outside its ring and
    // knob keeps it readable over anything.
    const Color edge{0.05f, 0.08f, 0.2f, std::min(1.0f, joystick.color.a * 0.7f)};
    // A square whose corner radius is half its side is a circle, so the rounded rectangle stroke
    // serves as a ring.
    auto ring = [&](Vec2 at, float r, float width, Color colour) {
        painter_.strokeRoundedRect({at.x - r, at.y - r, 2 * r, 2 * r}, r, width, colour);
    };
    painter_.fillCircle(c, radius, withAlpha(joystick.color, 0.28f));
    ring(c, radius, line, withAlpha(joystick.color, 0.6f));
    ring(c, radius + line, line, edge);
    // The knob shows every source of the stick: finger, keys and scripts alike.
    Vec2 d{joystick.Horizontal(), joystick.Vertical()};
    // Both axes at 1 have length 1.41 and are cut to about 0.71 each, so the knob moves within a
    // circle, not a square.
    if (d.length() > 1) d = d * (1 / d.length());
    // With a radius of 100 the knob travels at most 60 and is 42 in radius, so at full tilt it
    // just reaches over the ring. Vertical counts upwards, hence the minus.
    const Vec2 knob{c.x + d.x * radius * 0.6f, c.y - d.y * radius * 0.6f};
    const float knobRadius = radius * 0.42f;
    painter_.fillCircle(knob, knobRadius, withAlpha(joystick.color, 0.92f));
    ring(knob, knobRadius + line, line, edge);
}

}  // namespace icetag
