#include "layouts/ItemIcons.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "platform/render/IconPainters.h"
#include "platform/render/UiPainter.h"

namespace icetag {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

Color shade(Color c, float k) {
    return {std::min(1.0f, c.r * k), std::min(1.0f, c.g * k), std::min(1.0f, c.b * k), c.a};
}

// `colour` moved a share of the way to `target`.
Color towards(Color colour, Color target, float share) {
    auto mix = [share](float a, float b) { return a + (b - a) * share; };
    return {mix(colour.r, target.r), mix(colour.g, target.g), mix(colour.b, target.b), colour.a};
}

// A bar with round ends.
void bar(UiPainter& p, Vec2 a, Vec2 b, float thickness, Color colour) {
    p.drawSegment(a, b, thickness, colour);
    p.fillCircle(a, thickness / 2, colour);
    p.fillCircle(b, thickness / 2, colour);
}

// The lower half of an ellipse hanging from the line through `top`.
void bowl(UiPainter& p, Vec2 top, float halfWidth, float depth, Color colour) {
    constexpr int kSteps = 18;
    std::vector<Vec2> corners;
    for (int i = 0; i <= kSteps; ++i) {
        const float a = kPi * static_cast<float>(i) / kSteps;
        corners.push_back({top.x + halfWidth * std::cos(a), top.y + depth * std::sin(a)});
    }
    p.fillConvex(corners, colour);
}

// Drawing units: r is half the box's shorter side, (x, y) from its centre, y down.
struct Pen {
    UiPainter& p;
    Vec2 c;
    float r;

    Vec2 at(float x, float y) const { return {c.x + x * r, c.y + y * r}; }
    PixelRect box(float x, float y, float w, float h) const {
        return {c.x + x * r, c.y + y * r, w * r, h * r};
    }
};

// A mitten seen from the back: a round-topped hand, the thumb out to the left and a cuff.
// No finger of its own stands up from it.
void mitten(const Pen& d, Color colour) {
    d.p.fillRoundedRect(d.box(-0.26f, -0.8f, 0.8f, 1.16f), 0.4f * d.r, colour);
    bar(d.p, d.at(-0.12f, 0.14f), d.at(-0.58f, -0.24f), 0.32f * d.r, colour);
    d.p.fillRoundedRect(d.box(-0.32f, 0.32f, 0.92f, 0.44f), 0.12f * d.r, shade(colour, 0.78f));
}

// A T-shirt: body, sleeves and a scoop at the neck.
void shirt(const Pen& d, Color colour) {
    d.p.fillRect(d.box(-0.44f, -0.56f, 0.88f, 1.32f), colour);
    d.p.fillRect(d.box(-0.2f, -0.76f, 0.4f, 0.2f), colour);
    for (const float side : {-1.0f, 1.0f}) {
        const Vec2 sleeve[4] = {d.at(side * 0.5f, -0.66f), d.at(side * 0.92f, -0.26f),
                                d.at(side * 0.68f, -0.02f), d.at(side * 0.44f, -0.22f)};
        const Vec2 shoulder[4] = {d.at(side * 0.5f, -0.66f), d.at(side * 0.2f, -0.76f),
                                  d.at(side * 0.2f, -0.56f), d.at(side * 0.44f, -0.22f)};
        d.p.fillConvex(sleeve, colour);
        d.p.fillConvex(shoulder, colour);
    }
    bowl(d.p, d.at(0, -0.76f), 0.22f * d.r, 0.2f * d.r, shade(colour, 0.7f));
}

// A top hat: tall crown, a darker band and a wide brim.
void topHat(const Pen& d, Color colour) {
    d.p.fillRoundedRect(d.box(-0.5f, -0.74f, 1.0f, 1.2f), 0.1f * d.r, colour);
    d.p.fillRect(d.box(-0.5f, 0.1f, 1.0f, 0.22f), shade(colour, 0.7f));
    d.p.fillRoundedRect(d.box(-0.86f, 0.4f, 1.72f, 0.24f), 0.12f * d.r, colour);
}

// A wide open grin: lips round a dark mouth, a row of teeth and a red tongue.
void mouth(const Pen& d, Color colour) {
    const Vec2 top = d.at(0, -0.32f);
    bowl(d.p, top, 0.86f * d.r, 0.84f * d.r, colour);
    bowl(d.p, {top.x, top.y + 0.1f * d.r}, 0.68f * d.r, 0.6f * d.r, shade(colour, 0.3f));
    d.p.fillCircle(d.at(0, 0.3f), 0.2f * d.r, towards(colour, {0.9f, 0.25f, 0.3f, 1}, 0.75f));
    const Color teeth = towards(colour, {1, 1, 1, 1}, 0.7f);
    for (int i = 0; i < 4; ++i) {
        const float x = -0.56f + 0.285f * static_cast<float>(i);
        d.p.fillRoundedRect(d.box(x, -0.22f, 0.255f, 0.2f), 0.05f * d.r, teeth);
    }
}

// A pair of eyes looking a little to the side.
void eyes(const Pen& d, Color colour) {
    for (const float x : {-0.4f, 0.4f}) {
        d.p.fillRoundedRect(d.box(x - 0.3f, -0.48f, 0.6f, 0.96f), 0.3f * d.r, colour);
        d.p.fillCircle(d.at(x + 0.08f, 0.1f), 0.18f * d.r, shade(colour, 0.3f));
    }
}

// A cup with two handles on a stem and a base.
void trophy(const Pen& d, Color colour) {
    for (const float x : {-0.56f, 0.56f})
        d.p.strokeRoundedRect(d.box(x - 0.24f, -0.66f, 0.48f, 0.48f), 0.24f * d.r, 0.11f * d.r,
                              colour);
    bowl(d.p, d.at(0, -0.74f), 0.6f * d.r, 0.8f * d.r, colour);
    d.p.fillRect(d.box(-0.1f, 0.0f, 0.2f, 0.46f), colour);
    d.p.fillRoundedRect(d.box(-0.46f, 0.42f, 0.92f, 0.3f), 0.08f * d.r, colour);
}

// A hand pointing up and to the left: the index finger out, the other fingers curled.
void hand(const Pen& d, Color colour) {
    const Color crease = shade(colour, 0.8f);
    bar(d.p, d.at(-0.05f, 0.0f), d.at(-0.52f, -0.7f), 0.28f * d.r, colour);
    d.p.fillRoundedRect(d.box(-0.28f, -0.12f, 0.82f, 0.86f), 0.28f * d.r, colour);
    bar(d.p, d.at(-0.16f, 0.36f), d.at(-0.5f, 0.12f), 0.24f * d.r, colour);
    for (int i = 0; i < 3; ++i) {
        const float y = 0.1f + 0.2f * static_cast<float>(i);
        d.p.drawSegment(d.at(0.18f, y), d.at(0.46f, y), 0.05f * d.r, crease);
    }
}

// Each picture by its name.
using Shape = void (*)(const Pen&, Color);
const std::pair<const char*, Shape> kPictures[] = {
    {"mitten", mitten}, {"shirt", shirt},   {"top_hat", topHat}, {"mouth", mouth},
    {"eyes", eyes},     {"trophy", trophy}, {"hand", hand},
};

}  // namespace

void ItemIcons::addTo(IconPainters& painters) {
    for (const auto& [name, shape] : kPictures)
        // Named in the capture: older compilers cannot capture a binding.
        painters.add(name, [draw = shape](UiPainter& painter, const PixelRect& box, Color colour) {
            draw(Pen{painter, box.centre(), std::min(box.width, box.height) / 2}, colour);
        });
}

}  // namespace icetag
